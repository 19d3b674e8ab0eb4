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

echo "== browser edition"
# The page's binding under node against hobcalc-cli, then the page itself in headless chromium
# (Debian's python3, where python3-selenium is).
HOBCALC_CORE=build/web/wasm/web HOBCALC_CLI=build/release/cli/hobcalc-cli node --test web/tests/
HOBCALC_PAGE=build/release/web/hobcalc.html HOBCALC_CLI=build/release/cli/hobcalc-cli \
  /usr/bin/python3 web/tests/test_page.py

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
