#!/usr/bin/env bash
# Builds the browser edition: one self-contained page, build/web/hobcalc.html by default.
#   scripts/build-web.sh [--native BUILD] [--out FILE]
# The calculation core and the page's binding are compiled to WebAssembly with Debian's
# emscripten (in build/web/wasm); the two scheme charts in Russian and in English come from the
# native build BUILD (default build/release, built here if missing); the scripts are bundled with the npm packages
# that web/package-lock.json pins.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

native=build/release
out=build/web/hobcalc.html
while [ $# -gt 0 ]; do
  case "$1" in
    --native) native=$2; shift 2 ;;
    --out) out=$2; shift 2 ;;
    *) echo "usage: build-web.sh [--native BUILD] [--out FILE]" >&2; exit 2 ;;
  esac
done
jobs=${JOBS:-8}
for tool in emcmake node npm; do
  command -v "$tool" >/dev/null || { echo "build-web.sh: $tool not found (scripts/setup.sh --tests)" >&2; exit 1; }
done

# Debian's emscripten finds its JavaScript modules only here.
export NODE_PATH=/usr/share/nodejs
wasm=build/web/wasm
emcmake cmake -S . -B "$wasm" -DCMAKE_BUILD_TYPE=Release -DHOBCALC_BUILD_UI=OFF \
  -DHOBCALC_BUILD_TESTS=OFF >/dev/null
cmake --build "$wasm" --target hobcalc_core -j "$jobs"

# The charts under the names presentation::ChartFileName gives them, Russian and English.
charts=$native/charts
chart_files=(Прямозубые.jpg Косозубые.jpg spur-gears.jpg helical-gears.jpg)
for file in "${chart_files[@]}"; do
  if [ ! -f "$charts/$file" ]; then
    [ -f "$native/CMakeCache.txt" ] || cmake -S . -B "$native" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$native" --target charts -j "$jobs"
    break
  fi
done

# The registry's packages exactly as the lock file has them, installed once per lock file.
stamp=web/node_modules/.package-lock.json
if [ ! -f "$stamp" ] || ! cmp -s web/package-lock.json web/node_modules/.hobcalc-lock; then
  (cd web && npm ci --no-audit --no-fund --ignore-scripts)
  cp web/package-lock.json web/node_modules/.hobcalc-lock
fi

version=$(sed -n 's/^project(hobcalc VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
mkdir -p "$(dirname "$out")"
node web/tools/bundle.mjs --core "$wasm/web/hobcalc_core.js" --wasm "$wasm/web/hobcalc_core.wasm" \
  --spur-ru "$charts/${chart_files[0]}" --helical-ru "$charts/${chart_files[1]}" \
  --spur-en "$charts/${chart_files[2]}" --helical-en "$charts/${chart_files[3]}" \
  --version "$version" --out "$out"
