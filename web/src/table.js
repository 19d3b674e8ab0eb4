// The all-variants table: every variant of the gear type with its Los, the shortest marked.
import { text } from './texts.js';

const HELICAL_KEYS = ['rotation', 'feed', 'k0', 'k1', 'cut', 'los'];

function columns(spur) {
  const setup = spur ? [text('PageColumnFormula')]
    : [text('PageSetupRotation'), text('PageSetupFeed'), text('PageColumnHobHand'),
       text('PageColumnGearHand'), text('PageSetupCut'), 'Los ='];
  return [text('PageColumnVariant'), 'Los', text('PageColumnShortest'), ...setup];
}

function inputsCaption(all, sep, core, variants) {
  const gear = variants.gearNames[all.gear];
  const input = all.input;
  return `${gear}: z = ${input.teeth}, β1 = ${input.helix}°, m = ${input.module} ` +
    `${text('ModuleUnit')}, S = ${core.decimalText(input.feed, sep)} ${text('FeedUnit')}`;
}

function cell(row, content, className) {
  const td = document.createElement('td');
  td.textContent = content;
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
  for (const name of columns(spur)) {
    const th = document.createElement('th');
    th.scope = 'col';
    th.textContent = name;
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
    if (item.shortest) mark.title = text('PageShortestTitle');
    if (spur) {
      const pair = pairOf(variants.spurPairs, item.variant);
      cell(row, pair ? pair.formula : '');
    } else {
      const setup = variants.helicalSetups[item.variant];
      for (const key of HELICAL_KEYS) cell(row, setup[key]);
      if (!item.agrees) row.title = text('PageFeedDisagreesTitle');
    }
    body.append(row);
  }
  table.hidden = false;
}
