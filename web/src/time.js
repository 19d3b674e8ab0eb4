// The machining-time tab: working stroke L and main time T_o of every variant, from the inputs
// of the last calculation and the time's own fields. The core does the arithmetic and writes
// the figures; a field's message stands beside the field and describes it, and the live region
// under the button says how the request ended.
import { language, text } from './texts.js';

const FIELDS = {
  timeB: 'faceWidth', timeOver: 'overrun', timeK: 'starts', timeN0: 'hobSpeed',
  timeV: 'cuttingSpeed', timeD: 'hobDiameter',
};

export function createTimeView(core, getState, onChange) {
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
    const summary = document.createElement('p');
    summary.id = 'timeSummary';
    summary.textContent = `n₀ = ${result.hobSpeedText}`;
    box.append(summary);
    const table = document.createElement('table');
    table.id = 'timeTable';
    const head = table.createTHead().insertRow();
    for (const name of [text('PageColumnVariant'), 'Los', 'L', 'Tₒ', text('PageColumnMinSec'),
                        text('PageColumnShortest')]) {
      const th = document.createElement('th');
      th.scope = 'col';
      th.textContent = name;
      head.append(th);
    }
    const body = table.createTBody();
    for (const row of result.rows) {
      const tr = body.insertRow();
      tr.dataset.variant = String(row.variant);
      if (row.shortest) tr.classList.add('shortest');
      const add = (content, className) => {
        const td = tr.insertCell();
        td.textContent = content;
        if (className) td.className = className;
      };
      add(String(row.variant), 'num');
      add(row.losText, row.losOk ? 'num' : 'fault');
      add(row.strokeText, 'num');
      add(row.timeText, row.timeOk ? 'num' : 'fault');
      add(row.minSecText, 'num');
      add(row.shortest ? '✓' : '', 'mark');
    }
    const scroller = document.createElement('div');
    scroller.className = 'table-box';
    scroller.append(table);
    box.append(scroller);
  }

  function ask(request, fields) {
    const t = request.texts;
    const result = core.machiningTime(t.gear, t.teeth, t.helix, t.module, t.feed, request.sep,
                                      fields, language());
    last = { result, request, fields };
    render(result);
  }

  // After a new calculation the tab follows only once the user has asked for a time. The last
  // result is that of the last request, field errors and all, with the request it belongs to
  // and the fields it was asked with.
  function update(followCalculation = false) {
    const state = getState();
    if (!state.last) {
      if (!followCalculation) {
        askedEarly = true;
        $('timeResult').textContent = text('PageNoRequest');
      }
      return;
    }
    if (followCalculation && !last) return;
    ask(state.last, timeTexts());
    onChange();
  }

  // The same result in the page's new language.
  function relabel() {
    if (last) ask(last.request, last.fields);
    else if (askedEarly) $('timeResult').textContent = text('PageNoRequest');
  }

  $('btnTime').addEventListener('click', () => update());
  return {
    update,
    relabel,
    last: () => last,
    fields: timeTexts,
  };
}
