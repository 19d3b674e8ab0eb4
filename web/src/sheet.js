// The set-up sheet that the browser prints (one A4 page, see the print styles): the document the
// desktop's sheet draws, as the core makes it (core.setupSheet, presentation::MakeSetupSheet)
// in the page's language: the part, the gear and its inputs, the chosen variant with its set-up,
// formula and sketch, Los with L, n0 and T_o, the time inputs and their messages, the notes and
// every variant with its times; then the page's plot. It is the sheet of one request, that of
// the views comparing the variants (the last calculation whose texts converted), with the time
// tab's fields as they stand, as the desktop's sheet is that of its all-variants window. Below
// the table, once a field of the operation beyond one cut's time (or the hob's designation) is
// typed, the operation of the same request with the time tab's fields as they stand
// (core.operation's block for the sheet); beside the plot the signatures (prepared, checked,
// approved) with the names and dates typed (core.signatureBlock). Every text of it is the
// document's; the page lays it out and spells nothing.
import { sketchDrawing } from './sketch.js';
import { text } from './texts.js';

function el(tag, content, className) {
  const node = document.createElement(tag);
  if (content !== undefined) node.textContent = content;
  if (className) node.className = className;
  return node;
}

// The document's kinds of value as classes of their cells.
const KIND_CLASS = { text: '', figure: 'num', fault: 'fault', missing: 'missing', mark: 'mark' };

const PART_FIELDS = [['partNo', 'designation'], ['partName', 'name'],
                     ['partMaterial', 'material'], ['partMachine', 'machine']];

// A line of the sheet holds far fewer characters than this, even of the narrowest letters.
const PART_SHOWN = 1000;

// A field typed for the sheet (a part field, the hob's designation, a name or date of the
// signatures) as typed, cut where no line of the sheet could show more: the browser lays out no
// more than a line's worth of a long field, which the print styles elide, and the cut is marked
// even where the kept characters happen to fit.
function typedField(id) {
  const typed = document.getElementById(id).value;
  if (typed.length <= PART_SHOWN) return typed;
  const end = /[\uD800-\uDBFF]/.test(typed[PART_SHOWN - 1]) ? PART_SHOWN - 1 : PART_SHOWN;
  return typed.slice(0, end) + '…';
}

function partFields() {
  return Object.fromEntries(PART_FIELDS.map(([id, key]) => [key, typedField(id)]));
}

const SIGNATURES = ['signPrepared', 'signChecked', 'signApproved'];

function today() {
  const now = new Date();
  return { year: now.getFullYear(), month: now.getMonth() + 1, day: now.getDate() };
}

// A caption over its value, as the desktop's framed cells.
function cell(field, className) {
  const box = el('div', undefined, 'field' + (className ? ' ' + className : ''));
  box.append(el('span', field.label, 'label'),
             el('span', field.value, ['value', KIND_CLASS[field.kind]].filter(Boolean).join(' ')));
  return box;
}

function cells(section, className) {
  const row = el('section', undefined, className);
  for (const field of section.fields) row.append(cell(field));
  return row;
}

// A field on one line: "label: value" or "label = value".
const inline = (field) => field.label + (field.joint === 'equals' ? ' = ' : ': ') + field.value;

function variantBox(sheet) {
  const box = el('section', undefined, 'sheet-variant');
  const words = el('div', undefined, 'words');
  words.append(el('h2', sheet.setup.heading));
  for (const field of sheet.setup.fields) words.append(el('p', inline(field), 'setup-line'));
  box.append(words);
  if (sheet.sketch) box.append(sketchDrawing(sheet.sketch));
  for (const warning of sheet.warnings) box.append(el('p', warning.text, 'sheet-warning'));
  return box;
}

function table(model) {
  const node = el('table', undefined, 'sheet-table');
  const head = node.createTHead().insertRow();
  for (const name of model.columns) {
    const th = el('th', name);
    th.scope = 'col';
    head.append(th);
  }
  const body = node.createTBody();
  for (const row of model.rows) {
    const tr = body.insertRow();
    tr.dataset.variant = String(row.variant);
    if (row.shortest) tr.classList.add('shortest');
    if (row.disagrees) tr.classList.add('disagrees');
    for (const c of row.cells) {
      const td = tr.insertCell();
      td.textContent = c.text;
      if (c.span > 1) td.colSpan = c.span;
      if (KIND_CLASS[c.kind]) td.className = KIND_CLASS[c.kind];
    }
  }
  return node;
}

// The operation of the sheet's request (core.operation's sheet block): its cuts side by side,
// the figures of the plunge, the rapids, the time per piece and the cost, the hob's designation
// and the notes; or why it has none.
function operationBlock(op) {
  const box = el('section', undefined, 'sheet-operation');
  if (op.fault !== 'none' || !op.ok) {
    box.append(el('h2', text('OperationSheetHeading')),
               el('p', [text('PageOperationNoResult'), ...op.errors].join(' '), 'sheet-notes'));
    return box;
  }
  const block = op.sheet;
  box.append(el('h2', block.heading));
  const cuts = el('table', undefined, 'sheet-cuts');
  const head = cuts.createTHead().insertRow();
  for (const name of block.columns) {
    const th = el('th', name);
    th.scope = 'col';
    head.append(th);
  }
  const body = cuts.createTBody();
  for (const row of block.cuts) {
    const tr = body.insertRow();
    for (const c of row) {
      const td = tr.insertCell();
      td.textContent = c.text;
      if (KIND_CLASS[c.kind]) td.className = KIND_CLASS[c.kind];
    }
  }
  // Each figure on its line, "label: value", three lines abreast.
  const figures = el('div', undefined, 'sheet-op-fields');
  for (const field of block.fields) {
    const line = el('p', undefined, 'op-line');
    line.append(field.label + ': ',
                el('span', field.value, ['value', KIND_CLASS[field.kind]].filter(Boolean).join(' ')));
    figures.append(line);
  }
  figures.lastElementChild.classList.add('part');
  box.append(cuts, figures);
  if (block.notes.length) box.append(el('p', block.notes.join(' '), 'sheet-notes'));
  return box;
}

// The rows to sign: the role, the name and the date as typed, a space for the signature.
function signatureBlock(core, language) {
  const typed = SIGNATURES.map((id) => ({ name: typedField(id + 'Name'),
                                          date: typedField(id + 'Date') }));
  const block = core.signatureBlock(typed, language);
  const node = el('table', undefined, 'sheet-sign');
  const head = node.createTHead().insertRow();
  for (const name of block.columns) {
    const th = el('th', name);
    th.scope = 'col';
    head.append(th);
  }
  const body = node.createTBody();
  for (const row of block.rows) {
    const tr = body.insertRow();
    const role = el('th', row.role);
    role.scope = 'row';
    tr.append(role);
    for (const value of [row.name, '', row.date]) tr.insertCell().append(el('span', value, 'part'));
  }
  return node;
}

function plotSection(plot) {
  const picture = plot.picture();
  if (!picture) return null;
  const section = el('section', undefined, 'sheet-plot');
  const quantity = plot.quantity() === 'time' ? 'Tₒ' : 'Los';
  section.append(el('h2', text('PageSheetPlotTitle', quantity)));
  const img = el('img');
  img.alt = text('PageSheetPlotAlt', quantity);
  img.src = picture;
  section.append(img);
  const legend = el('p', undefined, 'sheet-legend');
  for (const item of plot.legend()) {
    const swatch = el('span', '■ ');
    swatch.style.color = item.colour;
    legend.append(swatch, item.label + '   ');
  }
  section.append(legend);
  return section;
}

// The sheet of the comparison views' request (state.last, or none yet) in the page's language,
// with the time tab's fields (time.fields()) and the plot as the page shows it.
export function renderSheet(target, core, state, language, plot, time) {
  const request = state.last;
  const sheet = core.setupSheet(request ? request.texts : null, request ? request.sep : state.sep,
                                time.fields(), partFields(), today(), language);
  document.getElementById('sheetTitle').textContent = sheet.title;
  document.getElementById('sheetDate').textContent = inline(sheet.date);
  target.replaceChildren(cells(sheet.part, 'sheet-part'));
  for (const field of target.querySelectorAll('.sheet-part .value')) field.classList.add('part');
  if (!sheet.calculated) {
    target.append(el('p', text('PageSheetNoRequest')), signatureBlock(core, language));
    return;
  }
  target.append(cells(sheet.gear, 'sheet-gear'), variantBox(sheet),
                cells(sheet.results, 'sheet-results'));
  const inputs = el('section', undefined, 'sheet-time');
  inputs.append(el('p', sheet.timeInputs.heading + ': ' +
                        sheet.timeInputs.fields.map(inline).join('; ')));
  for (const error of sheet.timeErrors) inputs.append(el('p', error.text, 'sheet-time-error'));
  inputs.append(el('p', sheet.notes.map((note) => note.text).join(' '), 'sheet-notes'));
  target.append(inputs, table(sheet.table));
  if (time.operationTyped() || typedField('hobNo')) {
    target.append(operationBlock(time.operationOf(request, language, typedField('hobNo'))));
  }
  // The plot, and beside it the signatures.
  const bottom = el('div', undefined, 'sheet-bottom');
  const picture = plotSection(plot);
  if (picture) bottom.append(picture);
  bottom.append(signatureBlock(core, language));
  target.append(bottom, el('p', sheet.footer, 'sheet-foot'));
}
