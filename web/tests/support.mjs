// What the node tests share: the core built for the page, and hobcalc-cli run with either
// decimal separator (the comma through a ru_RU locale built into a scratch folder).
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';

const require = createRequire(import.meta.url);

export function need(name) {
  const value = process.env[name];
  if (!value) throw new Error(`${name} is not set (scripts/test.sh sets it)`);
  return value;
}

// HOBCALC_CORE: the folder with hobcalc_core.js and hobcalc_core.wasm.
export async function loadCore() {
  const dir = resolve(need('HOBCALC_CORE'));
  const create = require(join(dir, 'hobcalc_core.js'));
  return create({ wasmBinary: readFileSync(join(dir, 'hobcalc_core.wasm')) });
}

let localeDir = null;
function commaLocale() {
  if (!localeDir) {
    localeDir = mkdtempSync(join(tmpdir(), 'hobcalc-web-locale-'));
    execFileSync('localedef', ['-i', 'ru_RU', '-f', 'UTF-8', join(localeDir, 'ru_RU.UTF-8')],
                 { stdio: 'ignore' });
    process.on('exit', () => rmSync(localeDir, { recursive: true, force: true }));
  }
  return localeDir;
}

// Runs hobcalc-cli (HOBCALC_CLI) with the separator sep; returns its exit status and output.
export function runCli(args, sep, input) {
  const env = { ...process.env, LC_ALL: '', LANG: '', LC_NUMERIC: 'C' };
  if (sep === ',') Object.assign(env, { LC_NUMERIC: 'ru_RU.UTF-8', LOCPATH: commaLocale() });
  try {
    const stdout = execFileSync(need('HOBCALC_CLI'), args, {
      env, input, encoding: 'utf8', maxBuffer: 1 << 28, stdio: ['pipe', 'pipe', 'pipe'],
    });
    return { status: 0, stdout, stderr: '' };
  } catch (error) {
    if (typeof error.status !== 'number') throw error;
    return { status: error.status, stdout: error.stdout, stderr: error.stderr };
  }
}

// RFC 4180 rows of a CSV text.
export function parseCsv(text) {
  const rows = [];
  let row = [], field = '', quoted = false;
  for (let i = 0; i < text.length; ++i) {
    const c = text[i];
    if (quoted) {
      if (c === '"' && text[i + 1] === '"') { field += '"'; ++i; }
      else if (c === '"') quoted = false;
      else field += c;
    } else if (c === '"') quoted = true;
    else if (c === ',') { row.push(field); field = ''; }
    else if (c === '\n' || c === '\r') {
      if (c === '\r' && text[i + 1] === '\n') ++i;
      row.push(field); rows.push(row); row = []; field = '';
    } else field += c;
  }
  if (field !== '' || row.length) { row.push(field); rows.push(row); }
  return rows;
}

export const csvField = (text) => '"' + text.replace(/"/g, '""') + '"';
