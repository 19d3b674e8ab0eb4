// Writes the one self-contained page: the scripts bundled by esbuild, the styles, the core's
// WebAssembly (gzip-compressed, a third of its size; web/src/core.js inflates it) and the two
// scheme charts in each language embedded, and a Content-Security-Policy that admits
// exactly the page's own script and style (by their hashes) and no request of any kind. The
// texts the page shows before the core has started (and when it cannot start) are taken from
// the same core here, in both languages.
//
//   node tools/bundle.mjs --core hobcalc_core.js --wasm hobcalc_core.wasm \
//        --spur-ru spur.jpg --helical-ru helical.jpg --spur-en spur-gears.jpg \
//        --helical-en helical-gears.jpg --version 1.0.0 --out hobcalc.html
import { createHash } from 'node:crypto';
import { readFileSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { parseArgs } from 'node:util';
import { constants as zlib, gzipSync } from 'node:zlib';
import * as esbuild from 'esbuild';

const here = dirname(fileURLToPath(import.meta.url));
const web = resolve(here, '..');

const { values: args } = parseArgs({
  options: {
    core: { type: 'string' }, wasm: { type: 'string' },
    'spur-ru': { type: 'string' }, 'helical-ru': { type: 'string' },
    'spur-en': { type: 'string' }, 'helical-en': { type: 'string' },
    version: { type: 'string', default: '' }, out: { type: 'string' },
  },
});
const CHARTS = ['spur-ru', 'helical-ru', 'spur-en', 'helical-en'];
for (const name of ['core', 'wasm', ...CHARTS, 'out']) {
  if (!args[name]) {
    console.error(`bundle.mjs: --${name} is required`);
    process.exit(2);
  }
}

const base64 = (path) => readFileSync(path).toString('base64');

const createCore = createRequire(import.meta.url)(resolve(args.core));
const core = await createCore({ wasmBinary: readFileSync(args.wasm) });
const BOOT_TEXTS = ['PageLoading', 'PageStartFailed'];
const bootTexts = Object.fromEntries(['ru', 'en'].map((language) => {
  const texts = core.texts(language);
  return [language, Object.fromEntries(BOOT_TEXTS.map((name) => [name, texts[name]]))];
}));

const virtual = {
  'hobcalc-wasm': `export default ${JSON.stringify(gzipSync(readFileSync(args.wasm), {
    level: zlib.Z_BEST_COMPRESSION, memLevel: 9,
  }).toString('base64'))};`,
  // { ru: { spur, helical }, en: { spur, helical } }, each a data: URL.
  'hobcalc-charts': `export default ${JSON.stringify(Object.fromEntries(['ru', 'en'].map(
    (language) => [language, {
      spur: 'data:image/jpeg;base64,' + base64(args[`spur-${language}`]),
      helical: 'data:image/jpeg;base64,' + base64(args[`helical-${language}`]),
    }])))};`,
  'hobcalc-boot-texts': `export default ${JSON.stringify(bootTexts)};`,
};

const embedded = {
  name: 'embedded',
  setup(build) {
    build.onResolve({ filter: /^hobcalc-core$/ }, () => ({ path: resolve(args.core) }));
    build.onResolve({ filter: /^hobcalc-(wasm|charts|boot-texts)$/ }, (a) => ({
      path: a.path, namespace: 'embedded',
    }));
    build.onLoad({ filter: /.*/, namespace: 'embedded' }, (a) => ({
      contents: virtual[a.path], loader: 'js',
    }));
  },
};

// The licences of what the page carries besides the program's own code.
const uplot = JSON.parse(readFileSync(resolve(web, 'node_modules/uplot/package.json'), 'utf8'));
const banner = `/*! hobcalc ${args.version}, MIT licence. Includes uPlot ${uplot.version} ` +
  '(c) Leon Sorokin, MIT licence, and the Emscripten runtime (c) the Emscripten authors, ' +
  'MIT licence. */';

const script = await esbuild.build({
  entryPoints: [resolve(web, 'src/main.js')],
  bundle: true,
  format: 'iife',
  platform: 'browser',
  target: ['chrome100', 'firefox102', 'safari16'],
  minify: true,
  write: false,
  legalComments: 'inline',
  banner: { js: banner },
  // The core's loader names node's modules on the branch that runs only under node.
  external: ['fs', 'path', 'crypto', 'url', 'module', 'worker_threads'],
  plugins: [embedded],
  logLevel: 'warning',
});
let js = script.outputFiles[0].text.replace(/<\/(script)/gi, '<\\/$1');

const css = (await esbuild.transform(
  readFileSync(resolve(web, 'node_modules/uplot/dist/uPlot.min.css'), 'utf8') + '\n' +
    readFileSync(resolve(web, 'src/style.css'), 'utf8') + '\n' +
    readFileSync(resolve(web, 'src/library.css'), 'utf8'),
  { loader: 'css', minify: true })).code.replace(/<\/(style)/gi, '<\\/$1');

const hash = (text) => `'sha256-${createHash('sha256').update(text, 'utf8').digest('base64')}'`;
const policy = [
  "default-src 'none'",
  `script-src ${hash(js)} 'wasm-unsafe-eval'`,
  `style-src ${hash(css)}`,
  'img-src data:',
  "base-uri 'none'",
  "form-action 'none'",
].join('; ');

const template = readFileSync(resolve(web, 'src/index.html'), 'utf8');
const parts = { '@CSP@': policy, '@STYLE@': css, '@SCRIPT@': js };
const html = template.replace(/@CSP@|@STYLE@|@SCRIPT@/g, (key) => parts[key]);
writeFileSync(args.out, html);
console.log(`${args.out}: ${Buffer.byteLength(html)} bytes`);
