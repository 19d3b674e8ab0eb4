// The page: the main form of the desktop program, the views that compare the variants, the
// scheme charts and the set-up sheet for printing. Every number it shows comes from the core.
import { loadCore } from './core.js';
import { browserSeparator } from './separator.js';
import { showNotice, reportUnhandledError, isModalOpen } from './dialogs.js';
import { renderTable } from './table.js';
import { createPlot } from './plot.js';
import { createTimeView } from './time.js';
import { renderSheet } from './sheet.js';
import { setUpCharts } from './charts.js';
import { setUpTabs } from './tabs.js';

const $ = (id) => document.getElementById(id);

function fillList(select, numbers) {
  for (const n of numbers) {
    const option = document.createElement('option');
    option.value = option.textContent = String(n);
    select.append(option);
  }
  select.selectedIndex = 0;
}

// The texts of the form as the calculate command reads them.
function formTexts() {
  const gear = $('ComboBox1').selectedIndex;
  const list = gear === 0 ? $('cbPZ') : $('cbKZ');
  return {
    gear,
    teeth: $('edt2').value,
    helix: $('edt3').value,
    module: $('edt4').value,
    feed: $('edt6').value,
    variant: list.value,
  };
}

async function start() {
  const core = await loadCore();
  const variants = core.variants();
  const state = { sep: browserSeparator(), last: null };

  fillList($('ComboBox1'), variants.gearNames);
  $('ComboBox1').options[0].value = '0';
  $('ComboBox1').options[1].value = '1';
  fillList($('cbPZ'), variants.spur);
  fillList($('cbKZ'), variants.helical);

  // Hints: the formula of a spur variant, the set-up of a helical one, on hover and on focus.
  const hintText = (list, number) => {
    const n = Number(number);
    if (list === 'cbPZ') {
      const pair = variants.spurPairs.find((p) => p.first === n || p.second === n);
      return pair ? `Варианты ${pair.first} и ${pair.second}: Los = ${pair.formula}` : '';
    }
    const s = variants.helicalSetups[number];
    return s ? [`Вариант ${n}`, `Вращение фрезы: ${s.rotation}`, `Подача: ${s.feed}`,
                `Направление витков фрезы (K0): ${s.k0}`, `Направление зубьев колеса (K1): ${s.k1}`,
                `Резание: ${s.cut}`, `Los = ${s.los}`].join('\n') : '';
  };
  const hint = $('variantHint');
  for (const select of [$('cbPZ'), $('cbKZ')]) {
    for (const option of select.options) option.title = hintText(select.id, option.value);
    const show = () => { hint.textContent = select.title = hintText(select.id, select.value); };
    select.addEventListener('focus', show);
    select.addEventListener('mouseenter', show);
    select.addEventListener('change', show);
    select.addEventListener('blur', () => { hint.textContent = ''; });
    select.addEventListener('mouseleave', () => {
      if (document.activeElement !== select) hint.textContent = '';
    });
  }

  $('ComboBox1').addEventListener('change', () => {
    const helical = $('ComboBox1').selectedIndex !== 0;
    $('cbPZ').hidden = helical;
    $('cbKZ').hidden = !helical;
    $('lbl8').htmlFor = helical ? 'cbKZ' : 'cbPZ';
  });

  const showSeparator = () => { $('sepShown').textContent = state.sep; };
  showSeparator();
  $('btnSep').addEventListener('click', () => {
    state.sep = state.sep === ',' ? '.' : ',';
    showSeparator();
  });

  const plot = createPlot(core, $('plot'), () => state, () => refreshSheet(),
                          () => time.fields());
  const time = createTimeView(core, () => state, () => refreshSheet());
  const refreshSheet = () => renderSheet($('sheetBody'), core, state, variants, plot, time);

  // The views that compare variants take the inputs of the last calculation whose texts
  // converted, as the desktop's all-variants window takes those of the moment it opens: a feed
  // beyond the double range (an overflow while converting) leaves them as they are. The time
  // tab and the set-up sheet follow the same request, its Los faulted or not.
  function refreshComparison(texts) {
    const all = core.allVariants(texts.gear, texts.teeth, texts.helix, texts.module, texts.feed,
                                 state.sep);
    if (all.fault !== 'none') return;
    state.last = { texts, all, sep: state.sep };
    renderTable($('variantTable'), $('tableCaption'), all, variants, state.sep, core);
    plot.reset(texts);
    time.update(true);
    refreshSheet();
  }

  async function btn1Click() {
    const texts = formTexts();
    const outcome = core.calculate(texts.gear, texts.teeth, texts.helix, texts.module, texts.feed,
                                   texts.variant, state.sep);
    if (outcome.fault === 'none') {
      $('lbl9').textContent = outcome.text;
      refreshComparison(texts);
    } else if (outcome.fault === 'input') {
      await showNotice(outcome.message);
    } else {
      refreshComparison(texts);
      await reportUnhandledError(outcome.report);
    }
  }

  $('btn1').addEventListener('click', () => { if (!isModalOpen()) btn1Click(); });
  // Enter in a field presses nothing, as on the desktop form.
  $('Form1').addEventListener('submit', (event) => event.preventDefault());

  window.addEventListener('beforeprint', refreshSheet);
  $('btnPrint').addEventListener('click', () => { refreshSheet(); window.print(); });
  setUpCharts(variants.gearNames);
  setUpTabs($('tabs'), (name) => { if (name === 'tabPlot') plot.resize(); });

  $('edt2').focus();
  $('loading').textContent = '';
  document.body.dataset.ready = 'true';
  performance.mark('hobcalc-ready');
  window.hobcalc = { core, state };
}

start().catch((error) => {
  $('loading').textContent = 'Не удалось запустить расчёт: ' + error;
});
