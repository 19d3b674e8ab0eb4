// The schematic sketch of a helical variant's set-up as an SVG drawing, the one the desktop's
// set-up sheet and the helical chart draw (drawing/sketch.cpp), from the parameters of the
// sheet's document: the gear with its teeth hatched by their hand, the hob across it with its
// thread hatched likewise, a circular arrow for the hob's sense of rotation, a straight arrow
// for the sign of S (up for +S) and the cutting sequence over the hob, its negative teeth left
// of tooth 0. It is drawn in the box the desktop draws it in, 226 x 132, and scales from there.

const NS = 'http://www.w3.org/2000/svg';
const WIDTH = 226;
const HEIGHT = 132;
const FONT = '"DejaVu Sans", sans-serif';

const GEAR_FILL = '#e1e4e8';
const GEAR_LINE = '#50565e';
const HOB_FILL = '#cfe0f5';
const HOB_LINE = '#2a5b9a';
const ROTATION_COLOUR = '#c0392b';
const FEED_COLOUR = '#1f6fb2';
const CUT_COLOUR = '#2e7d32';
// Strokes of a hand seen from the side: on a vertical axis a right hand rises to the right, on
// a horizontal axis it falls to the right.
const TOOTH_SLOPE = 2.2;

function node(tag, attributes, parent) {
  const element = document.createElementNS(NS, tag);
  for (const [name, value] of Object.entries(attributes)) element.setAttribute(name, String(value));
  if (parent) parent.append(element);
  return element;
}

const line = (parent, x1, y1, x2, y2, stroke, width, extra = {}) =>
  node('line', { x1, y1, x2, y2, stroke, 'stroke-width': width, ...extra }, parent);

function dashDot(parent, x1, y1, x2, y2) {
  line(parent, x1, y1, x2, y2, GEAR_LINE, 1, { 'stroke-dasharray': '4 2 1 2' });
}

// Parallel slanted strokes inside the box: slope > 0 rises to the right, < 0 falls.
function hatching(parent, id, box, slope, spacing, colour) {
  const clip = node('clipPath', { id }, parent);
  node('rect', { x: box.x, y: box.y, width: box.w, height: box.h }, clip);
  const group = node('g', { 'clip-path': `url(#${id})` }, parent);
  const run = box.h / Math.abs(slope);
  const top = box.y, bottom = box.y + box.h;
  for (let x = box.x - run; x < box.x + box.w + run; x += spacing) {
    if (slope > 0) line(group, x, bottom, x + run, top, colour, 1.6);
    else line(group, x, top, x + run, bottom, colour, 1.6);
  }
}

// An arrowhead at tip, pointing along angle (radians, y down).
function head(parent, tipX, tipY, angle, colour, size) {
  const bx = Math.cos(angle) * size, by = Math.sin(angle) * size;
  const sx = -Math.sin(angle) * size * 0.45, sy = Math.cos(angle) * size * 0.45;
  const points = [[tipX, tipY], [tipX - bx + sx, tipY - by + sy], [tipX - bx - sx, tipY - by - sy]];
  node('polygon', { points: points.map((p) => p.join(',')).join(' '), fill: colour }, parent);
}

function arrow(parent, x1, y1, x2, y2, colour, width) {
  const angle = Math.atan2(y2 - y1, x2 - x1);
  const size = 4 * width + 4;
  line(parent, x1, y1, x2 - Math.cos(angle) * size * 0.8, y2 - Math.sin(angle) * size * 0.8,
       colour, width);
  head(parent, x2, y2, angle, colour, size);
}

// About three quarters of a turn around the centre, its head showing the sense of rotation.
function rotationArrow(parent, cx, cy, radius, clockwise, colour) {
  const start = 135;
  const sweep = clockwise ? -270 : 270;
  const shown = sweep + (clockwise ? 14 : -14);  // the arc stops short of the head's tip
  const at = (degrees) => {
    const a = degrees * Math.PI / 180;
    return [cx + radius * Math.cos(a), cy - radius * Math.sin(a)];
  };
  const [x1, y1] = at(start);
  const [x2, y2] = at(start + shown);
  node('path', {
    d: `M ${x1} ${y1} A ${radius} ${radius} 0 1 ${clockwise ? 1 : 0} ${x2} ${y2}`,
    fill: 'none', stroke: colour, 'stroke-width': 2.5,
  }, parent);
  const end = (start + sweep) * Math.PI / 180;
  const sign = clockwise ? 1 : -1;
  const [tipX, tipY] = at(start + sweep);
  head(parent, tipX, tipY, Math.atan2(sign * Math.cos(end), sign * Math.sin(end)), colour, 12);
}

function label(parent, x, y, text, size, colour, anchor = 'middle') {
  const element = node('text', {
    x, y, 'text-anchor': anchor, 'dominant-baseline': 'central', fill: colour,
    'font-family': FONT, 'font-size': size, 'font-weight': 'bold',
  }, parent);
  element.textContent = text;
  return element;
}

// A tooth of the cutting sequence stands left of tooth 0 when its number has a minus sign.
const side = (tooth) => (/^[-\u2212]/.test(tooth) ? -1 : 1);

// The sketch of the document's sketch parameters (variant, clockwise, feedSign, k0, k1,
// feedSignText, cutFrom, cutTo) as an <svg> element.
export function sketchDrawing(sketch) {
  const svg = node('svg', { viewBox: `0 0 ${WIDTH} ${HEIGHT}`, class: 'sheet-sketch' });
  svg.dataset.variant = String(sketch.variant);

  const gear = { x: 70, y: 32, w: 96, h: HEIGHT - 36 };
  const hob = { x: 44, y: 42, w: 148, h: 32 };
  const hobX = hob.x + hob.w / 2, hobY = hob.y + hob.h / 2;
  const faceX = WIDTH - 16;

  const gearAxis = gear.x + gear.w / 2;
  dashDot(svg, gearAxis, gear.y - 6, gearAxis, gear.y + gear.h + 4);
  node('rect', { x: gear.x, y: gear.y, width: gear.w, height: gear.h, fill: GEAR_FILL,
                 stroke: GEAR_LINE, 'stroke-width': 1.5 }, svg);
  hatching(svg, 'sketchGearTeeth', { x: gear.x + 1, y: gear.y + 1, w: gear.w - 2, h: gear.h - 2 },
           sketch.k1 * TOOTH_SLOPE, 12, GEAR_LINE);

  node('rect', { x: hob.x, y: hob.y, width: hob.w, height: hob.h, rx: 6, ry: 6, fill: HOB_FILL,
                 stroke: HOB_LINE, 'stroke-width': 1.5 }, svg);
  hatching(svg, 'sketchHobThread', { x: hob.x + 2, y: hob.y + 2, w: hob.w - 4, h: hob.h - 4 },
           -sketch.k0 * TOOTH_SLOPE, 10, HOB_LINE);
  dashDot(svg, hob.x - 8, hobY, faceX + 14, hobY);

  // The hob's rotation, drawn at its end.
  node('circle', { cx: faceX, cy: hobY, r: 9, fill: HOB_FILL, stroke: HOB_LINE,
                   'stroke-width': 1.5 }, svg);
  node('circle', { cx: faceX, cy: hobY, r: 2, fill: HOB_LINE }, svg);
  rotationArrow(svg, faceX, hobY, 15, sketch.clockwise, ROTATION_COLOUR);

  // The sign of the axial feed.
  const feedX = 14, top = 40, bottom = HEIGHT - 8;
  if (sketch.feedSign > 0) arrow(svg, feedX, bottom, feedX, top, FEED_COLOUR, 3);
  else arrow(svg, feedX, top, feedX, bottom, FEED_COLOUR, 3);
  label(svg, feedX + 8, 97, sketch.feedSignText, 15, FEED_COLOUR, 'start');

  // The cutting sequence along the hob.
  const reach = 54, y = 22;
  const fromX = hobX + side(sketch.cutFrom) * reach;
  const toX = hobX + side(sketch.cutTo) * reach;
  arrow(svg, fromX, y, toX, y, CUT_COLOUR, 2);
  line(svg, hobX, y - 5, hobX, y + 5, CUT_COLOUR, 1.5);
  label(svg, fromX, 8, sketch.cutFrom, 13, CUT_COLOUR);
  label(svg, toX, 8, sketch.cutTo, 13, CUT_COLOUR);
  label(svg, hobX, 8, '0', 13, CUT_COLOUR);
  return svg;
}
