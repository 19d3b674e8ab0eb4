// The all-variants table as the desktop shows it: the presentation library's model that the core
// hands over (core.variantTable), with its columns, cells, marks, notes, tooltips and legend.
// The page lays it out; it writes none of its texts.

const ALIGNMENT = { left: 'a-left', centre: 'a-centre', right: 'a-right' };

// The inputs the comparison views belong to, as the desktop writes them above its tabs.
export function inputsCaption(all) {
  return all.caption;
}

// Fills table (its head's first row and its body, made where missing) with a table model:
// each column's header, tooltip and alignment, a row per variant (the shortest Los and the
// greyed rows marked by class), each cell's text, tooltip and alignment; a cell with a figure
// is a number, a cell with a fault is marked as one.
export function fillTable(table, model) {
  const head = table.tHead ? table.tHead.rows[0] : table.createTHead().insertRow();
  const body = table.tBodies[0] || table.createTBody();
  head.replaceChildren();
  for (const column of model.columns) {
    const th = document.createElement('th');
    th.scope = 'col';
    th.textContent = column.header;
    th.className = ALIGNMENT[column.headerAlign];
    th.dataset.column = column.kind;
    if (column.hint) th.title = column.hint;
    head.append(th);
  }
  body.replaceChildren();
  for (const row of model.rows) {
    const tr = document.createElement('tr');
    tr.dataset.variant = String(row.variant);
    if (row.shortest) tr.classList.add('shortest');
    if (row.greyed) tr.classList.add('disagrees');
    row.cells.forEach((cell, i) => {
      const td = document.createElement('td');
      td.textContent = cell.text;
      td.className = ALIGNMENT[model.columns[i].cellAlign];
      if (cell.value !== null) td.classList.add('num');
      if (cell.fault) td.classList.add('fault');
      if (cell.hint) td.title = cell.hint;
      tr.append(td);
    });
    body.append(tr);
  }
}

// Fills table with the rows of all (core.variantTable's outcome); caption gets the inputs,
// legend what the marks mean.
export function renderTable(table, caption, legend, all) {
  caption.textContent = inputsCaption(all);
  fillTable(table, all.table);
  legend.textContent = all.table.legend;
  table.hidden = false;
}
