// The machining-time tab, grown into the whole operation. Its form is the operation's sections
// as the core hands them (core.operationForm): the hob and the stack, the roughing cut, the
// optional finishing cut, the radial infeed, the rapids, the time per piece and the hob's life
// and cost with the currency, each field with its label, unit and message beside it. The
// fields of one cut's time (b, Lov, k, n₀ or v with dₐ₀) are those of the roughing cut and the
// hob, so the button gives both: the desktop's time tab of every variant (core.timeTab) and the
// operation (core.operation), its results per section and its notes.
//
// The roughing cut's variant and feed are the request's: the page copies the variant and the
// feed texts of the calculation the views show into the cut's two fields, which cannot be typed
// into, each time the tab shows a request, and hands those texts to the core as the cut's own.
import { fillTable } from './table.js';
import { language, text } from './texts.js';

// The fields of one cut's time: their ids, their keys among the time fields (core.timeTab) and
// among the operation's (core.operation).
const TIME_FIELDS = [
  ['timeB', 'faceWidth', 'faceWidth'], ['timeOver', 'overrun', 'roughingOverrun'],
  ['timeK', 'starts', 'starts'], ['timeN0', 'hobSpeed', 'roughingHobSpeed'],
  ['timeV', 'cuttingSpeed', 'roughingCuttingSpeed'], ['timeD', 'hobDiameter', 'hobDiameter'],
];
const TIME_ID = Object.fromEntries(TIME_FIELDS.map(([id, , key]) => [key, id]));
const FROM_REQUEST = { roughingVariant: 'variant', roughingFeed: 'feed' };

// The id of the element of an operation's field by its key (core.operationForm's).
export const fieldId = (key) => TIME_ID[key] || 'op-' + key;

function el(tag, props = {}, ...children) {
  const node = document.createElement(tag);
  Object.assign(node, props);
  node.append(...children);
  return node;
}

// A cut's choice of n₀ or v with dₐ₀, the time tab's for the roughing cut.
function speedChoice(given, fromCutting, name) {
  const radio = (id, checked) => el('input', { type: 'radio', name, id, checked });
  const one = (id, checked, caption) => {
    const span = el('span');
    span.dataset.text = caption;
    const label = el('label', {}, radio(id, checked), ' ', span);
    if (caption === 'PageSpeedFromCutting') label.append(' d', el('sub', {}, 'a0'));
    return label;
  };
  const legend = el('legend');
  legend.dataset.text = 'PageSpeedLegend';
  return el('fieldset', { className: 'speed' }, legend, one(given, true, 'PageSpeedGiven'),
            one(fromCutting, false, 'PageSpeedFromCutting'));
}

export function createTimeView(core, getState) {
  const $ = (id) => document.getElementById(id);
  let last = null;
  let askedEarly = false;  // the button was pressed before the first calculation
  const form = $('operationForm');
  const keys = [];  // every field's key, in the form's order
  const labels = {}, units = {}, legends = {};

  // The form once, from the sections in the page's language; relabel() changes its words.
  for (const section of core.operationForm(language(), '')) {
    const box = el('fieldset', { className: 'op-section time-grid' });
    box.id = 'op-section-' + section.key;
    legends[section.key] = el('legend');
    box.append(legends[section.key]);
    if (section.key === 'roughing') box.append(speedChoice('modeN0', 'modeV', 'speedMode'));
    if (section.key === 'finishing') box.append(speedChoice('finN0', 'finV', 'finSpeedMode'));
    for (const field of section.fields) {
      const id = fieldId(field.key);
      const input = el('input', { type: 'text', id, spellcheck: false });
      input.setAttribute('aria-describedby', id + 'Err');
      if (field.key === 'starts') input.value = '1';
      if (FROM_REQUEST[field.key]) input.readOnly = true;
      labels[field.key] = el('label', { htmlFor: id });
      units[field.key] = el('span', { className: 'unit' });
      box.append(labels[field.key], input, units[field.key],
                 el('span', { className: 'field-error', id: id + 'Err' }));
    }
    if (section.key === 'cost') {
      const currency = el('input', { type: 'text', id: 'opCurrency', spellcheck: false });
      const caption = el('label', { htmlFor: 'opCurrency', id: 'opCurrencyLabel' });
      currency.addEventListener('input', () => relabelForm());
      box.append(caption, currency, el('span'), el('span'));
    }
    if (section.key === 'finishing') {
      const on = el('input', { type: 'checkbox', id: 'opFinishing' });
      const caption = el('span', { id: 'opFinishingLabel' });
      form.append(el('label', { className: 'switch op-switch' }, on, ' ', caption));
      on.addEventListener('change', () => sync());
    }
    form.append(box);
    keys.push(...section.fields.map((field) => field.key));
  }

  function relabelForm() {
    $('opFinishingLabel').textContent = text('OperationFinishingSwitch');
    $('opCurrencyLabel').textContent = text('OperationCurrencyCaption');
    const currency = $('opCurrency').value;
    for (const section of core.operationForm(language(), currency)) {
      legends[section.key].textContent = section.title;
      for (const field of section.fields) {
        labels[field.key].textContent = field.label;
        units[field.key].textContent = field.unit;
      }
    }
  }
  relabelForm();

  const byHobSpeed = () => $('modeN0').checked;
  const finishing = () => $('opFinishing').checked;
  const finishingByHobSpeed = () => $('finN0').checked;
  // A field the request does not read is disabled: the other speed source's, the hob diameter
  // while no cut takes its speed from v, and the finishing cut while it is off.
  function sync() {
    $('timeN0').disabled = !byHobSpeed();
    $('timeV').disabled = byHobSpeed();
    $('op-section-finishing').disabled = !finishing();
    $('op-finishingHobSpeed').disabled = !finishingByHobSpeed();
    $('op-finishingCuttingSpeed').disabled = finishingByHobSpeed();
    $('timeD').disabled = byHobSpeed() && (!finishing() || finishingByHobSpeed());
  }
  for (const id of ['modeN0', 'modeV', 'finN0', 'finV']) $(id).addEventListener('change', sync);
  sync();

  function timeTexts() {
    const texts = { byHobSpeed: byHobSpeed() };
    for (const [id, key] of TIME_FIELDS) texts[key] = $(id).value;
    return texts;
  }

  // The operation's fields as they stand, the roughing cut's variant and feed those of request.
  function operationTexts(request) {
    const texts = {};
    for (const key of keys) {
      texts[key] = FROM_REQUEST[key] ? (request ? request.texts[FROM_REQUEST[key]] : '')
                                     : $(fieldId(key)).value;
    }
    return {
      fields: texts, finishing: finishing(), roughingByHobSpeed: byHobSpeed(),
      finishingByHobSpeed: finishingByHobSpeed(), currency: $('opCurrency').value,
    };
  }

  // The request's variant and feed in the roughing cut's fields.
  function showRequest(request) {
    for (const [key, from] of Object.entries(FROM_REQUEST)) {
      $(fieldId(key)).value = request ? request.texts[from] : '';
    }
  }

  // The operation of request with the fields given (operationTexts) in a language, and the
  // sheet's block with the hob's designation hob.
  function operation(request, fields, lang, hob = '') {
    const t = request.texts;
    return core.operation({ gear: t.gear, teeth: t.teeth, helix: t.helix, module: t.module,
                            sep: request.sep, lang, hob, ...fields });
  }

  function list(messages) {
    const items = el('ul');
    for (const message of messages) items.append(el('li', {}, message));
    return items;
  }

  function renderTime(result) {
    const box = $('timeResult');
    box.replaceChildren();
    if (result.fault !== 'none') {
      box.textContent = result.message;
      return;
    }
    if (!result.ok) {
      const messages = TIME_FIELDS.map(([, key]) => result.fieldErrors[key]).filter(Boolean);
      box.append(el('p', {}, text('PageTimeNotCalculated')), list(messages));
      return;
    }
    // The results of the variant chosen on the form, as the desktop's time tab lays them out:
    // n₀ to whole rev/min, its exact value in the title.
    const r = result.results;
    const figures = el('table', { className: 'time-results' });
    for (const [id, name, value, title] of [
      ['timeStroke', text('StrokeResult'), r.stroke],
      ['timeHobSpeed', text('HobSpeedResult'), r.hobSpeed, r.hobSpeedExact],
      ['timeTime', text('TimeResult'), r.time],
      ['timeShortest', text('ShortestTimeResult'), r.shortest]]) {
      const tr = figures.insertRow();
      tr.insertCell().textContent = name;
      const cell = tr.insertCell();
      cell.id = id;
      cell.textContent = value;
      if (title) cell.title = title;
    }
    box.append(el('div', { id: 'timeSummary' }, el('p', {}, text('ChosenVariant', result.chosen)),
                  figures));
    const table = el('table', { id: 'timeTable' });
    fillTable(table, result.table);
    box.append(el('div', { className: 'table-box' }, table));
  }

  // The operation's results per section, a line each, then its notes.
  function renderOperation(result) {
    const box = $('operationResult');
    box.replaceChildren();
    if (result.fault !== 'none') {
      box.textContent = result.message;
      return;
    }
    if (!result.ok) {
      box.append(el('p', {}, text('PageOperationNoResult')), list(result.errors));
      return;
    }
    for (const section of result.sections) {
      const lines = el('table', { className: 'time-results op-results' });
      lines.dataset.section = section.key;
      for (const line of section.lines) {
        const tr = lines.insertRow();
        tr.insertCell().textContent = line.label;
        const cell = tr.insertCell();
        cell.textContent = line.value;
        cell.className = line.kind;
      }
      const part = el('section', { className: 'op-result' }, el('h3', {}, section.title), lines);
      for (const warning of section.warnings) part.append(el('p', { className: 'op-warning' }, warning));
      box.append(part);
    }
    if (result.notes.length) {
      box.append(el('div', { className: 'op-notes' }, ...result.notes.map((n) => el('p', {}, n))));
    }
  }

  // Each field's message beside it: a field of one cut's time shows the time tab's message
  // when it has one (the time of every variant needs every one of them), else the operation's.
  function renderErrors(time, op) {
    for (const key of keys) {
      const id = fieldId(key);
      const timeKey = TIME_FIELDS.find(([i]) => i === id);
      const message = (timeKey && time.fieldErrors[timeKey[1]]) || op.fieldErrors[key] || '';
      $(id + 'Err').textContent = message;
      $(id).setAttribute('aria-invalid', String(Boolean(message)));
    }
  }

  function ask(request, fields, opFields) {
    const t = request.texts;
    const chosen = Number(t.variant);
    const result = core.timeTab(t.gear, t.teeth, t.helix, t.module, t.feed, request.sep, fields,
                                chosen, language());
    result.chosen = chosen;
    const op = operation(request, opFields, language());
    last = { result, op, request, fields, opFields };
    renderErrors(result, op);
    renderTime(result);
    renderOperation(op);
  }

  // The button: the time and the operation of the last request with the fields as they stand.
  // The last result is that of the last request, field errors and all, with the request it
  // belongs to and the fields it was asked with.
  function update() {
    const state = getState();
    if (!state.last) {
      askedEarly = true;
      $('timeResult').textContent = text('PageNoRequest');
      return;
    }
    showRequest(state.last);
    ask(state.last, timeTexts(), operationTexts(state.last));
  }

  // When the tab shows, its roughing cut shows the request's variant and feed; once the user
  // has asked, the tab follows each new calculation.
  let shownRequest;
  function refresh() {
    const request = getState().last;
    if (request !== shownRequest) {
      showRequest(request);
      shownRequest = request;
    }
    if (last && request && last.request !== request) {
      ask(request, timeTexts(), operationTexts(request));
    }
  }

  // The same results in the page's new language (the new request's, if it waited).
  function relabel() {
    relabelForm();
    if (last && last.request !== getState().last) refresh();
    else if (last) ask(last.request, last.fields, last.opFields);
    else if (askedEarly) $('timeResult').textContent = text('PageNoRequest');
  }

  $('btnTime').addEventListener('click', update);
  // Whether the user has typed anything of the operation beyond one cut's time: until then the
  // operation is the one cut the sheet already shows.
  function operationTyped() {
    if (finishing()) return true;
    return keys.some((key) => !TIME_ID[key] && !FROM_REQUEST[key] && $(fieldId(key)).value.trim())
      || $('opCurrency').value.trim() !== '';
  }

  return {
    refresh,
    relabel,
    last: () => last,
    fields: timeTexts,
    // The operation of a request with the fields as they stand, for the set-up sheet.
    operationOf: (request, lang, hob) => operation(request, operationTexts(request), lang, hob),
    operationTyped,
  };
}
