// The machining-time tab: working stroke L and main time T_o of every variant, from the inputs
// of the last calculation and the time's own fields. The core does the arithmetic and hands
// over the desktop's time tab (core.timeTab): the results of the chosen variant and the table of
// the times. A field's message stands beside the field and describes it, and the live region
// under the button says how the request ended.
import { fillTable } from './table.js';
import { language, text } from './texts.js';

const FIELDS = {
  timeB: 'faceWidth', timeOver: 'overrun', timeK: 'starts', timeN0: 'hobSpeed',
  timeV: 'cuttingSpeed', timeD: 'hobDiameter',
};

export function createTimeView(core, getState) {
  const $ = (id) => document.getElementById(id);
  let last = null;
  let askedEarly = false;  // the button was pressed before the first calculation

  const byHobSpeed = () => $('modeN0').checked;
  const syncMode = () => {
    $('timeN0').disabled = !byHobSpeed();
    $('timeV').disabled = $('timeD').disabled = byHobSpeed();
  };
  $('modeN0').addEventListener('change', syncMode);
  $('modeV').addEventListener('change', syncMode);

  function timeTexts() {
    const texts = { byHobSpeed: byHobSpeed() };
    for (const [id, key] of Object.entries(FIELDS)) texts[key] = $(id).value;
    return texts;
  }

  function render(result) {
    const messages = [];
    for (const id of Object.keys(FIELDS)) {
      const message = result.fieldErrors[FIELDS[id]] || '';
      $(id + 'Err').textContent = message;
      $(id).setAttribute('aria-invalid', String(Boolean(message)));
      if (message) messages.push(message);
    }
    const box = $('timeResult');
    box.replaceChildren();
    if (result.fault !== 'none') {
      box.textContent = result.message;
      return;
    }
    if (!result.ok) {
      const list = document.createElement('ul');
      for (const message of messages) {
        const item = document.createElement('li');
        item.textContent = message;
        list.append(item);
      }
      const caption = document.createElement('p');
      caption.textContent = text('PageTimeNotCalculated');
      box.append(caption, list);
      return;
    }
    // The results of the variant chosen on the form, as the desktop's time tab lays them out:
    // n₀ to whole rev/min, its exact value in the title.
    const r = result.results;
    const summary = document.createElement('div');
    summary.id = 'timeSummary';
    const chosen = document.createElement('p');
    chosen.textContent = text('ChosenVariant', result.chosen);
    const figures = document.createElement('table');
    figures.className = 'time-results';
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
    summary.append(chosen, figures);
    box.append(summary);
    const table = document.createElement('table');
    table.id = 'timeTable';
    fillTable(table, result.table);
    const scroller = document.createElement('div');
    scroller.className = 'table-box';
    scroller.append(table);
    box.append(scroller);
  }

  function ask(request, fields) {
    const t = request.texts;
    const chosen = Number(t.variant);
    const result = core.timeTab(t.gear, t.teeth, t.helix, t.module, t.feed, request.sep, fields,
                                chosen, language());
    result.chosen = chosen;
    last = { result, request, fields };
    render(result);
  }

  // The button: the time of the last request with the fields as they stand. The last result
  // is that of the last request, field errors and all, with the request it belongs to and the
  // fields it was asked with.
  function update() {
    const state = getState();
    if (!state.last) {
      askedEarly = true;
      $('timeResult').textContent = text('PageNoRequest');
      return;
    }
    ask(state.last, timeTexts());
  }

  // Once the user has asked for a time, the tab follows each new calculation, when it is shown.
  function refresh() {
    const request = getState().last;
    if (last && request && last.request !== request) ask(request, timeTexts());
  }

  // The same result in the page's new language (the new request's, if it waited).
  function relabel() {
    if (last && last.request !== getState().last) refresh();
    else if (last) ask(last.request, last.fields);
    else if (askedEarly) $('timeResult').textContent = text('PageNoRequest');
  }

  $('btnTime').addEventListener('click', update);
  return {
    refresh,
    relabel,
    last: () => last,
    fields: timeTexts,
  };
}
