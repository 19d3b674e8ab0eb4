#!/usr/bin/env bash
# Sets up a Debian 12 machine with what the program needs, builds the program and the
# command-line calculator, and starts the program.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
bash scripts/setup.sh
# The tests' packages are not installed here, so the tests are not configured either;
# scripts/test.sh turns them on again.
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHOBCALC_BUILD_TESTS=OFF
cmake --build build/release -j "$(nproc)" --target app charts hobcalc-cli
echo "The command-line calculator is build/release/cli/hobcalc-cli (see man cli/hobcalc-cli.1)."

program=build/release/app/hobcalc
# The program takes its scheme charts from the directory it is started in.
charts=build/release/charts
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "The program is built ($program) but there is no graphical display:" >&2
  echo "run this command from a desktop session, or under a virtual display:" >&2
  echo "  xvfb-run -a -s '-screen 0 1280x1024x24' bash scripts/run.sh" >&2
  exit 1
fi

# 0 is a normal end and 1 a fault the program has already shown; anything else means that
# it could not even open its window.
set +e
(cd "$charts" && exec "$root/$program")
status=$?
set -e
if [ "$status" -gt 1 ]; then
  echo "The program could not open its window on display '${DISPLAY:-$WAYLAND_DISPLAY}'" >&2
  echo "(exit status $status): is a desktop session or an X server running there?" >&2
fi
exit "$status"
