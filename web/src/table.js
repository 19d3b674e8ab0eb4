// The all-variants table: every variant of the gear type with its Los, the shortest marked.

// What the views that compare variants say when asked before the first calculation.
export const NO_REQUEST_TEXT = 'Сначала нажмите «Произвести расчёт Los».';

const SPUR_COLUMNS = ['Формула'];
const HELICAL_COLUMNS = ['Вращение фрезы', 'Подача', 'K0 (витки фрезы)', 'K1 (зубья колеса)',
                         'Резание', 'Los ='];

export function inputsCaption(all, sep, core, variants) {
  const gear = variants.gearNames[all.gear];
  const input = all.input;
  return `${gear}: z = ${input.teeth}, β1 = ${input.helix}°, m = ${input.module} мм, ` +
    `S = ${core.decimalText(input.feed, sep)} мм/об`;
}

function cell(row, text, className) {
  const td = document.createElement('td');
  td.textContent = text;
  if (className) td.className = className;
  row.append(td);
  return td;
}

function pairOf(pairs, number) {
  return pairs.find((pair) => pair.first === number || pair.second === number);
}

// Fills table (thead and tbody) with the rows of all; caption gets the inputs.
export function renderTable(table, caption, all, variants, sep, core) {
  caption.textContent = inputsCaption(all, sep, core, variants);
  const spur = all.gear === 0;
  const head = table.tHead.rows[0];
  head.replaceChildren();
  for (const text of ['Вариант', 'Los', 'Мин.', ...(spur ? SPUR_COLUMNS : HELICAL_COLUMNS)]) {
    const th = document.createElement('th');
    th.scope = 'col';
    th.textContent = text;
    head.append(th);
  }
  const body = table.tBodies[0];
  body.replaceChildren();
  for (const item of all.rows) {
    const row = document.createElement('tr');
    row.dataset.variant = String(item.variant);
    if (item.shortest) row.classList.add('shortest');
    if (!item.agrees) row.classList.add('disagrees');
    cell(row, String(item.variant), 'num');
    cell(row, item.text, item.ok ? 'num los' : 'los fault');
    const mark = cell(row, item.shortest ? '✓' : '', 'mark');
    if (item.shortest) mark.title = 'Кратчайший Los среди рассчитанных вариантов';
    if (spur) {
      const pair = pairOf(variants.spurPairs, item.variant);
      cell(row, pair ? pair.formula : '');
    } else {
      const setup = variants.helicalSetups[item.variant];
      for (const key of ['rotation', 'feed', 'k0', 'k1', 'cut', 'los']) cell(row, setup[key]);
      if (!item.agrees) row.title = 'Направление подачи этого варианта не совпадает со знаком S';
    }
    body.append(row);
  }
  table.hidden = false;
}
