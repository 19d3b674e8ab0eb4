// The set-up sheet that the browser prints (one A4 page, see the print styles): the inputs,
// the chosen variant and its set-up, Los, the time figures when asked for, every variant with
// the shortest marked, and the plot.
import version from 'hobcalc-version';
import { inputsCaption } from './table.js';

function el(tag, text, className) {
  const node = document.createElement(tag);
  if (text !== undefined) node.textContent = text;
  if (className) node.className = className;
  return node;
}

function keyValueTable(rows, className) {
  const table = el('table', undefined, className);
  const body = table.createTBody();
  for (const [key, value] of rows) {
    const tr = body.insertRow();
    tr.insertCell().textContent = key;
    tr.insertCell().textContent = value;
  }
  return table;
}

export function renderSheet(target, core, state, variants, plot, time) {
  target.replaceChildren();
  const calc = state.calc;
  if (!calc) {
    target.append(el('p', 'Расчёт ещё не произведён.'));
    return;
  }
  const sep = calc.sep;
  const out = calc.outcome;
  const input = out.input;
  const gearName = out.gear === 0 ? 'Прямозубое колесо' : 'Косозубое колесо';

  const head = el('section');
  head.append(el('p', `Дата: ${new Date().toLocaleDateString('ru-RU')}`));
  const rows = [
    ['Тип колеса', gearName],
    ['Число зубьев колеса z', `${input.teeth} шт.`],
    ['Угол наклона зубьев В1', `${input.helix} град.`],
    ['Модуль m', `${input.module} мм`],
    ['Величина подачи S', `${core.decimalText(input.feed, sep)} мм/об`],
    ['Номер варианта обработки', String(input.variant)],
  ];
  if (out.gear !== 0) {
    const setup = variants.helicalSetups[input.variant];
    if (setup) {
      rows.push(['Вращение фрезы', setup.rotation], ['Подача', setup.feed],
                ['K0 (витки фрезы)', setup.k0], ['K1 (зубья колеса)', setup.k1],
                ['Резание', setup.cut], ['Los =', setup.los]);
      const sign = Math.sign(input.feed);
      if (sign !== 0 && sign !== setup.feedSign) {
        rows.push(['Внимание', 'направление подачи варианта не совпадает со знаком S']);
      }
    }
  } else {
    const pair = variants.spurPairs.find((p) => p.first === input.variant || p.second === input.variant);
    if (pair) rows.push(['Формула', 'Los = ' + pair.formula]);
  }
  rows.push(['Длина вектора Los', out.text]);
  const timed = time.last();
  if (timed) {
    const row = timed.result.rows.find((r) => r.variant === input.variant);
    rows.push(['n₀', timed.result.hobSpeedText]);
    if (row) rows.push(['L', row.strokeText], ['Tо', `${row.timeText} (${row.minSecText})`]);
  }
  head.append(keyValueTable(rows, 'sheet-inputs'));
  target.append(head);

  if (state.last) {
    const all = el('section');
    all.append(el('h2', 'Все варианты: ' + inputsCaption(state.last.all, state.last.sep, core)));
    const copy = document.getElementById('variantTable').cloneNode(true);
    copy.removeAttribute('id');
    all.append(copy);
    target.append(all);
  }
  const picture = plot.picture();
  if (picture) {
    const section = el('section', undefined, 'sheet-plot');
    const img = el('img');
    img.alt = 'График Los от подачи S';
    img.src = picture;
    section.append(img);
    target.append(section);
  }
  target.append(el('p', `Расчет (hobcalc ${version}), браузерная версия`, 'sheet-foot'));
}
