// The page's texts: what the binding hands the page in each language against what the page's
// markup and scripts ask for, the page's own sources free of Russian, and the language the
// browser's languages choose.
import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { before, describe, test } from 'node:test';

import { browserLanguage } from '../src/texts.js';
import { loadCore } from './support.mjs';

const web = resolve(dirname(fileURLToPath(import.meta.url)), '..');
const CYRILLIC = /[\u0400-\u052F\u1C80-\u1C8F\u2DE0-\u2DFF\uA640-\uA69F]/;

function files(folder) {
  return readdirSync(join(web, folder)).map((name) => join(web, folder, name));
}

// The names the page asks for: its markup's data attributes, its scripts' text('Name') and the
// names they keep in strings to ask for later, and the build's start texts.
function namesAsked() {
  const names = new Set();
  const html = readFileSync(join(web, 'src/index.html'), 'utf8');
  for (const m of html.matchAll(/data-(?:text|title|aria-label|alt)="(\w+)"/g)) names.add(m[1]);
  for (const path of [...files('src'), join(web, 'tools/bundle.mjs')]) {
    if (!path.endsWith('.js') && !path.endsWith('.mjs')) continue;
    const script = readFileSync(path, 'utf8');
    for (const m of script.matchAll(/\btext\('(\w+)'/g)) names.add(m[1]);
    for (const m of script.matchAll(/'(Page\w+)'/g)) names.add(m[1]);
  }
  return names;
}

describe('the page\'s texts', () => {
  let core;
  before(async () => { core = await loadCore(); });

  test('every name the page asks for in both languages, and no text it never asks for', () => {
    const asked = namesAsked();
    const ru = core.texts('ru');
    const en = core.texts('en');
    assert.deepEqual(Object.keys(en), Object.keys(ru));
    for (const name of asked) {
      assert.equal(typeof ru[name], 'string', `no Russian text "${name}"`);
      assert.notEqual(en[name], '', name);
    }
    for (const name of Object.keys(ru)) assert.ok(asked.has(name), `"${name}" is never asked for`);
    for (const [name, value] of Object.entries(en)) {
      assert.doesNotMatch(value, CYRILLIC, name);
      assert.doesNotMatch(value, /&/, `${name} keeps an access key's mark`);
    }
    // An unknown code is Russian, as a browser of neither language gets.
    assert.deepEqual(core.texts('de'), ru);
  });

  test('the page\'s own sources hold no Cyrillic character', () => {
    for (const path of [...files('src'), ...files('binding'), ...files('tools')]) {
      const lines = readFileSync(path, 'utf8').split('\n');
      lines.forEach((line, i) => {
        assert.doesNotMatch(line, CYRILLIC, `${path}:${i + 1}`);
      });
    }
  });

  test('the first Russian or English of the browser\'s languages, else Russian', () => {
    const cases = [
      [['ru-RU', 'en-US'], 'ru'], [['en-GB', 'ru'], 'en'], [['de-DE', 'en-US', 'ru'], 'en'],
      [['uk-UA', 'ru-UA'], 'ru'], [['EN'], 'en'], [['en_US'], 'en'], [['fr-FR', 'de'], 'ru'],
      [['rue', 'eng'], 'ru'], [[], 'ru'], [null, 'ru'],
    ];
    for (const [languages, expected] of cases) {
      assert.equal(browserLanguage(languages), expected, JSON.stringify(languages));
    }
  });
});
