// The whole operation through the page's binding: a whole-number case worked by hand end to end
// (texts in, the figures to the digits shown out), a refused field's message under its key,
// the notes of what was not given or left out, the finishing switch, the set-up sheet's blocks,
// English without Cyrillic, and the worked case of m = 2,5 and β1 = 15°30' once the core
// accepts them.
import assert from 'node:assert/strict';
import { before, describe, test } from 'node:test';

import { loadCore } from './support.mjs';

// Spur, z = 40, m = 2: variant 11 roughing at S = 1 and n₀ = 100 (Los = (−14/40 + 3,86)·2 =
// 7,02), variant 33 finishing at S = 0,5 and n₀ = 200 (Los = (0,0014·40 + 3,23)·2 = 6,572);
// k = 2, p = 3 blanks of b = 20 with c = 4, Lп = 3 for both, h = 2,25·2 at Sᵣ = 0,1.
const GEAR = { gear: 0, teeth: '40', helix: '0', module: '2', sep: ',' };
const FIELDS = {
  faceWidth: '20', starts: '2', blanks: '3', spacer: '4',
  roughingVariant: '11', roughingFeed: '1', roughingOverrun: '3', roughingHobSpeed: '100',
  roughingApproach: '100', roughingReturn: '50',
  finishingVariant: '33', finishingFeed: '0,5', finishingHobSpeed: '200',
  finishingApproach: '30', finishingReturn: '20',
  radialFeed: '0,1', rapidRate: '1000',
  handlingTime: '1', servicingAllowance: '5', restAllowance: '5', setupTime: '60', batchSize: '50',
  hobGashes: '10', shiftLength: '90', axialPitch: '6', toolLife: '2', sharpenings: '10',
  hobPrice: '30000', sharpeningCost: '1500', machineRate: '1200',
};

// Each line of the result by section, "label: value".
function lines(result) {
  return Object.fromEntries(result.sections.map((s) => [s.key, s.lines.map((l) => l.value)]));
}

describe('the operation through the binding', () => {
  let core;
  const ask = (change = {}, lang = 'ru') => core.operation({
    ...GEAR, lang, finishing: true, roughingByHobSpeed: true, finishingByHobSpeed: true,
    currency: '', hob: '', ...change, fields: { ...FIELDS, ...(change.fields || {}) },
  });
  before(async () => { core = await loadCore(); });

  test('a whole-number case worked by hand, from the texts to the figures shown', () => {
    const result = ask();
    assert.equal(result.fault, 'none');
    assert.ok(result.ok);
    assert.deepEqual(result.notes, []);
    // (z·L)/((n₀·k)·|S|): 40·78,02/(100·2·1) and 40·77,572/(200·2·0,5); rapids (a + r)/R;
    // Tᵣ = 40·4,5/(100·2·0,1); Tₒ = (15,604 + 15,5144 + 9)/3; Tв = 1 + 0,2/3;
    // Tшт = Tоп·1,1; Tшт-к = Tшт + 60/50; q = 2·1000·10·90/(40·20·6) = 375;
    // hob (30000 + 10·1500)/(11·375); machine Tшт-к·1200/60.
    assert.deepEqual(lines(result), {
      roughing: ['11', '1 мм/об', '7,02 мм', '100 об/мин (100,0000)', '78,02 мм', '15,6040 мин',
                 '0,1500 мин'],
      finishing: ['33', '0,5 мм/об', '6,572 мм', '200 об/мин (200,0000)', '77,572 мм',
                  '15,5144 мин', '0,0500 мин'],
      plunge: ['4,5 мм (по умолчанию 2,25·m)', '9,0000 мин'],
      rapids: ['0,2000 мин'],
      pieceTime: ['13,3728 мин', '1,0667 мин', '14,4395 мин', '15,8834 мин', '17,0834 мин'],
      cost: ['375 (375,000)', '0,2400 мм', '0,7200 мм', '10,91 руб.', '341,67 руб.',
             '352,58 руб.'],
    });
    assert.deepEqual(result.sections.map((s) => s.title),
                     ['Черновой проход', 'Чистовой проход', 'Радиальное врезание',
                      'Быстрые перемещения', 'Штучное время',
                      'Стойкость фрезы и стоимость операции']);
    // The same figures in English (the default's own 2,25 is written in each language's way),
    // and the currency as typed.
    const english = ask({ currency: 'EUR' }, 'en');
    const figures = (r) => Object.values(lines(r)).flat()
      .map((value) => value.replace(/ \(.*·m\)$/, '').match(/-?\d[\d,]*/g));
    assert.deepEqual(figures(english), figures(result));
    assert.equal(lines(english).cost[5], '352,58 EUR');
  });

  test('a refused field has its message under its key, and nothing is worked out', () => {
    const cases = [
      // field, text, its message, with the other fields of the case
      ['blanks', '0', 'Заготовок в пакете p: '],
      ['finishingFeed', 'x', 'Подача S (чистовой проход): не число (дробная часть — через «,»)'],
      ['hobGashes', '2,5', 'Число стружечных канавок фрезы i₀: '],
      ['finishingVariant', '9', 'Номер варианта обработки (чистовой проход): '],
      ['spacer', '-1', 'Ширина прокладки c: '],
    ];
    for (const [key, text, message] of cases) {
      const result = ask({ fields: { [key]: text } });
      assert.equal(result.ok, false, key);
      assert.deepEqual(Object.keys(result.fieldErrors), [key]);
      assert.ok(result.fieldErrors[key].startsWith(message), result.fieldErrors[key]);
      assert.deepEqual(result.errors, [result.fieldErrors[key]]);
      assert.equal(result.sections, undefined, key);
    }
    // v and dₐ₀ that give no usable n₀ are refused on v.
    const speed = ask({ roughingByHobSpeed: false,
                        fields: { roughingCuttingSpeed: '1e308', hobDiameter: '1e-308' } });
    assert.deepEqual(Object.keys(speed.fieldErrors), ['roughingCuttingSpeed']);
    // A finishing cut that is off reads none of its fields.
    assert.ok(ask({ finishing: false, fields: { finishingFeed: 'x' } }).ok);
  });

  test('empty fields leave their figures out and the notes say so', () => {
    const result = ask({ fields: { radialFeed: '', handlingTime: ' ', machineRate: '' } });
    assert.ok(result.ok);
    assert.deepEqual(result.notes, [
      'Не задано: Радиальная подача Sᵣ, Установка и снятие детали, Стоимость станко-часа',
      'Не учтено: радиальное врезание, установка и снятие детали, стоимость станочного времени',
    ]);
    const shown = lines(result);
    assert.equal(shown.plunge[1], '—');
    // Tₒ without the plunge, Tв without the handling, the cost without the machine.
    assert.equal(shown.pieceTime[0], '10,3728 мин');
    assert.equal(shown.pieceTime[1], '0,0667 мин');
    assert.deepEqual(shown.cost.slice(3), ['10,91 руб.', '—', '10,91 руб.']);
  });

  test('the finishing switch: one cut, the variant and overtravel of the roughing cut', () => {
    const one = ask({ finishing: false });
    assert.deepEqual(one.sections.map((s) => s.key),
                     ['roughing', 'plunge', 'rapids', 'pieceTime', 'cost']);
    assert.equal(one.sheet.cuts.length, 1);
    assert.equal(lines(one).pieceTime[0], '8,2013 мин');  // (15,604 + 9)/3
    // A finishing cut without its variant and overtravel takes the roughing cut's: variant 11
    // at S = 0,5 over 78,02 mm.
    const two = ask({ fields: { finishingVariant: '', finishingOverrun: '' } });
    assert.deepEqual(lines(two).finishing.slice(0, 5),
                     ['11', '0,5 мм/об', '7,02 мм', '200 об/мин (200,0000)', '78,02 мм']);
  });

  test("the sheet's blocks: the cuts, the figures, the hob and the signatures", () => {
    const result = ask({ roughingByHobSpeed: false, hob: 'ЧФ 2510-4181',
                         fields: { hobDiameter: '80', roughingCuttingSpeed: '25,1327412287' } });
    const sheet = result.sheet;
    assert.equal(sheet.heading, 'Операция зубофрезерования');
    assert.deepEqual(sheet.columns, ['Проход', 'Вариант', 'S', 'Los', 'n₀', 'v', 'L', 'Tₒ']);
    assert.deepEqual(sheet.cuts.map((row) => row.map((c) => c.text)), [
      ['Черновой проход', '11', '1 мм/об', '7,02 мм', '100 об/мин (100,0000)', '25,1327412287 м/мин',
       '78,02 мм', '15,6040 мин'],
      ['Чистовой проход', '33', '0,5 мм/об', '6,572 мм', '200 об/мин (200,0000)', '—', '77,572 мм',
       '15,5144 мин'],
    ]);
    // The figures of the sections after the cuts, as the results show them, then the hob.
    const after = result.sections.filter((s) => !['roughing', 'finishing'].includes(s.key))
      .flatMap((s) => s.lines);
    assert.deepEqual(sheet.fields.slice(0, -1), after);
    assert.deepEqual(sheet.fields.at(-1),
                     { label: 'Обозначение фрезы', value: 'ЧФ 2510-4181', kind: 'text' });
    const signatures = core.signatureBlock([{ name: 'Иванов', date: '05.01.2027' }, null,
                                            { name: 'Петров', date: '' }], 'ru');
    assert.deepEqual(signatures, {
      columns: ['', 'Фамилия', 'Подпись', 'Дата'],
      rows: [{ role: 'Разработал', name: 'Иванов', date: '05.01.2027' },
             { role: 'Проверил', name: '', date: '' },
             { role: 'Утвердил', name: 'Петров', date: '' }],
    });
    assert.deepEqual(core.signatureBlock([], 'en').rows.map((r) => r.role),
                     ['Prepared', 'Checked', 'Approved']);
  });

  test('the English form, results, messages, notes and sheet hold no Cyrillic', () => {
    const cyrillic = /[\u0400-\u052F\u1C80-\u1C8F\u2DE0-\u2DFF\uA640-\uA69F]/;
    const states = {
      form: core.operationForm('en', ''),
      results: ask({}, 'en'),
      refused: ask({ fields: { blanks: '0', finishingFeed: 'x' } }, 'en'),
      notes: ask({ fields: { radialFeed: '', machineRate: '', toolLife: '' },
                   roughingByHobSpeed: false }, 'en'),
      signatures: core.signatureBlock([], 'en'),
    };
    for (const [state, value] of Object.entries(states)) {
      const text = JSON.stringify(value);
      assert.ok(!cyrillic.test(text), `${state}: ${text.match(cyrillic)}`);
    }
    // Every section of the form, every field once, a unit where it has one.
    const form = states.form;
    assert.deepEqual(form.map((s) => s.key),
                     ['hob', 'roughing', 'finishing', 'plunge', 'rapids', 'pieceTime', 'cost']);
    assert.equal(new Set(form.flatMap((s) => s.fields.map((f) => f.key))).size, 35);
    const unit = (key) => form.flatMap((s) => s.fields).find((f) => f.key === key).unit;
    assert.equal(unit('machineRate'), 'RUB/h');
    assert.equal(core.operationForm('ru', 'EUR').flatMap((s) => s.fields)
      .find((f) => f.key === 'machineRate').unit, 'EUR/ч');
  });

  // The worked case of the README: m = 2,5 and β1 = 15°30' as a drawing gives them.
  test('the worked case of m = 2,5 and β1 = 15°30\'', () => {
    const gear = { gear: 1, teeth: '40', helix: "15°30'", module: '2,5', sep: ',' };
    const main = core.calculate(1, '40', "15°30'", '2,5', '-2', '1', ',', 'ru');
    assert.notEqual(main.fault, 'input');
    const result = core.operation({
      ...gear, lang: 'ru', finishing: true, roughingByHobSpeed: false, finishingByHobSpeed: false,
      currency: '', hob: '',
      fields: {
        faceWidth: '30', starts: '1', hobDiameter: '80', blanks: '2', spacer: '5',
        roughingVariant: '1', roughingFeed: '-2', roughingOverrun: '5',
        roughingCuttingSpeed: '60', roughingApproach: '20', roughingReturn: '20',
        finishingFeed: '-1', finishingCuttingSpeed: '80', finishingApproach: '20',
        finishingReturn: '20', radialFeed: '0,5', rapidRate: '2000', handlingTime: '0,5',
        servicingAllowance: '4', restAllowance: '4', setupTime: '30', batchSize: '100',
        hobGashes: '12', shiftLength: '100', axialPitch: '7,86', toolLife: '4',
        sharpenings: '15', hobPrice: '60000', sharpeningCost: '3000', machineRate: '1800',
      },
    });
    assert.ok(result.ok);
    assert.deepEqual(lines(result), {
      roughing: ['1', '-2 мм/об', '5,9055 мм', '239 об/мин (238,7324)', '75,9055 мм',
                 '6,3590 мин', '0,0200 мин'],
      finishing: ['1', '-1 мм/об', '6,88975 мм', '318 об/мин (318,3099)', '76,88975 мм',
                  '9,6623 мин', '0,0200 мин'],
      plunge: ['5,625 мм (по умолчанию 2,25·m)', '1,8850 мин'],
      rapids: ['0,0400 мин'],
      pieceTime: ['8,9531 мин', '0,5200 мин', '9,4731 мин', '10,2310 мин', '10,5310 мин'],
      cost: ['490 (490,397)', '0,2041 мм', '0,4082 мм', '13,39 руб.', '315,93 руб.',
             '329,32 руб.'],
    });
  });
});
