// The set-up sheet that the browser prints (one A4 page, see the print styles): the part
// fields, the inputs, the chosen variant with its set-up, Los and the time figures when asked
// for, every variant with the shortest marked, and the plot. Every figure is a text the core
// wrote for the page.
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

const PART_FIELDS = [['partNo', 'Обозначение детали'], ['partName', 'Наименование'],
                     ['partMaterial', 'Материал'], ['partMachine', 'Станок']];

export function renderSheet(target, core, state, variants, plot, time) {
  document.getElementById('sheetDate').textContent =
    'Дата: ' + new Date().toLocaleDateString('ru-RU');
  target.replaceChildren();
  const calc = state.calc;
  const part = PART_FIELDS.map(([id, name]) => [name, document.getElementById(id).value]);
  if (!calc) {
    target.append(keyValueTable(part), el('p', 'Расчёт ещё не произведён.'));
    return;
  }
  const sep = calc.sep;
  const out = calc.outcome;
  const input = out.input;
  const top = el('section', undefined, 'sheet-top');
  const left = el('div');
  left.append(keyValueTable([
    ...part,
    ['Тип колеса', variants.gearNames[out.gear]],
    ['Число зубьев колеса z', `${input.teeth} шт.`],
    ['Угол наклона зубьев В1', `${input.helix} град.`],
    ['Модуль m', `${input.module} мм`],
    ['Величина подачи S', `${core.decimalText(input.feed, sep)} мм/об`],
  ]));
  const right = el('div');
  const setupRows = [['Номер варианта обработки', String(input.variant)]];
  let warning = '';
  if (out.gear !== 0) {
    const setup = variants.helicalSetups[input.variant];
    if (setup) {
      setupRows.push(['Вращение фрезы', setup.rotation], ['Подача', setup.feed],
                     ['K0 (витки фрезы)', setup.k0], ['K1 (зубья колеса)', setup.k1],
                     ['Резание', setup.cut], ['Los =', setup.los]);
      if (!out.agrees) {
        warning = 'Внимание: направление подачи варианта не совпадает со знаком S.';
      }
    }
  } else {
    const pair = variants.spurPairs.find((p) => p.first === input.variant || p.second === input.variant);
    if (pair) setupRows.push(['Формула', 'Los = ' + pair.formula]);
  }
  right.append(keyValueTable(setupRows));
  const results = [['Длина вектора Los', out.text]];
  const timed = time.last();
  if (timed) {
    const row = timed.result.rows.find((r) => r.variant === input.variant);
    results.push(['n₀', timed.result.hobSpeedText]);
    if (row) results.push(['L', row.strokeText], ['Tₒ', `${row.timeText} (${row.minSecText})`]);
  }
  right.append(keyValueTable(results, 'sheet-result'));
  if (warning) right.append(el('p', warning, 'sheet-warning'));
  top.append(left, right);
  target.append(top);

  if (state.last) {
    const all = el('section', undefined, 'sheet-all');
    all.append(el('h2', 'Все варианты. ' + inputsCaption(state.last.all, state.last.sep, core, variants)));
    const copy = document.getElementById('variantTable').cloneNode(true);
    copy.removeAttribute('id');
    all.append(copy);
    target.append(all);
  }
  const picture = plot.picture();
  if (picture) {
    const section = el('section', undefined, 'sheet-plot');
    section.append(el('h2', plot.quantity() === 'time' ? 'Tₒ от подачи S' : 'Los от подачи S'));
    const img = el('img');
    img.alt = plot.quantity() === 'time' ? 'График Tₒ от подачи S' : 'График Los от подачи S';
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
  target.append(el('p', `Расчет (hobcalc ${version}), браузерная версия. Второй (чистовой) ` +
                        'проход в основном времени не учитывается.', 'sheet-foot'));
}
