#!/usr/bin/env bash
# Without a display the program must end at once with exit status 1 and one line on standard
# error, never with Qt's abort, also when the command line chooses a language.
# Usage: no_display_test.sh PROGRAM
set -uo pipefail
program=$(realpath "$1")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

expect_one_line() {
  local what=$1
  shift
  local status
  timeout 20 env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" "$program" --lang en \
    >"$scratch/out" 2>"$scratch/err"
  status=$?
  local lines
  lines=$(wc -l <"$scratch/err")
  if [ "$status" -ne 1 ] || [ "$lines" -ne 1 ] || [ -s "$scratch/out" ] ||
    ! grep -q '^hobcalc: cannot open a graphical display: ' "$scratch/err"; then
    echo "FAIL $what: exit status $status, $lines lines on standard error:" >&2
    cat "$scratch/err" >&2
    failures=$((failures + 1))
  else
    echo "ok   $what: $(cat "$scratch/err")"
  fi
}

expect_one_line "no display at all" -u DISPLAY
expect_one_line "a display that does not answer" DISPLAY="$scratch/no-server:0"
expect_one_line "only a Wayland platform asked for" -u DISPLAY QT_QPA_PLATFORM=wayland

# A platform that needs no display still starts: the program is still running when stopped.
(cd "$scratch" && timeout 5 env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen \
  "$program" >/dev/null 2>&1)
status=$?
if [ "$status" -ne 124 ]; then
  echo "FAIL the offscreen platform: exit status $status instead of running" >&2
  failures=$((failures + 1))
else
  echo "ok   the offscreen platform opens"
fi
exit $((failures > 0))
