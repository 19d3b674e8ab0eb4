// The page: the main form of the desktop program, the views that compare the variants, the
// scheme charts and the set-up sheet for printing. Every number it shows comes from the core,
// every text from the catalogue (texts.js), in Russian or English.
import bootTexts from 'hobcalc-boot-texts';
import { loadCore } from './core.js';
import { browserSeparator } from './separator.js';
import { browserLanguage, setLanguage, language, text, applyTexts } from './texts.js';
import { showNotice, reportUnhandledError, isModalOpen } from './dialogs.js';
import { createVariantTable } from './table.js';
import { createPlot } from './plot.js';
import { createTimeView } from './time.js';
import { renderSheet } from './sheet.js';
import { setUpCharts } from './charts.js';
import { setUpTabs } from './tabs.js';
import { setUpLibrary } from './library.js';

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

async function start(startLanguage) {
  const core = await loadCore();
  setLanguage(core, startLanguage);
  let variants = core.variants(language());
  // shown: the calculation whose result the form shows.
  const state = { sep: browserSeparator(), last: null, shown: null };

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
      return pair ? text('PageSpurVariantHint', pair.first, pair.second, pair.formula) : '';
    }
    const s = variants.helicalSetups[number];
    return s ? [text('PageHelicalVariantHint', n), `${text('PageSetupRotation')}: ${s.rotation}`,
                `${text('PageSetupFeed')}: ${s.feed}`, `${text('PageHintHobHand')}: ${s.k0}`,
                `${text('PageHintGearHand')}: ${s.k1}`, `${text('PageSetupCut')}: ${s.cut}`,
                `Los = ${s.los}`].join('\n') : '';
  };
  const hint = $('variantHint');
  const lists = [$('cbPZ'), $('cbKZ')];
  let hinted = null;  // the list whose hint shows
  const titleOptions = () => {
    for (const select of lists) {
      for (const option of select.options) option.title = hintText(select.id, option.value);
      if (select.hasAttribute('title')) select.title = hintText(select.id, select.value);
    }
    if (hinted && hint.textContent) hint.textContent = hintText(hinted.id, hinted.value);
  };
  for (const select of lists) {
    const show = () => {
      hinted = select;
      hint.textContent = select.title = hintText(select.id, select.value);
    };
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
    library.relist();
  });

  const plot = createPlot(core, $('plot'), () => state, () => time.fields());
  const time = createTimeView(core, () => state);
  const refreshSheet = () => renderSheet($('sheetBody'), core, state, language(), plot, time);
  const charts = setUpCharts(() => variants.gearNames);
  // The parts imported from an interchange file: choosing one types it into the form and
  // presses the calculate command.
  const library = setUpLibrary(core, {
    separator: () => state.sep,
    setSeparator: (sep) => {
      state.sep = sep;
      showSeparator();
    },
    calculate: () => { if (!isModalOpen()) btn1Click(); },
  });

  // The views that compare variants are drawn when their tab shows a request they have not
  // drawn: at once for the tab shown, the others when the user turns to them. The set-up sheet
  // is made only for printing.
  // The table's figures are asked for each request, the texts of a gear type once in each
  // language.
  let tableRequest = null;  // the request the table shows
  const tableTexts = {};
  const textsOfTable = (gear, lang) => {
    const key = `${gear} ${lang}`;
    if (!tableTexts[key]) tableTexts[key] = core.variantTableTexts(gear, lang);
    return tableTexts[key];
  };
  // The figures come as the text of a JSON object: one text from the core, not one value
  // for each field.
  const figuresOf = (t, sep, lang) =>
    JSON.parse(core.variantFigures(t.gear, t.teeth, t.helix, t.module, t.feed, sep, lang));
  const showVariants = createVariantTable($('variantTable'), $('tableCaption'), $('tableLegend'));
  const showTable = () => {
    const last = state.last;
    if (!last.figures) last.figures = figuresOf(last.texts, last.sep, language());
    showVariants(last.figures, textsOfTable(last.figures.gear, language()));
    tableRequest = last;
  };
  const views = {
    tabTable: () => { if (state.last && tableRequest !== state.last) showTable(); },
    tabPlot: () => plot.shown(),
    tabTime: () => time.refresh(),
  };
  let shownTab = $('tabs').querySelector('[aria-selected="true"]').id;
  const showView = () => { if (views[shownTab]) views[shownTab](); };

  // The views that compare variants take the inputs of the last calculation whose texts
  // converted, as the desktop's all-variants window takes those of the moment it opens: a feed
  // beyond the double range (an overflow while converting) leaves them as they are. The time
  // tab and the set-up sheet follow the same request, its Los faulted or not. A calculation
  // that succeeded converted its texts; after a fault the table's conversion tells.
  function refreshComparison(texts, converted) {
    let figures = null;
    if (!converted) {
      figures = figuresOf(texts, state.sep, language());
      if (figures.fault !== 'none') return;
    }
    state.last = { texts, figures, sep: state.sep };
    plot.reset(texts);
    showView();
  }

  async function btn1Click() {
    const texts = formTexts();
    const outcome = core.calculate(texts.gear, texts.teeth, texts.helix, texts.module, texts.feed,
                                   texts.variant, state.sep, language());
    if (outcome.fault === 'none') {
      state.shown = { texts, sep: state.sep };
      $('lbl9').textContent = outcome.text;
      refreshComparison(texts, true);
    } else if (outcome.fault === 'input') {
      await showNotice(outcome.message);
    } else {
      refreshComparison(texts, false);
      await reportUnhandledError(outcome.report);
    }
  }

  // The whole page in a language: the markup's texts, the gear names and hints, and what the
  // last requests showed, asked of the core again in that language (the same figures).
  function showLanguage(next) {
    setLanguage(core, next);
    variants = core.variants(next);
    document.documentElement.lang = next;
    applyTexts();
    variants.gearNames.forEach((name, i) => { $('ComboBox1').options[i].textContent = name; });
    titleOptions();
    if (state.shown) {
      const t = state.shown.texts;
      $('lbl9').textContent = core.calculate(t.gear, t.teeth, t.helix, t.module, t.feed,
                                             t.variant, state.shown.sep, next).text;
    }
    if (state.last) {
      state.last.figures = figuresOf(state.last.texts, state.last.sep, next);
      showTable();
    } else {
      $('tableCaption').textContent = text('PageTablePrompt');
    }
    plot.relabel();
    time.relabel();
    charts.relabel();
    library.relabel();
  }
  showLanguage(language());
  $('btnLang').addEventListener('click', () => showLanguage(language() === 'ru' ? 'en' : 'ru'));

  $('btn1').addEventListener('click', () => { if (!isModalOpen()) btn1Click(); });
  // Enter in a field presses nothing, as on the desktop form.
  $('Form1').addEventListener('submit', (event) => event.preventDefault());

  // The sheet as it stands when printing starts, from the page's print button or the browser's
  // own print (the button makes it just before its print).
  let sheetMade = false;
  window.addEventListener('beforeprint', () => { if (!sheetMade) refreshSheet(); });
  $('btnPrint').addEventListener('click', () => {
    refreshSheet();
    sheetMade = true;
    try {
      window.print();
    } finally {
      sheetMade = false;
    }
  });
  setUpTabs($('tabs'), (name) => {
    shownTab = name;
    showView();
  });

  $('edt2').focus();
  $('loading').textContent = '';
  document.body.dataset.ready = 'true';
  performance.mark('hobcalc-ready');
  window.hobcalc = { core, state };
}

// Before the core starts, the texts the build took from it for the start.
const startLanguage = browserLanguage();
document.documentElement.lang = startLanguage;
$('loading').textContent = bootTexts[startLanguage].PageLoading;
start(startLanguage).catch((error) => {
  $('loading').textContent = bootTexts[startLanguage].PageStartFailed.replace('%1', error);
});
