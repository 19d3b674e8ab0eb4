// Los against S for every formula pair of the gear type, drawn by uPlot. The points come from
// the core; the axes are uPlot's, their numbers written with the page's decimal separator.
import uPlot from 'uplot';
import { language, text } from './texts.js';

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
  // The range, quantity and time fields of the last drawing asked for, and of the one drawn (a
  // range refused leaves the chart before it).
  let asked = null;
  let drawnWith = null;
  let askedEarly = false;  // drawing was asked for before the first calculation
  let quantity = 'Los';  // what the element says it shows: 'Los' or 'Tₒ'
  const say = () => element.setAttribute('aria-label', text('PagePlotLabel', quantity));
  say();

  function size() {
    return { width: Math.max(320, element.clientWidth || 900), height: 360 };
  }

  // No chart: a new request's plot never shows, nor prints, the curves of the one before.
  function clear() {
    if (chart) chart.destroy();
    chart = null;
    drawn = null;
    drawnWith = null;
    for (const key of ['curves', 'points', 'quantity']) delete element.dataset[key];
  }

  const seriesLabel = (curve) => text('PagePlotSeries', curve.label);

  function draw() {
    if (!texts) {
      askedEarly = true;
      $('plotError').textContent = text('PageNoRequest');
      return;
    }
    const byTime = $('plotTime').checked;
    asked = { from: $('plotFrom').value, to: $('plotTo').value, byTime,
              fields: byTime ? timeFields() : null };
    show(asked);
  }

  // A drawing in the page's language, or why there is none.
  function show(args) {
    const sep = getState().last ? getState().last.sep : getState().sep;
    const { byTime } = args;
    const data = core.feedCurves(texts.gear, texts.teeth, texts.helix, texts.module, texts.feed,
                                 args.from, args.to, sep, args.fields, language());
    $('plotError').textContent =
      data.fault !== 'none' ? data.message : data.rangeError || data.timeError;
    for (const id of ['plotFrom', 'plotTo']) {
      $(id).setAttribute('aria-invalid', String(Boolean(data.rangeError)));
    }
    if (data.fault !== 'none' || data.rangeError || data.timeError) return;
    const feedLabel = `S, ${text('FeedUnit')}`;
    const series = [{ label: feedLabel,
                      value: (u, v) => (v == null ? '' : core.decimalText(v, sep)) }];
    data.curves.forEach((curve, i) => series.push({
      label: seriesLabel(curve),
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
        { label: feedLabel, values: axisFormatter(sep) },
        { label: byTime ? `Tₒ, ${text('UnitMinutes')}` : `Los, ${text('UnitMillimetres')}`,
          values: axisFormatter(sep), size: 70 },
      ],
      legend: { live: true },
      hooks: { draw: [() => onDraw()] },
    };
    if (chart) chart.destroy();
    chart = new uPlot(options, [data.feeds, ...data.curves.map((c) => c.los)], element);
    drawn = data;
    drawnWith = args;
    element.dataset.curves = String(data.curves.length);
    element.dataset.points = String(data.feeds.length);
    element.dataset.quantity = byTime ? 'time' : 'los';
    quantity = byTime ? 'Tₒ' : 'Los';
    say();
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
      asked = null;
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
    // The same drawing, or refusal, in the page's new language.
    relabel() {
      say();
      if (!texts) {
        if (askedEarly) $('plotError').textContent = text('PageNoRequest');
        return;
      }
      if (drawnWith) show(drawnWith);
      if (asked && asked !== drawnWith) show(asked);
    },
    // The drawn curves' names and colours, for the set-up sheet's legend.
    legend() {
      return drawn ? drawn.curves.map((c, i) => ({ label: seriesLabel(c),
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
