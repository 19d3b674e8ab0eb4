// The set-up sheet that the browser prints (one A4 page, see the print styles): the part
// fields, the inputs, the chosen variant with its set-up, Los and the time figures when asked
// for, every variant with the shortest marked, and the plot. It is the sheet of one request,
// that of the views comparing the variants (the last calculation whose texts converted), as
// the desktop's sheet is that of its all-variants window. Every figure is a text the core wrote
// for the page, every caption the catalogue's.
import version from 'hobcalc-version';
import { inputsCaption } from './table.js';
import { language, text } from './texts.js';

function el(tag, content, className) {
  const node = document.createElement(tag);
  if (content !== undefined) node.textContent = content;
  if (className) node.className = className;
  return node;
}

// Rows of [caption, value] or [caption, value, class of the value's cell].
function keyValueTable(rows, className) {
  const table = el('table', undefined, className);
  const body = table.createTBody();
  for (const [key, value, valueClass] of rows) {
    const tr = body.insertRow();
    tr.insertCell().textContent = key;
    const cell = tr.insertCell();
    cell.textContent = value;
    if (valueClass) cell.className = valueClass;
  }
  return table;
}

const PART_FIELDS = [['partNo', 'PagePartNumber'], ['partName', 'PagePartName'],
                     ['partMaterial', 'PagePartMaterial'], ['partMachine', 'PagePartMachine']];

// A line of the sheet holds far fewer characters than this, even of the narrowest letters.
const PART_SHOWN = 1000;

// The part fields as typed, each on one line of the sheet (see the print styles), elided where
// it does not fit: the browser lays out no more than a line's worth of a long field, and the
// cut is marked even where the kept characters happen to fit.
function partRows() {
  return PART_FIELDS.map(([id, key]) => {
    const name = text(key);
    const typed = document.getElementById(id).value;
    if (typed.length <= PART_SHOWN) return [name, typed, 'part'];
    const end = /[\uD800-\uDBFF]/.test(typed[PART_SHOWN - 1]) ? PART_SHOWN - 1 : PART_SHOWN;
    return [name, typed.slice(0, end) + '…', 'part'];
  });
}

// T_o with minutes and seconds in brackets, where there are any (not for a time beyond them).
function timeWithMinSec(row) {
  if (!row.timeText) return row.strokeText;  // L is beyond the doubles: its fault stands here
  return row.minSecText ? `${row.timeText} (${row.minSecText})` : row.timeText;
}

export function renderSheet(target, core, state, variants, plot, time) {
  const date = new Date().toLocaleDateString(language() === 'en' ? 'en-US' : 'ru-RU');
  document.getElementById('sheetDate').textContent = text('PageSheetDate', date);
  target.replaceChildren();
  const request = state.last;
  if (!request) {
    target.append(keyValueTable(partRows(), 'sheet-inputs'),
                  el('p', text('PageSheetNoRequest')));
    return;
  }
  const { sep, all } = request;
  const input = all.input;
  const variant = Number(request.texts.variant);
  const chosen = all.rows.find((row) => row.variant === variant);
  const top = el('section', undefined, 'sheet-top');
  const left = el('div');
  left.append(keyValueTable([
    ...partRows(),
    [text('PageSheetGearType'), variants.gearNames[all.gear]],
    [text('PageSheetTeeth'), `${input.teeth} ${text('TeethUnit')}`],
    [text('PageSheetHelixAngle'), `${input.helix} ${text('HelixAngleUnit')}`],
    [text('PageSheetModule'), `${input.module} ${text('ModuleUnit')}`],
    [text('PageSheetFeed'), `${core.decimalText(input.feed, sep)} ${text('FeedUnit')}`],
  ], 'sheet-inputs'));
  const right = el('div');
  const setupRows = [[text('VariantLabel'), String(variant)]];
  let warning = '';
  if (all.gear !== 0) {
    const setup = variants.helicalSetups[variant];
    if (setup) {
      setupRows.push([text('PageSetupRotation'), setup.rotation],
                     [text('PageSetupFeed'), setup.feed], [text('PageColumnHobHand'), setup.k0],
                     [text('PageColumnGearHand'), setup.k1], [text('PageSetupCut'), setup.cut],
                     ['Los =', setup.los]);
      if (chosen && !chosen.agrees) warning = text('PageSheetFeedWarning');
    }
  } else {
    const pair = variants.spurPairs.find((p) => p.first === variant || p.second === variant);
    if (pair) setupRows.push([text('PageColumnFormula'), 'Los = ' + pair.formula]);
  }
  right.append(keyValueTable(setupRows));
  // The time figures only of this request's time, and only when its fields were usable.
  const timed = time.last();
  const times = timed && timed.request === request && timed.result.ok ? timed.result : null;
  const results = [[text('ResultLabel'), chosen ? chosen.text : '']];
  if (times) results.push(['n₀', times.hobSpeedText]);
  if (chosen && !chosen.ok) {
    // No L and no T_o without Los: its fault stands in their place.
    results.push(['L', chosen.text], ['Tₒ', chosen.text]);
  } else if (times) {
    const row = times.rows.find((r) => r.variant === variant);
    if (row) results.push(['L', row.strokeText], ['Tₒ', timeWithMinSec(row)]);
  }
  right.append(keyValueTable(results, 'sheet-result'));
  if (warning) right.append(el('p', warning, 'sheet-warning'));
  top.append(left, right);
  target.append(top);

  const every = el('section', undefined, 'sheet-all');
  every.append(el('h2', text('PageSheetAllVariants', inputsCaption(all, sep, core, variants))));
  const copy = document.getElementById('variantTable').cloneNode(true);
  copy.removeAttribute('id');
  every.append(copy);
  target.append(every);
  const picture = plot.picture();
  if (picture) {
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
    target.append(section);
  }
  target.append(el('p', text('PageSheetFooter', text('ApplicationTitle'), version), 'sheet-foot'));
}
