#!/usr/bin/env bash
# Sets up a Debian 12 machine, then builds and runs every test: the normal build, the same
# tests under AddressSanitizer and UndefinedBehaviorSanitizer, and a short run of each fuzzer.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
bash scripts/setup.sh --tests

jobs=$(nproc)
fuzz_seconds=${FUZZ_SECONDS:-30}

echo "== format and layers"
bash scripts/check-format.sh
python3 scripts/check-layers.py

# The tree builds without a warning; keep it so.
werror=-DCMAKE_COMPILE_WARNING_AS_ERROR=ON

echo "== build and test"
# With Debian's hardening flags, as the package is built from this folder at the end.
# The browser edition's page too (scripts/build-web.sh: emscripten and the locked npm packages).
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHOBCALC_BUILD_TESTS=ON \
  -DHOBCALC_DPKG_BUILDFLAGS=ON -DHOBCALC_BUILD_WEB=ON "$werror"
cmake --build build/release -j "$jobs"
ctest --test-dir build/release --output-on-failure -j "$jobs"
# The library's tests once more on both engines, PostgreSQL on a server of their own (initdb into
# a temporary folder, a Unix socket only, run as the postgres user, stopped at the end).
# The restart test runs alone: it restarts the server the others share.
bash scripts/with-postgres.sh sh -c 'ctest --test-dir build/release --output-on-failure -j "$1" \
  -R "^(Engines|PartList)\." && ctest --test-dir build/release --output-on-failure -R "^PostgreSQL\."' sh "$jobs"
# The calculation knows no language: the reference test and the vectors give the same numbers
# whichever language the front ends speak.
for lang in ru en; do
  LANGUAGE=$lang LC_ALL= LANG= ctest --test-dir build/release -R 'MatchesReferenceBitForBit' \
    --output-on-failure
  LANGUAGE=$lang LC_ALL= LANG= build/release/calc/calc_vectors write "build/release/vectors-$lang.txt"
done
cmp build/release/vectors-ru.txt build/release/vectors-en.txt
# The batch writes the bytes and exit statuses of the build before its rewrite for speed.
batch_base=${BATCH_BASE:-55fa0de}
if git cat-file -e "$batch_base^{commit}" 2>/dev/null; then
  JOBS=$jobs bash scripts/compare-batch.sh build/release/cli/hobcalc-cli "$batch_base" 100000
else
  echo "commit $batch_base is not in this clone: the batch is not compared with it" >&2
  exit 1
fi

echo "== whole-number z, beta1 and m: the same bytes as the build that read m and beta1 as whole numbers"
# 55fa0de is the last commit whose m and beta1 were whole numbers: its hobcalc-cli and this one
# must write the same batch output, text and raw digits, for whole-number texts in every form.
before=55fa0de
if git cat-file -e "$before^{commit}" 2>/dev/null; then
  # Its sources outside the tree, which the source checks read.
  before_tree=$(mktemp -d)
  git archive "$before" | tar -x -C "$before_tree"
  cmake -S "$before_tree" -B build/before -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DHOBCALC_BUILD_UI=OFF -DHOBCALC_BUILD_TESTS=OFF -DHOBCALC_DPKG_BUILDFLAGS=ON >/dev/null
  cmake --build build/before -j "$jobs" --target hobcalc-cli >/dev/null
  rm -rf "$before_tree"
  python3 scripts/compare-builds.py build/before/cli/hobcalc-cli build/release/cli/hobcalc-cli \
    200000
else
  echo "commit $before is not in this clone: the comparison is left out" >&2
fi

echo "== browser edition"
# The page's binding under node against hobcalc-cli, then the page itself in headless chromium
# (Debian's python3, where python3-selenium is).
HOBCALC_CORE=build/web/wasm/web HOBCALC_CLI=build/release/cli/hobcalc-cli node --test web/tests/
HOBCALC_PAGE=build/release/web/hobcalc.html HOBCALC_CLI=build/release/cli/hobcalc-cli \
  HOBCALC_CHARTS=build/release/charts /usr/bin/python3 web/tests/test_page.py

echo "== the software arithmetic: a rounding off by one unit must fail the differential test"
cmake -S . -B build/inject -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHOBCALC_BUILD_UI=OFF \
  -DHOBCALC_INJECT_ROUNDING_FAULT=ON "$werror"
cmake --build build/inject -j "$jobs" --target extended_tests
if build/inject/calc/extended_tests --gtest_filter='Differential.*' --gtest_brief=1 >build/inject/log 2>&1
then
  echo "the differential test passed with a rounding fault injected" >&2
  exit 1
fi

echo "== arm64: cross build, tests and a batch under qemu"
# Without the library of parts: the arm64 development files of SQLite and libpq are not installed.
cmake -S . -B build/arm64 --toolchain cmake/aarch64-linux-gnu.cmake -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DHOBCALC_BUILD_UI=OFF -DHOBCALC_BUILD_LIBRARY=OFF -DHOBCALC_BUILD_TESTS=ON "$werror"
cmake --build build/arm64 -j "$jobs"
# The layer check reads the sources, not the build: the native run has done it.
ctest --test-dir build/arm64 --output-on-failure -j "$jobs" -E '^layer_check$'
emulator=(qemu-aarch64 -L /usr/aarch64-linux-gnu -E LD_LIBRARY_PATH=/usr/aarch64-linux-gnu/lib)
build/release/calc/calc_vectors write build/arm64/vectors.txt
"${emulator[@]}" build/arm64/calc/calc_vectors check build/arm64/vectors.txt
python3 scripts/make-batch.py 100000 >build/arm64/batch.csv
for raw in "" --raw; do
  status=0
  LC_ALL=C build/release/cli/hobcalc-cli --batch build/arm64/batch.csv $raw \
    >build/arm64/batch-x86-64.out || status=$?
  arm_status=0
  LC_ALL=C "${emulator[@]}" build/arm64/cli/hobcalc-cli --batch build/arm64/batch.csv $raw \
    >build/arm64/batch-arm64.out || arm_status=$?
  cmp build/arm64/batch-x86-64.out build/arm64/batch-arm64.out
  [ "$status" = "$arm_status" ] || { echo "batch exit status $status on x86-64, $arm_status on arm64" >&2; exit 1; }
done

echo "== WebAssembly: the calculation's tests and the x86-64 vectors under node"
wasm_env=(env NODE_PATH=/usr/share/nodejs)  # where Debian's emscripten finds its node modules
"${wasm_env[@]}" cmake -S . -B build/wasm --toolchain cmake/wasm.cmake -DCMAKE_BUILD_TYPE=Release \
  "$werror"
"${wasm_env[@]}" cmake --build build/wasm -j "$jobs"
"${wasm_env[@]}" ctest --test-dir build/wasm --output-on-failure -j "$jobs"
build/release/calc/calc_vectors write build/wasm/vectors.txt
"${wasm_env[@]}" node build/wasm/calc/calc_vectors.js check build/wasm/vectors.txt

echo "== sanitizers"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/scripts/lsan.supp:print_suppressions=0}
cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=Debug -DHOBCALC_SANITIZE=ON -DHOBCALC_BUILD_TESTS=ON \
  "$werror"
cmake --build build/asan -j "$jobs"
# A tenth of the random cases of the arithmetic tests, which the release build runs in full.
HOBCALC_TEST_SCALE=10 ctest --test-dir build/asan --output-on-failure -j "$jobs"

echo "== fuzz (${fuzz_seconds}s a target)"
cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DHOBCALC_BUILD_FUZZ=ON -DHOBCALC_BUILD_TESTS=OFF "$werror"
cmake --build build/fuzz -j "$jobs"
for target in build/fuzz/fuzz/fuzz_*; do
  [ -f "$target" ] && [ -x "$target" ] || continue
  name=$(basename "$target")
  work=build/fuzz/corpus/$name
  mkdir -p "$work"
  seeds=()
  [ -d "fuzz/corpus/$name" ] && seeds=("fuzz/corpus/$name")
  echo "-- $name"
  # Leak checking after every input that keeps memory. The suppressions name the functions that
  # allocate, which takes whole stacks: fontconfig, reached from the drawing of text, has no
  # frame pointers for the fast unwinder.
  # Nested configuration files make fontconfig's stacks deep, hence the longer context.
  ASAN_OPTIONS="$ASAN_OPTIONS:fast_unwind_on_malloc=0:malloc_context_size=64" \
    "$target" -max_total_time="$fuzz_seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -detect_leaks=1 -artifact_prefix=build/fuzz/ "$work" "${seeds[@]}"
done

echo "== package"
bash scripts/check-package.sh build/release

echo "== all tests passed"
