// The all-variants table as the desktop shows it: the presentation library's model that the core
// hands over (core.variantTable), with its columns, cells, marks, notes, tooltips and legend.
// The page lays it out; it writes none of its texts.

const ALIGNMENT = { left: 'a-left', centre: 'a-centre', right: 'a-right' };

// The inputs the comparison views belong to, as the desktop writes them above its tabs.
export function inputsCaption(all) {
  return all.caption;
}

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

// Fills table with the rows of all (core.variantTable's outcome); caption gets the inputs,
// legend what the marks mean.
export function renderTable(table, caption, legend, all) {
  caption.textContent = inputsCaption(all);
  fillTable(table, all.table);
  legend.textContent = all.table.legend;
  table.hidden = false;
}
