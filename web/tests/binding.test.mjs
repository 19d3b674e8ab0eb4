// The page's binding under node gives what hobcalc-cli gives for the same texts: the result
// text, every bit of Los (--raw), the input error and each fault's message, for a generated
// file of requests over every variant of both gear types, under both decimal separators. In
// English it gives the same figures. The set-up sheet holds the figures of the time tab.
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';

import { tableModel } from '../src/table.js';
import { csvField, loadCore, parseCsv, runCli } from './support.mjs';

const SPUR = [1, 2, 3, 4, 11, 22, 33, 44];
const HELICAL = [1, 2, 3, 4, 5, 6, 7, 8, 11, 22, 33, 44, 55, 66, 77, 88];
const ROWS_PER_SEPARATOR = 6000;

// A small seeded generator, so that a failing row can be had again.
function generator(seed) {
  let a = seed >>> 0;
  const next = () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  const int = (n) => Math.floor(next() * n);
  const pick = (list) => list[int(list.length)];
  return { next, int, pick };
}

function wholeText(r) {
  const k = r.next();
  if (k < 0.6) return String(r.int(200));
  if (k < 0.7) return String(-r.int(100));
  if (k < 0.75) return String(r.int(4294967296) - 2147483648);
  if (k < 0.8) return r.pick(['$1F', '0x1f', 'X10', '-$FF', '$FFFFFFFF', '007', ' 12', '+5']);
  if (k < 0.85) return r.pick(['0', '-0', '2147483647', '-2147483648']);
  return r.pick(['', ' ', '12 ', '1.5', '1,5', 'abc', '2147483648', '\t3', '- 5', '1e3', '$']);
}

// m and beta1 as decimals with the separator and beta1 in degrees and minutes, some unusable.
function gearText(r, sep) {
  const k = r.next();
  const sign = r.pick(['', '', '-', '+']);
  const sixty = () => String(r.int(60)).padStart(r.int(2) + 1, '0');
  if (k < 0.4) return sign + String(r.int(20)) + sep + digits(r, r.int(5));
  if (k < 0.5) return sign + digits(r, 1 + r.int(25)) + sep + digits(r, r.int(25)) + 'e' + String(r.int(80) - 40);
  if (k < 0.6) return sign + String(r.int(90)) + '\u00b0' + sixty() + r.pick(["'", '\u2032']);
  if (k < 0.7) return sign + String(r.int(90)) + '\u00b0' + sixty() + "'" + sixty() +
                      (r.int(2) ? sep + digits(r, 1 + r.int(3)) : '') + r.pick(['"', '\u2033']);
  if (k < 0.8) return sign + String(r.int(90)) + ':' + sixty() + (r.int(2) ? ':' + sixty() : '');
  return r.pick(['15\u00b060\'', '15:60', '15\u00b030', '1\u00b0 30\'', sep === ',' ? '2.5' : '2,5',
                 '1e5000', '-0' + sep + '0', '15\u00b0', '$3', sep]);
}

function digits(r, n) {
  let s = '';
  for (let i = 0; i < n; ++i) s += String(r.int(10));
  return s;
}

function feedText(r, sep) {
  const k = r.next();
  if (k < 0.05) return r.pick(['', '-', 'e3', '1 e3', '1e 3', sep === ',' ? '1.5' : '1,5', '1e5000']);
  if (k < 0.1) return r.pick(['1e400', '-1e999', '1e4999', '1e-400', '1e160', '-0', sep, sep + '5']);
  const sign = r.pick(['', '', '-', '+']);
  const whole = digits(r, r.int(3));
  const fraction = r.next() < 0.7 ? sep + digits(r, r.int(18)) : '';
  const exponent = r.next() < 0.2 ? 'e' + r.pick(['', '-', '+']) + String(r.int(r.next() < 0.9 ? 20 : 600)) : '';
  const body = whole + fraction;
  return ' '.repeat(r.int(2) ? 0 : 1) + sign + (body === '' || body === sep ? '1' : body) + exponent;
}

// Known cases first, then the generated ones.
function requests(sep, seed) {
  const f = (text) => text.replace('.', sep);
  const rows = [
    ['spur', '33', '40', '0', '3', f('-1.5')],
    ['spur', '11', '0', '0', '3', f('2.5')],
    ['spur', '1', '30', '0', '4', '1e160'],
    ['spur', '1', '30', '0', '4', '1e400'],
    ['spur', '1', '30', '0', '4', '1e4999'],
    ['spur', '1', '30', '0', '4', '1e-400'],
    ['spur', '1', 'abc', '0', '4', '1e400'],
    ['spur', '1', '30', '', '4', '1'],
    ['helical', '55', '0', '20', '3', '1'],
    ['helical', '88', '0', '20', '3', f('-0.5')],
  ];
  const r = generator(seed);
  while (rows.length < ROWS_PER_SEPARATOR) {
    const spur = r.next() < 0.4;
    const variant = r.next() < 0.03 ? r.pick(['', 'x', '1.0']) : String(r.pick(spur ? SPUR : HELICAL));
    rows.push([spur ? 'spur' : 'helical', variant, wholeText(r), wholeText(r), wholeText(r),
               feedText(r, sep)]);
  }
  // Decimal m and beta1, beta1 in degrees and minutes.
  const g = generator(seed + 9563);
  for (let i = 0; i < ROWS_PER_SEPARATOR / 4; ++i) {
    const spur = g.next() < 0.3;
    rows.push([spur ? 'spur' : 'helical', String(g.pick(spur ? SPUR : HELICAL)),
               String(g.int(200)), gearText(g, sep), gearText(g, sep), feedText(g, sep)]);
  }
  return rows;
}

const KINDS = { input: 'input', zeroDivide: 'zero_divide', overflow: 'overflow', invalidOp: 'invalid_op' };

describe('binding against hobcalc-cli', () => {
  let core, dir;
  before(async () => {
    core = await loadCore();
    dir = mkdtempSync(join(tmpdir(), 'hobcalc-web-binding-'));
  });
  after(() => rmSync(dir, { recursive: true, force: true }));

  for (const [sep, seed] of [['.', 22], [',', 2022]]) {
    test(`a batch of ${ROWS_PER_SEPARATOR} requests with the separator "${sep}"`, () => {
      const rows = requests(sep, seed);
      const file = join(dir, `requests${seed}.csv`);
      writeFileSync(file, 'gear,variant,teeth,helix,module,feed\n' +
                          rows.map((row) => row.map(csvField).join(',')).join('\n') + '\n');
      const text = parseCsv(runCli(['--batch', file], sep).stdout);
      const raw = parseCsv(runCli(['--batch', file, '--raw'], sep).stdout);
      const head = text[0];
      const col = (name) => head.indexOf(name);
      assert.equal(text.length, rows.length + 1);
      assert.equal(raw.length, rows.length + 1);
      let faults = 0, inputErrors = 0;
      rows.forEach((row, i) => {
        const [gear, variant, teeth, helix, module, feed] = row;
        const out = core.calculate(gear === 'spur' ? 0 : 1, teeth, helix, module, feed, variant, sep,
                                   'ru');
        const line = text[i + 1], rawLine = raw[i + 1];
        const where = `row ${i + 2}: ${JSON.stringify(row)}`;
        const error = line[col('error')];
        if (out.fault === 'none') {
          assert.equal(error, '', where);
          assert.equal(out.text, line[col('los')], where);
          assert.ok(Object.is(out.los, Number(rawLine[col('los')])),
                    `${where}: ${out.los} against ${rawLine[col('los')]}`);
          return;
        }
        assert.notEqual(error, '', `${where}: the binding says ${out.fault}`);
        if (col('error_kind') >= 0) assert.equal(line[col('error_kind')], KINDS[out.fault], where);
        if (out.fault === 'input') {
          ++inputErrors;
          if (col('error_kind') < 0) assert.equal(error, out.message, where);
        } else {
          ++faults;
          assert.equal(error, out.message, where);
          assert.equal(out.report, out.message + '.', where);
        }
      });
      // The file reaches every outcome, not only the easy one.
      assert.ok(faults > 20 && inputErrors > 200, `${faults} faults, ${inputErrors} input errors`);
    });
  }

  test('every variant side by side, the shortest marked, as hobcalc-cli --all', () => {
    const r = generator(7);
    for (let i = 0; i < 60; ++i) {
      const gear = i % 2 ? 'helical' : 'spur';
      const sep = i % 3 ? '.' : ',';
      const texts = [String(r.int(120)), String(r.int(45)), String(1 + r.int(12)),
                     (r.next() < 0.5 ? '-' : '') + String(r.int(5)) + sep + digits(r, 3)];
      if (i % 10 === 0) texts[0] = '0';
      const all = core.variantTable(i % 2, ...texts, sep, 'ru');
      const column = (kind) => all.table.columns.findIndex((c) => c.kind === kind);
      const [losColumn, markColumn] = [column('los'), column('shortest')];
      const args = ['--gear', gear, '--teeth', texts[0], '--helix', texts[1], '--module', texts[2],
                    '--feed', texts[3], '--all', '--format', 'csv'];
      const cli = parseCsv(runCli(args, sep).stdout);
      const cliRaw = parseCsv(runCli([...args, '--raw'], sep).stdout);
      const h = cli[0];
      assert.equal(all.rows.length, cli.length - 1);
      // The marked rows: the one hobcalc-cli marks, and every row that ties with it (the cli
      // may mark the ties too).
      const marked = cli.slice(1).map((line, j) => line[h.indexOf('shortest')] !== '' ? j : -1)
        .filter((j) => j >= 0);
      const least = marked.length ? all.rows[marked[0]].los : null;
      all.rows.forEach((row, j) => {
        const line = cli[j + 1];
        const where = `${JSON.stringify(texts)} variant ${row.variant}`;
        assert.equal(String(row.variant), line[h.indexOf('variant')], where);
        // The table as the desktop shows it: the same text and double of Los, or the fault.
        const cells = all.table.rows[j].cells;
        if (row.ok) {
          assert.equal(row.text, line[h.indexOf('los')], where);
          assert.ok(Object.is(row.los, Number(cliRaw[j + 1][h.indexOf('los')])), where);
          assert.equal(cells[losColumn].text, line[h.indexOf('los')], where);
          assert.ok(Object.is(cells[losColumn].value, row.los), where);
        } else {
          assert.equal(row.text, line[h.indexOf('error')] + '.', where);
          assert.equal(cells[losColumn].text, line[h.indexOf('error')], where);
          assert.equal(cells[losColumn].value, null, where);
        }
        if (marked.includes(j)) assert.ok(row.shortest, where);
        if (row.shortest) assert.ok(row.ok && row.agrees && row.los === least, where);
        assert.equal(all.table.rows[j].shortest, row.shortest, where);
        assert.equal(cells[markColumn].text === '✓', row.shortest, where);
      });
    }
  });

  // The page writes a gear type's texts once in each language and then only each request's
  // figures: together they must be the whole table. The requests reach the greyed rows (their
  // note on every cell), a Los outside the formulas, faulted rows, the shortest, and texts that
  // do not convert.
  test('the texts of a gear type with a request\'s figures are variantTable\'s table', () => {
    const requests = [
      [1, '40', '15', '3', '-10'], [1, '40', '15', '3', '1.5'], [1, '25', '0', '2', '-0'],
      [0, '40', '0', '3', '-10'], [0, '0', '0', '3', '2'], [0, '17', '0', '1', '.5'],
      [1, '64', '45', '6', '3.75'], [0, 'abc', '0', '3', '1'], [1, '40', '15', '3', '1e999'],
    ];
    for (const lang of ['ru', 'en']) {
      for (const sep of ['.', ',']) {
        for (const request of requests) {
          const args = [...request.slice(0, 4), request[4].replace('.', sep), sep, lang];
          const where = JSON.stringify(args);
          const all = core.variantTable(...args);
          const figures = JSON.parse(core.variantFigures(...args));
          for (const key of ['fault', 'message', 'report', 'gear', 'caption']) {
            assert.equal(figures[key], all[key], `${where} ${key}`);
          }
          if (all.fault !== 'none') {
            assert.equal(figures.rows.length, 0, where);
            continue;
          }
          assert.deepEqual(tableModel(core.variantTableTexts(request[0], lang), figures),
                           all.table, where);
        }
      }
    }
  });

  test('the working stroke and main time of every variant, as hobcalc-cli --all with the time options', () => {
    const r = generator(19);
    for (let i = 0; i < 40; ++i) {
      const gear = i % 2 ? 'helical' : 'spur';
      const sep = i % 3 ? '.' : ',';
      const texts = [String(1 + r.int(120)), String(r.int(45)), String(1 + r.int(12)),
                     (r.next() < 0.5 ? '-' : '') + String(r.int(4)) + sep + digits(r, 2)];
      const byHobSpeed = i % 4 === 0;
      const fields = {
        faceWidth: String(r.int(80)) + sep + digits(r, 1), overrun: String(r.int(10)),
        starts: String(1 + r.int(3)), byHobSpeed,
        hobSpeed: String(50 + r.int(400)), cuttingSpeed: String(20 + r.int(100)) + sep + '5',
        hobDiameter: String(40 + r.int(100)),
      };
      const time = core.timeTab(i % 2, ...texts, sep, fields, 1, 'ru');
      const args = ['--gear', gear, '--teeth', texts[0], '--helix', texts[1], '--module', texts[2],
                    '--feed', texts[3], '--all', '--format', 'csv',
                    '--face-width', fields.faceWidth, '--overrun', fields.overrun,
                    '--starts', fields.starts,
                    ...(byHobSpeed ? ['--hob-speed', fields.hobSpeed]
                      : ['--cutting-speed', fields.cuttingSpeed, '--hob-diameter', fields.hobDiameter])];
      const cli = parseCsv(runCli(args, sep).stdout);
      const h = cli[0];
      const where = JSON.stringify({ texts, fields });
      assert.ok(time.ok, where);
      assert.equal(time.rows.length, cli.length - 1, where);
      time.rows.forEach((row, j) => {
        const line = cli[j + 1];
        assert.equal(String(row.variant), line[h.indexOf('variant')], where);
        if (!row.losOk) return;
        assert.equal(row.strokeText, line[h.indexOf('stroke')], where);
        if (row.timeOk) assert.equal(row.timeText, line[h.indexOf('time_min')], where);
        // The time tab's table as the desktop shows it: the variant, Los, L, T_o, ...
        const cells = time.table.rows[j].cells;
        assert.equal(cells[0].text, line[h.indexOf('variant')], where);
        assert.equal(cells[2].text, line[h.indexOf('stroke')], where);
        if (row.timeOk) assert.equal(cells[3].text, line[h.indexOf('time_min')], where);
      });
    }
  });

  // The plot as uPlot takes it: the sampled feeds, then a list per formula pair holding at each
  // feed the core's own Los for that feed (as a single calculation gives it), null where it
  // faults; each pair in the desktop's colour, dashed where its feed direction disagrees with S.
  test('the plot\'s values are the core\'s Los at each sampled feed', () => {
    const cases = [[1, '40', '15', '3', '-1.5'], [0, '0', '0', '4', '2'], [1, '25', '20', '2', '-10']];
    for (const args of cases) {
      const where = JSON.stringify(args);
      const drawn = core.feedPlot(...args, '-4', '4', '.', null, 'en');
      assert.equal(drawn.rangeError, '', where);
      const { data, series } = drawn.plot;
      const feeds = data[0];
      assert.equal(feeds.length, 241, where);
      assert.equal(data.length, series.length + 1, where);
      assert.equal(series[0].colour, '#1f77b4');
      let faults = 0;
      series.forEach((one, k) => {
        const variant = one.name.split('/')[0];
        const agrees = core.calculate(args[0], args[1], args[2], args[3], args[4], variant, '.',
                                      'en').agrees;
        const partner = one.name.split('/')[1];
        const partnerAgrees = core.calculate(args[0], args[1], args[2], args[3], args[4],
                                             partner, '.', 'en').agrees;
        assert.equal(one.apart, !(agrees && partnerAgrees), `${where} ${one.name}`);
        assert.equal(one.label.endsWith('wrong sign of S'), one.apart, `${where} ${one.label}`);
        for (let n = 0; n < feeds.length; n += 8) {
          const out = core.calculate(args[0], args[1], args[2], args[3], String(feeds[n]),
                                     variant, '.', 'en');
          assert.ok(Object.is(out.input.feed, feeds[n]), `${where} feed ${feeds[n]}`);
          if (out.fault === 'none') {
            assert.ok(Object.is(data[k + 1][n], out.los), `${where} ${one.name} at ${feeds[n]}`);
          } else {
            ++faults;
            assert.equal(data[k + 1][n], null, `${where} ${one.name} at ${feeds[n]}`);
          }
        }
      });
      assert.equal(faults > 0, args[1] === '0', where);
    }
  });

  // Every number and every figure of every view, whatever the language: the texts differ only
  // in their words and units.
  test('the same figures in Russian and in English', () => {
    const figures = (text) => text.replace(/ (мм|мин|об\/мин)$/, '');
    const english = (text) => text.replace(/ (mm|min|rpm)$/, '');
    const sameObjects = (ru, en, where) => {
      for (const key of Object.keys(ru)) {
        const a = ru[key], b = en[key];
        if (typeof a === 'number') assert.ok(Object.is(a, b), `${where} ${key}: ${a} ${b}`);
        else if (typeof a === 'boolean') assert.equal(a, b, `${where} ${key}`);
      }
    };
    for (const [sep, seed] of [['.', 5], [',', 55]]) {
      const rows = requests(sep, seed).slice(0, 3000);
      let faults = 0;
      for (const [gear, variant, teeth, helix, module, feed] of rows) {
        const args = [gear === 'spur' ? 0 : 1, teeth, helix, module, feed];
        const where = JSON.stringify(args);
        const ru = core.calculate(...args, variant, sep, 'ru');
        const en = core.calculate(...args, variant, sep, 'en');
        assert.equal(en.fault, ru.fault, where);
        assert.ok(Object.is(en.los, ru.los), where);
        assert.equal(english(en.text), figures(ru.text), where);
        if (ru.fault === 'input') {
          assert.equal(ru.message, 'Ошибка в исходных данных!');
          assert.equal(en.message, 'Some input values are invalid. Check the marked fields.');
        } else {
          assert.equal(en.message, ru.message, where);
          assert.equal(en.report, ru.report, where);
          if (ru.fault !== 'none') ++faults;
        }
        sameObjects(ru.input, en.input, where);

        const allRu = core.allVariants(...args, sep, 'ru');
        const allEn = core.allVariants(...args, sep, 'en');
        assert.equal(allEn.rows.length, allRu.rows.length, where);
        allRu.rows.forEach((row, j) => {
          sameObjects(row, allEn.rows[j], `${where} row ${j}`);
          assert.equal(english(allEn.rows[j].text), figures(row.text), `${where} row ${j}`);
        });
      }
      assert.ok(faults > 10, `${faults} faults`);

      const r = generator(seed);
      for (let i = 0; i < 20; ++i) {
        const args = [i % 2, String(r.int(120)), String(r.int(45)), String(1 + r.int(12)),
                      (r.next() < 0.5 ? '-' : '') + String(r.int(5)) + sep + digits(r, 2)];
        if (i % 7 === 0) args[1] = '0';
        const where = JSON.stringify(args);
        const fields = { faceWidth: String(r.int(60)), overrun: i % 5 ? '5' : 'x', starts: '1',
                         byHobSpeed: i % 3 !== 0, hobSpeed: String(r.int(400)),
                         cuttingSpeed: '60', hobDiameter: String(r.int(100)) };
        const timeRu = core.machiningTime(...args, sep, fields, 'ru');
        const timeEn = core.machiningTime(...args, sep, fields, 'en');
        assert.equal(timeEn.ok, timeRu.ok, where);
        assert.deepEqual(Object.keys(timeEn.fieldErrors), Object.keys(timeRu.fieldErrors), where);
        if (timeRu.ok) assert.equal(english(timeEn.hobSpeedText), figures(timeRu.hobSpeedText));
        timeRu.rows.forEach((row, j) => {
          const other = timeEn.rows[j];
          sameObjects(row, other, `${where} row ${j}`);
          assert.equal(other.minSecText, row.minSecText, where);
          if (row.losOk) assert.equal(english(other.losText), figures(row.losText), where);
          if (row.timeOk) {
            assert.equal(english(other.strokeText), figures(row.strokeText), where);
            assert.equal(english(other.timeText), figures(row.timeText), where);
          }
        });
        for (const time of [null, fields]) {
          const plotRu = core.feedPlot(...args, '-2', '3', sep, time, 'ru').plot;
          const plotEn = core.feedPlot(...args, '-2', '3', sep, time, 'en').plot;
          assert.equal(Boolean(plotEn), Boolean(plotRu), where);
          if (!plotRu) continue;
          assert.equal(plotEn.data.length, plotRu.data.length, where);
          plotRu.data.forEach((values, k) => {
            assert.equal(plotEn.data[k].length, values.length, where);
            values.forEach((v, n) => assert.ok(Object.is(plotEn.data[k][n], v), where));
          });
          plotRu.series.forEach((series, k) => {
            const other = plotEn.series[k];
            assert.deepEqual([other.name, other.colour, other.apart], [series.name, series.colour,
                                                                        series.apart], where);
            assert.ok(Object.is(other.atFeed, series.atFeed), where);
          });
        }
      }
    }
  });
  // The set-up sheet's document as the binding hands it on: the time tab's figures in its
  // table, where the time fields are usable, and dashes where they are not; the same figures,
  // marks, spans and sketch in either language, and no Cyrillic character in English.
  test('the set-up sheet: the time tab\'s figures, the same in Russian and in English', () => {
    const CYRILLIC = /[\u0400-\u052F\u1C80-\u1C8F\u2DE0-\u2DFF\uA640-\uA69F]/;
    const numbers = (text) => text.match(/\d[\d.,]*(?:E[-+]?\d+)?/g);
    const strings = (value) => (typeof value === 'string' ? [value]
      : value && typeof value === 'object' ? Object.values(value).flatMap(strings) : []);
    const part = { designation: 'SH-1', name: 'Gear', material: '40Kh', machine: '5K324' };
    const date = { year: 2026, month: 12, day: 20 };
    const r = generator(27);
    let timed = 0, losFaults = 0;
    for (let i = 0; i < 40; ++i) {
      const sep = i % 3 ? '.' : ',';
      const gear = i % 2;
      const variant = String(r.pick(gear ? HELICAL : SPUR));
      const texts = { gear, teeth: String(i % 8 ? r.int(120) : 0), helix: String(r.int(45)),
                      module: String(1 + r.int(12)), variant,
                      feed: (r.next() < 0.5 ? '-' : '') + String(r.int(4)) + sep + digits(r, 2) };
      const fields = { faceWidth: String(r.int(60)), overrun: i % 5 ? '5' : 'x', starts: '1',
                       byHobSpeed: i % 3 !== 0, hobSpeed: String(1 + r.int(400)),
                       cuttingSpeed: '60', hobDiameter: String(40 + r.int(100)) };
      const where = JSON.stringify({ texts, fields });
      const ru = core.setupSheet(texts, sep, fields, part, date, 'ru');
      const en = core.setupSheet(texts, sep, fields, part, date, 'en');
      const args = [gear, texts.teeth, texts.helix, texts.module, texts.feed, sep];
      const time = core.machiningTime(...args, fields, 'ru');
      const all = core.allVariants(...args, 'ru');
      // The shortest time is marked, and without one the least Los, as the all-variants table.
      const byTime = time.ok && time.rows.some((row) => row.shortest);
      assert.ok(ru.calculated && en.calculated, where);
      assert.equal(ru.variant, Number(variant), where);
      assert.deepEqual(en.sketch && { ...en.sketch, cutFrom: 0, cutTo: 0 },
                       ru.sketch && { ...ru.sketch, cutFrom: 0, cutTo: 0 }, where);
      assert.equal(Boolean(ru.sketch), gear === 1, where);
      assert.equal(en.warnings.length, ru.warnings.length, where);
      assert.equal(ru.timeErrors.length, time.ok ? 0 : Object.keys(time.fieldErrors).length, where);
      assert.equal(ru.table.rows.length, time.ok ? time.rows.length : ru.table.rows.length, where);
      for (const key of ['gear', 'results']) {
        ru[key].fields.forEach((field, k) => {
          const other = en[key].fields[k];
          assert.equal(other.kind, field.kind, `${where} ${key} ${k}`);
          if (field.kind === 'figure') assert.deepEqual(numbers(other.value), numbers(field.value));
        });
      }
      ru.table.rows.forEach((row, j) => {
        const other = en.table.rows[j];
        const at = `${where} variant ${row.variant}`;
        assert.deepEqual([other.variant, other.shortest, other.disagrees],
                         [row.variant, row.shortest, row.disagrees], at);
        assert.deepEqual(other.cells.map((c) => [c.kind, c.span]),
                         row.cells.map((c) => [c.kind, c.span]), at);
        row.cells.forEach((c, k) => {
          if (c.kind === 'figure') assert.deepEqual(numbers(other.cells[k].text), numbers(c.text), at);
        });
        assert.equal(row.shortest, byTime ? time.rows[j].shortest : all.rows[j].shortest, at);
        const [, los, ...rest] = row.cells;
        if (los.kind === 'fault') {
          ++losFaults;
          assert.deepEqual(rest.map((c) => [c.text, c.span]), [[los.text, 3], ['', 1]], at);
        } else if (time.ok) {
          ++timed;
          const t = time.rows[j];
          assert.equal(t.variant, row.variant, at);
          assert.equal(los.text, t.losText, at);
          if (t.timeOk) {
            assert.deepEqual(rest.slice(0, 3).map((c) => c.text),
                             [t.strokeText, t.timeText, t.minSecText], at);
          } else {
            assert.equal(rest[1].kind, 'fault', at);
            if (t.timeText) assert.equal(rest[1].text, t.timeText, at);
          }
        } else {
          assert.deepEqual(rest.slice(0, 2).map((c) => [c.text, c.kind]),
                           [['—', 'missing'], ['—', 'missing']], at);
        }
      });
      for (const text of strings(en)) assert.doesNotMatch(text, CYRILLIC, `${where}: ${text}`);
    }
    assert.ok(timed > 100 && losFaults > 5, `${timed} timed rows, ${losFaults} faults of Los`);
  });
});
