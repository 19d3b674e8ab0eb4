// The library's interchange file through the page's binding, against hobcalc-cli: a file the
// command line exported imports into the page unchanged and, written back by the page, into the
// command line's library again; a file the command line refuses the page refuses with the same
// message, and keeps what it held; a second file updates what the page holds by key; the list's
// rows; a part's texts for the form under either spelling of the roughing cut's columns.
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';

import { loadCore, runCli } from './support.mjs';

const LIMIT = 32767;

const stamp = { changed_by: 'anna', changed_at: '2026-03-01T10:00:00Z' };
const signature = (by = '') => ({ prepared_by: by, prepared_on: '', checked_by: '', checked_on: '',
                                  approved_by: '', approved_on: '' });

// Two machines, a hob and three parts: the worked case of m = 2,5 with its whole operation
// under the batch's column names and its Tpc, a spur part under the operation's own column
// names, and a part whose texts hold quotes, semicolons and the longest text allowed.
function fixture() {
  return {
    format: 'hobcalc-library',
    version: 1,
    machines: [
      { name: '5К324', largest_module: '8', largest_blank_diameter: '500', axial_stroke: '350',
        helix_swivel: '45', hob_speed_min: '50', hob_speed_max: '400',
        speed_steps: '50 63 80 100 125 160', feed_steps: '', rapid_rate: '2000', ...stamp },
      { name: 'ЕЗ-40', ...stamp },
    ],
    hobs: [
      { designation: '2510-4187', outside_diameter: '80', starts: '1', hand: 'right',
        usable_length: '100', gashes: '12', axial_pitch: '7,86', tool_life: '4',
        sharpenings: '15', price: '60000', sharpening_cost: '3000', ...stamp },
    ],
    parts: [
      { designation: 'Ш-29', name: 'Колесо зубчатое', material: '40Х', machine: '5К324',
        blank_diameter: '126,5',
        inputs: { gear: 'helical', variant: '1', teeth: '40', helix: "15°30'", module: '2,5',
                  feed: '-2', face_width: '30', overrun: '5', starts: '1', cutting_speed: '60',
                  hob_diameter: '80', finishing_feed: '-1', finishing_cutting_speed: '80',
                  blanks: '2', spacer: '5' },
        piece_time: 10.530975453274044, signature: signature('Иванов'), ...stamp },
      { designation: 'g-7', name: 'Gear', material: 'Steel 45', machine: 'ЕЗ-40',
        inputs: { gear: 'spur', variant: '33', teeth: '17', helix: '0', module: '1.25',
                  feed: '0.5', roughing_overrun: '3', roughing_hob_speed: '200',
                  roughing_cutting_speed: '', finishing_feed: '' },
        piece_time: null, signature: signature(), ...stamp },
      { designation: 'Q "1"; 2', name: 'ё'.repeat(LIMIT), material: "a;b'c", machine: '',
        inputs: { gear: 'helical', variant: '5', teeth: '25', helix: '8:06:34', module: '3',
                  feed: '1' },
        piece_time: null, signature: signature(), ...stamp },
    ],
  };
}

// Each record without who changed it and when: an import stamps its own.
function unstamped(text) {
  const document = JSON.parse(text);
  for (const list of ['machines', 'hobs', 'parts']) {
    for (const record of document[list]) {
      delete record.changed_by;
      delete record.changed_at;
    }
  }
  return document;
}

describe('the interchange file through the binding', () => {
  let core, scratch;
  const file = (name, content) => {
    const path = join(scratch, name);
    writeFileSync(path, content);
    return path;
  };
  const cli = (...args) => runCli(['--lang', 'en', ...args], '.');
  // A library of the command line holding the fixture, and the file it exports.
  const exported = (library) => {
    assert.equal(cli('--library', library, '--import', file('fixture.json',
                                                              JSON.stringify(fixture()))).status, 0);
    const path = join(scratch, `${library.split('/').pop()}.json`);
    assert.equal(cli('--library', library, '--export', path).status, 0);
    return readFileSync(path);
  };

  before(async () => {
    core = await loadCore();
    scratch = mkdtempSync(join(tmpdir(), 'hobcalc-web-library-'));
  });
  after(() => rmSync(scratch, { recursive: true, force: true }));

  test('a file hobcalc-cli exported imports unchanged, and the page\'s file imports back', () => {
    const first = exported(join(scratch, 'first.sqlite'));
    const imported = core.importLibrary('', new Uint8Array(first), 'first.json', 'en');
    assert.equal(imported.ok, true, imported.message);
    assert.equal(imported.summary, 'imported: 3 parts, 1 hobs, 2 machines');
    assert.equal(imported.document, first.toString('utf8'));

    const again = join(scratch, 'again.sqlite');
    assert.equal(cli('--library', again, '--import', file('page.json', imported.document)).status,
                 0);
    const path = join(scratch, 'again.json');
    assert.equal(cli('--library', again, '--export', path).status, 0);
    assert.deepEqual(unstamped(readFileSync(path, 'utf8')), unstamped(imported.document));
    const long = unstamped(imported.document).parts.find((p) => p.designation === 'Q "1"; 2');
    assert.equal(long.name, 'ё'.repeat(LIMIT));
    assert.equal(long.material, "a;b'c");

    // The page's list is the command line's (in its order, the designations' bytes), the gear
    // in the page's words and Tpc as stored.
    const listed = JSON.parse(cli('--library', again, '--list', '--format', 'json').stdout).parts;
    const list = core.partList(imported.document, ',', 'ru');
    assert.deepEqual(list.rows.map((row) => [...row.slice(0, 4), ...row.slice(5, 9)]),
                     listed.map((p) => [p.designation, p.name, p.material, p.machine, p.teeth,
                                        p.module, p.helix, p.variant]));
    assert.deepEqual(list.rows.map((row) => [row[4], row[9]]),
                     [['Косозубое колесо', ''], ['Прямозубое колесо', ''],
                      ['Косозубое колесо', '10,5310']]);
    assert.deepEqual(core.partList(imported.document, '.', 'en').rows.map((row) => [row[4], row[9]]),
                     [['Helical gear', ''], ['Spur gear', ''], ['Helical gear', '10.5310']]);
    assert.deepEqual(list.columns, ['Обозначение', 'Наименование', 'Материал', 'Станок', 'Колесо',
                                    'z', 'm, мм', 'β1', 'Вариант', 'Tшт-к, мин']);
  });

  test('a file hobcalc-cli refuses is refused in the same words, and nothing of it is taken', () => {
    const library = join(scratch, 'refusing.sqlite');
    const held = exported(library).toString('utf8');
    const over = 'ж'.repeat(LIMIT + 1);
    const cases = [
      // what is changed in the fixture, the message's language, the message
      [(d) => { d.parts[1].name = over; }, 'en',
       'part row 2: the field name is longer than 32767 characters'],
      [(d) => { d.parts[2].inputs.feed = over; }, 'en',
       'part row 3: the field inputs.feed is longer than 32767 characters'],
      [(d) => { d.machines[1].feed_steps = over; }, 'ru',
       'станок, строка 2: поле feed_steps длиннее 32767 символов'],
      [(d) => { d.hobs[0].changed_by = over; }, 'en',
       'hob row 1: the field changed_by is longer than 32767 characters'],
      [(d) => { d.parts[2].designation = ''; }, 'en', 'part row 3: the field designation is empty'],
      [(d) => { d.version = 2; }, 'en',
       'the interchange file cannot be read: version: 2 is newer than 1'],
      [(d) => { d.parts[0].inputs.teeth = 40; }, 'en',
       'the interchange file cannot be read (part row 1, field inputs.teeth): not a string'],
      [(d) => { d.format = 'another'; }, 'ru',
       'файл обмена не прочитан: format: not a hobcalc library'],
    ];
    for (const [change, lang, message] of cases) {
      const document = fixture();
      document.parts[0].name = 'Changed';  // what an import that was taken would show
      change(document);
      const path = file('refused.json', JSON.stringify(document));
      const refused = runCli(['--lang', lang, '--library', library, '--import', path], '.');
      assert.equal(refused.status, 1, message);
      assert.equal(refused.stderr, `hobcalc-cli: ${message}\n`);
      const page = core.importLibrary(held, new Uint8Array(readFileSync(path)), 'refused.json',
                                      lang);
      assert.deepEqual([page.ok, page.message, page.document],
                       [false, `refused.json: ${message}`, undefined]);
    }
    // The command line's library is as it was, and so is the page's: nothing was taken.
    const path = join(scratch, 'refusing.json');
    assert.equal(cli('--library', library, '--export', path).status, 0);
    assert.deepEqual(unstamped(readFileSync(path, 'utf8')), unstamped(held));
  });

  test('a second file updates the parts, hobs and machines it names and adds the others', () => {
    const first = core.importLibrary('', JSON.stringify(fixture()), 'first.json', 'en');
    const second = {
      format: 'hobcalc-library', version: 1,
      machines: [{ name: 'ЕЗ-40', rapid_rate: '1500' }, { name: '5А326' }],
      parts: [{ designation: 'g-7', name: 'Gear, changed' }, { designation: 'N-1', name: 'New' }],
    };
    const merged = core.importLibrary(first.document, JSON.stringify(second), 'second.json', 'en');
    assert.equal(merged.summary, 'imported: 2 parts, 0 hobs, 2 machines');
    const document = JSON.parse(merged.document);
    assert.deepEqual(document.parts.map((p) => [p.designation, p.name.slice(0, 13)]),
                     [['Ш-29', 'Колесо зубчат'], ['g-7', 'Gear, changed'],
                      ['Q "1"; 2', 'ёёёёёёёёёёёёё'], ['N-1', 'New']]);
    assert.deepEqual(document.parts[1].inputs, {});  // the record as the file had it, whole
    assert.deepEqual(document.machines.map((m) => [m.name, m.rapid_rate]),
                     [['5К324', '2000'], ['ЕЗ-40', '1500'], ['5А326', '']]);
    assert.equal(document.hobs.length, 1);
  });

  test('a part\'s texts for the form, the roughing cut under either spelling of its columns', () => {
    const { document } = core.importLibrary('', JSON.stringify(fixture()), 'parts.json', 'en');
    const worked = core.partForm(document, 0);
    assert.deepEqual(
      [worked.gear, worked.teeth, worked.helix, worked.module, worked.feed, worked.variant,
       worked.point],
      [1, '40', "15°30'", '2,5', '-2', '1', ',']);
    // The batch's columns of one cut's time are the roughing cut's, as on the command line.
    assert.deepEqual(worked.fields, {
      faceWidth: '30', starts: '1', hobDiameter: '80', blanks: '2', spacer: '5',
      roughingOverrun: '5', roughingCuttingSpeed: '60', finishingFeed: '-1',
      finishingCuttingSpeed: '80',
    });
    assert.deepEqual([worked.roughingSpeed, worked.finishingSpeed, worked.finishing],
                     ['cutting', 'cutting', true]);
    assert.deepEqual(worked.part, { designation: 'Ш-29', name: 'Колесо зубчатое', material: '40Х',
                                    machine: '5К324' });
    assert.deepEqual(worked.signatures.map((s) => s.name), ['Иванов', '', '']);
    // The operation's own column names; n₀ before v, as the windows take a part's Tpc.
    const spur = core.partForm(document, 1);
    assert.deepEqual([spur.gear, spur.point, spur.roughingSpeed, spur.finishingSpeed,
                      spur.finishing],
                     [0, '.', 'hob', '', false]);
    assert.deepEqual(spur.fields, { roughingOverrun: '3', roughingHobSpeed: '200',
                                    roughingCuttingSpeed: '', finishingFeed: '' });
    assert.equal(core.partForm(document, 2).point, '');
    assert.equal(core.partForm(document, 3), null);
  });
});
