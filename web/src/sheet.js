// The set-up sheet that the browser prints (one A4 page, see the print styles): the document the
// desktop's sheet draws, as the core makes it (core.setupSheet, presentation::MakeSetupSheet)
// in the page's language: the part, the gear and its inputs, the chosen variant with its set-up,
// formula and sketch, Los with L, n0 and T_o, the time inputs and their messages, the notes and
// every variant with its times; then the page's plot. It is the sheet of one request, that of
// the views comparing the variants (the last calculation whose texts converted), with the time
// tab's fields as they stand, as the desktop's sheet is that of its all-variants window. Every
// text of it is the document's; the page lays it out and spells nothing.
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

// The part fields as typed, cut where no line of the sheet could show more: the browser lays
// out no more than a line's worth of a long field, which the print styles elide, and the cut is
// marked even where the kept characters happen to fit.
function partFields() {
  return Object.fromEntries(PART_FIELDS.map(([id, key]) => {
    const typed = document.getElementById(id).value;
    if (typed.length <= PART_SHOWN) return [key, typed];
    const end = /[\uD800-\uDBFF]/.test(typed[PART_SHOWN - 1]) ? PART_SHOWN - 1 : PART_SHOWN;
    return [key, typed.slice(0, end) + '…'];
  }));
}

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
    target.append(el('p', text('PageSheetNoRequest')));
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
  const picture = plotSection(plot);
  if (picture) target.append(picture);
  target.append(el('p', sheet.footer, 'sheet-foot'));
}
