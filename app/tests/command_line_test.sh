#!/usr/bin/env bash
# The command line: --help and --version print and exit 0 without a display; an unknown option
# (Qt's own among them), an argument or a language other than ru and en prints the usage to
# standard error and exits 2.
# Usage: command_line_test.sh PROGRAM VERSION
set -uo pipefail
program=$(realpath "$1")
version=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

# expect WHAT STATUS STDOUT_FIRST_LINE STDERR_FIRST_LINE ARGUMENT...: the exit status and the
# first line of each stream (empty: the stream is empty). A usage error also shows the usage.
expect() {
  local what=$1 status=$2 out=$3 err=$4
  shift 4
  timeout 20 env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$@" \
    >"$scratch/out" 2>"$scratch/err"
  local got=$? ok=1
  [ "$got" -eq "$status" ] || ok=0
  [ "$(head -n1 "$scratch/out")" = "$out" ] || ok=0
  [ "$(head -n1 "$scratch/err")" = "$err" ] || ok=0
  if [ "$status" -eq 2 ] && ! grep -qx 'Usage: hobcalc \[options\]' "$scratch/err"; then ok=0; fi
  if [ "$ok" -eq 0 ]; then
    echo "FAIL $what: exit status $got; standard output:" >&2
    cat "$scratch/out" >&2
    echo "standard error:" >&2
    cat "$scratch/err" >&2
    failures=$((failures + 1))
  else
    echo "ok   $what"
  fi
}

usage='Usage: hobcalc [options]'
expect "--help" 0 "$usage" "" --help
expect "-h, after a language" 0 "$usage" "" --lang en -h
expect "--version" 0 "hobcalc $version" "" --version
expect "an unknown option" 2 "" "hobcalc: Unknown option 'bogus'." --bogus
expect "Qt's own option" 2 "" "hobcalc: Unknown option 'platform'." -platform offscreen
expect "an argument" 2 "" "hobcalc: unexpected argument 'shemes'." shemes
expect "another language" 2 "" "hobcalc: --lang takes ru or en, not 'de'." --lang de
expect "--lang without its value" 2 "" "hobcalc: Missing value after '--lang'." --lang
# A usable command line goes on to open the display, which is not there.
expect "--lang ru" 1 "" "hobcalc: cannot open a graphical display: neither DISPLAY nor WAYLAND_DISPLAY is set" --lang=ru

grep -q -- '--lang <ru|en>' <("$program" --help) || {
  echo "FAIL the help names no --lang" >&2
  failures=$((failures + 1))
}
exit $((failures > 0))
