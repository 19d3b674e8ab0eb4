// Los against S for every formula pair of the gear type, drawn by uPlot. The points come from
// the core; the axes are uPlot's, their numbers written with the page's decimal separator.
import uPlot from 'uplot';
import { NO_REQUEST_TEXT } from './table.js';

const COLOURS = ['#1f77b4', '#ff7f0e', '#2ca02c', '#d62728', '#9467bd', '#8c564b', '#e377c2',
                 '#17becf'];

function axisFormatter(sep) {
  const format = new Intl.NumberFormat(sep === ',' ? 'ru-RU' : 'en-US',
                                       { useGrouping: false, maximumFractionDigits: 10 });
  return (u, splits) => splits.map((v) => (v == null ? '' : format.format(v)));
}

// timeFields() gives the time tab's fields, for the plot of T_o.
export function createPlot(core, element, getState, onDraw, timeFields) {
  const $ = (id) => document.getElementById(id);
  let chart = null;
  let texts = null;
  let drawn = null;

  function size() {
    return { width: Math.max(320, element.clientWidth || 900), height: 360 };
  }

  // No chart: a new request's plot never shows, nor prints, the curves of the one before.
  function clear() {
    if (chart) chart.destroy();
    chart = null;
    drawn = null;
    for (const key of ['curves', 'points', 'quantity']) delete element.dataset[key];
  }

  function draw() {
    if (!texts) {
      $('plotError').textContent = NO_REQUEST_TEXT;
      return;
    }
    const sep = getState().last ? getState().last.sep : getState().sep;
    const byTime = $('plotTime').checked;
    const data = core.feedCurves(texts.gear, texts.teeth, texts.helix, texts.module, texts.feed,
                                 $('plotFrom').value, $('plotTo').value, sep,
                                 byTime ? timeFields() : null);
    $('plotError').textContent =
      data.fault !== 'none' ? data.message : data.rangeError || data.timeError;
    for (const id of ['plotFrom', 'plotTo']) {
      $(id).setAttribute('aria-invalid', String(Boolean(data.rangeError)));
    }
    if (data.fault !== 'none' || data.rangeError || data.timeError) return;
    const series = [{ label: 'S, мм/об', value: (u, v) => (v == null ? '' : core.decimalText(v, sep)) }];
    data.curves.forEach((curve, i) => series.push({
      label: 'Варианты ' + curve.label,
      stroke: COLOURS[i % COLOURS.length],
      width: 2,
      spanGaps: false,
      value: (u, v) => (v == null ? '—' : core.decimalText(v, sep)),
    }));
    const options = {
      ...size(),
      series,
      scales: { x: { time: false } },
      axes: [
        { label: 'S, мм/об', values: axisFormatter(sep) },
        { label: byTime ? 'Tₒ, мин' : 'Los, мм', values: axisFormatter(sep), size: 70 },
      ],
      legend: { live: true },
      hooks: { draw: [() => onDraw()] },
    };
    if (chart) chart.destroy();
    chart = new uPlot(options, [data.feeds, ...data.curves.map((c) => c.los)], element);
    drawn = data;
    element.dataset.curves = String(data.curves.length);
    element.dataset.points = String(data.feeds.length);
    element.dataset.quantity = byTime ? 'time' : 'los';
    element.setAttribute('aria-label', (byTime ? 'График Tₒ' : 'График Los') +
                         ' от подачи S для каждой пары вариантов');
  }

  $('btnPlot').addEventListener('click', draw);
  $('plotTime').addEventListener('change', draw);
  for (const id of ['plotFrom', 'plotTo']) {
    $(id).addEventListener('keydown', (event) => {
      if (event.key === 'Enter') { event.preventDefault(); draw(); }
    });
  }

  return {
    // New inputs: the range around their feed, as the desktop plot starts.
    reset(newTexts) {
      texts = newTexts;
      clear();
      const sep = getState().last.sep;
      const range = core.defaultRange(texts.gear, texts.teeth, texts.helix, texts.module,
                                      texts.feed, sep);
      $('plotFrom').value = range.from;
      $('plotTo').value = range.to;
      draw();
    },
    resize() {
      if (chart) chart.setSize(size());
    },
    // The drawn curves' names and colours, for the set-up sheet's legend.
    legend() {
      return drawn ? drawn.curves.map((c, i) => ({ label: 'Варианты ' + c.label,
                                                    colour: COLOURS[i % COLOURS.length] })) : [];
    },
    // What the drawn chart shows: 'los' or 'time'.
    quantity() {
      return element.dataset.quantity || 'los';
    },
    // The drawn chart as a picture, for the set-up sheet.
    picture() {
      const canvas = element.querySelector('canvas');
      return canvas && drawn ? canvas.toDataURL('image/png') : null;
    },
  };
}
