// Los against S for every formula pair of the gear type, drawn by uPlot from the desktop's plot
// (core.feedPlot): each series in the desktop's colour under its legend label, the pairs whose
// feed direction disagrees with S dashed, the input's own feed marked, and the values as uPlot
// takes them. The axes are uPlot's, their numbers written with the page's decimal separator.
import uPlot from 'uplot';
import { language, text } from './texts.js';

// The dashes of a series drawn apart, in CSS pixels (uPlot draws them in the canvas's).
const APART_DASH = [7, 5];

function axisFormatter(sep) {
  const format = new Intl.NumberFormat(sep === ',' ? 'ru-RU' : 'en-US',
                                       { useGrouping: false, maximumFractionDigits: 10 });
  return (u, splits) => splits.map((v) => (v == null ? '' : format.format(v)));
}

// The input's own feed, as the desktop marks it: a line across the plot in the marker's colour
// with its label, and a point on each shown curve that has a value there.
function markFeed(u, model) {
  const feed = model.feed;
  if (!feed.shown) return;
  const ratio = window.devicePixelRatio || 1;
  const { left, top, width, height } = u.bbox;
  const x = u.valToPos(feed.value, 'x', true);
  const ctx = u.ctx;
  ctx.save();
  ctx.beginPath();
  ctx.rect(left, top, width, height);
  ctx.clip();
  ctx.strokeStyle = ctx.fillStyle = feed.colour;
  ctx.lineWidth = ratio;
  ctx.setLineDash([]);
  ctx.beginPath();
  ctx.moveTo(x, top);
  ctx.lineTo(x, top + height);
  ctx.stroke();
  ctx.font = `${12 * ratio}px sans-serif`;
  ctx.textBaseline = 'top';
  const label = ctx.measureText(feed.label).width;
  const after = x + 4 * ratio + label <= left + width;
  ctx.textAlign = after ? 'left' : 'right';
  ctx.fillText(feed.label, after ? x + 4 * ratio : x - 4 * ratio, top + 4 * ratio);
  model.series.forEach((one, i) => {
    if (one.atFeed === null || !u.series[i + 1].show) return;
    const y = u.valToPos(one.atFeed, 'y', true);
    ctx.beginPath();
    ctx.arc(x, y, 3.5 * ratio, 0, 2 * Math.PI);
    ctx.fillStyle = '#000';
    ctx.fill();
    ctx.strokeStyle = '#fff';
    ctx.stroke();
  });
  ctx.restore();
}

// timeFields() gives the time tab's fields, for the plot of T_o. A new request's plot is drawn
// when it is first wanted: its tab shown (shown()) or the set-up sheet printed (picture()).
export function createPlot(core, element, getState, timeFields) {
  const $ = (id) => document.getElementById(id);
  let chart = null;
  let texts = null;
  let drawn = null;
  // The range, quantity and time fields of the last drawing asked for, and of the one drawn (a
  // range refused leaves the chart before it).
  let asked = null;
  let drawnWith = null;
  let askedEarly = false;  // drawing was asked for before the first calculation
  let pending = false;  // the request's first drawing waits until it is wanted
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

  function draw() {
    settle();
    pending = false;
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
    const data = core.feedPlot(texts.gear, texts.teeth, texts.helix, texts.module, texts.feed,
                               args.from, args.to, sep, args.fields, language());
    $('plotError').textContent =
      data.fault !== 'none' ? data.message : data.rangeError || data.timeError;
    for (const id of ['plotFrom', 'plotTo']) {
      $(id).setAttribute('aria-invalid', String(Boolean(data.rangeError)));
    }
    if (data.fault !== 'none' || data.rangeError || data.timeError) return;
    const model = data.plot;
    const series = [{ label: model.feedAxis,
                      value: (u, v) => (v == null ? '' : core.decimalText(v, sep)) }];
    const dash = APART_DASH.map((v) => v * (window.devicePixelRatio || 1));
    for (const one of model.series) {
      series.push({
        label: one.label,
        stroke: one.colour,
        width: 2,
        ...(one.apart ? { dash } : {}),
        spanGaps: false,
        value: (u, v) => (v == null ? '—' : core.decimalText(v, sep)),
      });
    }
    const options = {
      ...size(),
      title: model.title,
      series,
      scales: { x: { time: false } },
      axes: [
        { label: model.feedAxis, values: axisFormatter(sep) },
        { label: model.valueAxis, values: axisFormatter(sep), size: 70 },
      ],
      legend: { live: true,
                markers: { dash: (u, i) => (u.series[i].dash ? 'dashed' : 'solid') } },
      hooks: { draw: [(u) => markFeed(u, model)] },
    };
    if (chart) chart.destroy();
    // Drawn at once rather than in uPlot's next microtask, so that the sheet printed right
    // after has the picture.
    chart = new uPlot(options, model.data, (u, init) => {
      element.append(u.root);
      u.batch(init);
    });
    drawn = model;
    drawnWith = args;
    element.dataset.curves = String(model.series.length);
    element.dataset.points = String(model.data[0].length);
    element.dataset.quantity = model.time ? 'time' : 'los';
    quantity = model.time ? 'Tₒ' : 'Los';
    say();
  }

  $('btnPlot').addEventListener('click', draw);
  $('plotTime').addEventListener('change', draw);
  for (const id of ['plotFrom', 'plotTo']) {
    $(id).addEventListener('keydown', (event) => {
      if (event.key === 'Enter') { event.preventDefault(); draw(); }
    });
  }

  // New inputs wait here until their plot is first wanted; only then are the fields set to the
  // range around their feed and the chart of the inputs before taken away, so that a
  // calculation with the plot hidden writes nothing of it.
  let fresh = null;
  function settle() {
    if (!fresh) return;
    const { sep } = fresh;
    fresh = null;
    asked = null;
    clear();
    const range = core.defaultRange(texts.gear, texts.teeth, texts.helix, texts.module,
                                    texts.feed, sep);
    $('plotFrom').value = range.from;
    $('plotTo').value = range.to;
    $('plotError').textContent = '';
    for (const id of ['plotFrom', 'plotTo']) $(id).setAttribute('aria-invalid', 'false');
  }

  return {
    // New inputs: the range around their feed, as the desktop plot starts, drawn when wanted.
    reset(newTexts) {
      texts = newTexts;
      fresh = { sep: getState().last.sep };
      pending = true;
    },
    // The tab is shown: the request's drawing if it waits, else the chart to the tab's width.
    shown() {
      settle();
      if (pending) draw();
      else if (chart) chart.setSize(size());
    },
    // The same drawing, or refusal, in the page's new language.
    relabel() {
      say();
      if (!texts) {
        if (askedEarly) $('plotError').textContent = text('PageNoRequest');
        return;
      }
      if (pending) return;  // nothing drawn yet, nothing to say again
      if (drawnWith) show(drawnWith);
      if (asked && asked !== drawnWith) show(asked);
    },
    // The drawn curves' names and colours, for the set-up sheet's legend.
    legend() {
      settle();
      return drawn ? drawn.series.map((s) => ({ label: s.label, colour: s.colour })) : [];
    },
    // What the drawn chart shows: 'los' or 'time'.
    quantity() {
      settle();
      return element.dataset.quantity || 'los';
    },
    // The chart as a picture, for the set-up sheet: drawn first if it waits.
    picture() {
      settle();
      if (pending) draw();
      const canvas = element.querySelector('canvas');
      return canvas && drawn ? canvas.toDataURL('image/png') : null;
    },
  };
}
