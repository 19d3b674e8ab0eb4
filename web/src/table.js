// The all-variants table as the desktop shows it: the presentation library's model that the core
// hands over (core.variantTable, or its texts and its figures apart), with its columns, cells,
// marks, notes, tooltips and legend. The page lays it out; it writes none of its texts.

const ALIGNMENT = { left: 'a-left', centre: 'a-centre', right: 'a-right' };

// parent with count children of tag: those it has kept, the missing ones made, the rest removed.
function children(parent, count, tag) {
  while (parent.children.length > count) parent.lastElementChild.remove();
  while (parent.children.length < count) parent.append(document.createElement(tag));
  return parent.children;
}

// Each write only where the node differs: a new request of the same gear type changes the
// figures and little else, and an unchanged node is neither styled nor laid out again.
function setText(node, text) {
  if (node.textContent !== text) node.textContent = text;
}

// The same for a cell written often: its text node keeps, only its characters change.
function setData(node, text) {
  const first = node.firstChild;
  if (first && first.nodeType === Node.TEXT_NODE && !first.nextSibling) {
    if (first.data !== text) first.data = text;
  } else {
    setText(node, text);
  }
}

function setTitle(node, title) {
  if (title) {
    if (node.title !== title) node.title = title;
  } else if (node.hasAttribute('title')) {
    node.removeAttribute('title');
  }
}

function setClass(node, name) {
  if (node.className !== name) node.className = name;
}

// Fills table (its head's first row and its body, made where missing) with a table model:
// each column's header, tooltip and alignment, a row per variant (the shortest Los and the
// greyed rows marked by class), each cell's text, tooltip and alignment; a cell with a figure
// is a number, a cell with a fault is marked as one. The rows and cells already there are
// kept and written over.
export function fillTable(table, model) {
  const head = table.tHead ? table.tHead.rows[0] : table.createTHead().insertRow();
  const body = table.tBodies[0] || table.createTBody();
  const headers = children(head, model.columns.length, 'th');
  model.columns.forEach((column, i) => {
    const th = headers[i];
    th.scope = 'col';
    setText(th, column.header);
    setClass(th, ALIGNMENT[column.headerAlign]);
    if (th.dataset.column !== column.kind) th.dataset.column = column.kind;
    setTitle(th, column.hint);
  });
  const rows = children(body, model.rows.length, 'tr');
  model.rows.forEach((row, r) => {
    const tr = rows[r];
    const variant = String(row.variant);
    if (tr.dataset.variant !== variant) tr.dataset.variant = variant;
    setClass(tr, [row.shortest && 'shortest', row.greyed && 'disagrees'].filter(Boolean).join(' '));
    const cells = children(tr, row.cells.length, 'td');
    row.cells.forEach((cell, i) => {
      const td = cells[i];
      setText(td, cell.text);
      setClass(td, [ALIGNMENT[model.columns[i].cellAlign], cell.value !== null && 'num',
                    cell.fault && 'fault'].filter(Boolean).join(' '));
      setTitle(td, cell.hint);
    });
  });
}

// The table model of a request, as core.variantTable hands it, from what the table of its gear
// type shows in the language (core.variantTableTexts) and what follows the request
// (core.variantFigures): the cells of Los and of the mark, and on a greyed row the note as every
// other cell's tooltip.
export function tableModel(texts, figures) {
  const los = texts.columns.findIndex((c) => c.kind === 'los');
  const mark = texts.columns.findIndex((c) => c.kind === 'shortest');
  return {
    columns: texts.columns,
    legend: texts.legend,
    rows: figures.rows.map((row, r) => ({
      variant: row.variant,
      shortest: row.shortest,
      greyed: row.greyed,
      cells: texts.rows[r].cells.map((cell, i) => {
        if (i === los) return { text: row.los, hint: row.note, fault: row.fault, value: row.value };
        if (i === mark) return { text: row.mark, hint: row.markHint, fault: false, value: null };
        return { text: cell.text, hint: row.note || cell.hint, fault: false, value: null };
      }),
    })),
  };
}

// The all-variants table of the page under caption, its legend under it. show(figures, texts)
// writes a request's table (core.variantFigures, and the texts of its gear type and language):
// the whole table where it held other texts, else only what follows the request, so that a new
// request of the same gear type writes its figures, its marks and little else.
export function createVariantTable(table, caption, legend) {
  let shownTexts = null;
  let notes = [];
  return (figures, texts) => {
    setData(caption, figures.caption);
    if (texts !== shownTexts) {
      fillTable(table, tableModel(texts, figures));
      table.dataset.gear = String(figures.gear);
      legend.textContent = texts.legend;
      table.hidden = false;
      shownTexts = texts;
      notes = figures.rows.map((row) => row.note);
      return;
    }
    const los = texts.columns.findIndex((c) => c.kind === 'los');
    const mark = texts.columns.findIndex((c) => c.kind === 'shortest');
    const losAlign = ALIGNMENT[texts.columns[los].cellAlign];
    const rows = table.tBodies[0].rows;
    figures.rows.forEach((row, r) => {
      const tr = rows[r];
      setClass(tr, [row.shortest && 'shortest', row.greyed && 'disagrees'].filter(Boolean).join(' '));
      const cells = tr.cells;
      setData(cells[los], row.los);
      setClass(cells[los], [losAlign, row.value !== null && 'num', row.fault && 'fault']
        .filter(Boolean).join(' '));
      setData(cells[mark], row.mark);
      setTitle(cells[mark], row.markHint);
      if (row.note !== notes[r]) {
        const fixed = texts.rows[r].cells;
        for (let i = 0; i < cells.length; ++i) {
          if (i !== mark) setTitle(cells[i], row.note || fixed[i].hint);
        }
        notes[r] = row.note;
      }
    });
  };
}
