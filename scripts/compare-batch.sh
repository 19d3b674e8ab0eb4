#!/usr/bin/env bash
# Compares the batch of a hobcalc-cli build with that of an earlier commit, byte for byte and
# exit status for exit status, on generated batches (scripts/make-batch.py: every mix, each with
# the decimal point and the decimal comma), under both separators (LC_NUMERIC C and ru_RU),
# with and without --raw.
#
#   scripts/compare-batch.sh NEW-HOBCALC-CLI BASE-COMMIT [ROWS]
#   scripts/compare-batch.sh NEW-HOBCALC-CLI --base OLD-HOBCALC-CLI [ROWS]
#
# The first form builds hobcalc-cli of BASE-COMMIT in a temporary folder (git archive, then
# cmake); the second takes a program already built.
#
# MIXES names the mixes compared (default "edges timed plain"; "operation" too against a build
# that has the operation's columns).
#
# Rows whose module or helix text the batch refuses are compared by their number only: their
# message changed on purpose when m and beta1 became decimal numbers ("is not a number with the
# decimal separator" for "is not a whole number"). Every other byte must match.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
new=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [ "$2" = --base ]; then
  old=$(realpath "$3")
  rows=${4:-200000}
else
  rows=${3:-200000}
  echo "== building hobcalc-cli of $2"
  mkdir "$work/src"
  git -C "$root" archive "$2" | tar -x -C "$work/src"
  cmake -S "$work/src" -B "$work/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHOBCALC_BUILD_TESTS=OFF \
    -DHOBCALC_BUILD_UI=OFF >"$work/cmake.log"
  cmake --build "$work/build" -j "${JOBS:-6}" --target hobcalc-cli >>"$work/cmake.log"
  old=$work/build/cli/hobcalc-cli
fi

# The decimal comma through a ru_RU locale of our own.
mkdir "$work/locales"
localedef -i ru_RU -f UTF-8 "$work/locales/ru_RU.UTF-8" >/dev/null 2>&1 || true
[ -d "$work/locales/ru_RU.UTF-8" ] || { echo "localedef cannot build ru_RU.UTF-8" >&2; exit 1; }

# A refused module or helix text: its message after a delimiter or a quote.
refused="(^|[,;\"])(module|helix): '"
failed=0
for mix in ${MIXES:-edges timed plain}; do
  for point in . ,; do
    input=$work/batch-$mix-$point.csv
    python3 "$root/scripts/make-batch.py" "$rows" --mix "$mix" --point "$point" >"$input"
    for locale in C ru_RU.UTF-8; do
      for raw in "" --raw; do
        for side in old new; do
          program=$old
          [ $side = new ] && program=$new
          status=0
          LC_ALL= LANG= LC_NUMERIC=$locale LOCPATH=$work/locales \
            "$program" --batch "$input" $raw >"$work/$side.out" 2>"$work/$side.err" || status=$?
          echo "$status" >"$work/$side.status"
        done
        what="mix $mix, feeds with '$point', LC_NUMERIC=$locale${raw:+, $raw}"
        for side in old new; do
          grep -v -E "$refused" "$work/$side.out" >"$work/$side.kept" || true
          grep -c -E "$refused" "$work/$side.out" >"$work/$side.refused" || true
        done
        if cmp -s "$work/old.kept" "$work/new.kept" && cmp -s "$work/old.refused" "$work/new.refused" &&
          cmp -s "$work/old.err" "$work/new.err" && cmp -s "$work/old.status" "$work/new.status"; then
          echo "same:      $what ($(wc -c <"$work/new.out") bytes, exit $(cat "$work/new.status"))"
        else
          echo "DIFFERENT: $what" >&2
          cmp "$work/old.kept" "$work/new.kept" >&2 || true
          failed=1
        fi
      done
    done
  done
done
exit $failed
