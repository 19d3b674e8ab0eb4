#!/usr/bin/env bash
# Makes the README's pictures of the all-variants window and the set-up sheet, in Russian and in
# English, as a user sees them: the program from BUILD (default build/release, built with its
# charts) runs on a virtual display with a window manager and is worked with the keyboard and
# the mouse; each window is taken as its client area, the sheet is saved from its window's
# «Сохранить PDF…» and rendered with pdftoppm.
#   scripts/screenshots.sh [--build BUILD] [--out FOLDER]
# writes into FOLDER (default docs):
#   all-variants.png  feed-plot.png  time-tab.png  time-plot.png  setup-sheet.png
#   all-variants-en.png  feed-plot-en.png  time-tab-en.png  setup-sheet-en.png
# The inputs are the README's: a helical gear, z = 40, β1 = 15, m = 3, variant 1; S = -1.5 for
# the table and the plot of Los, S = -2 with b = 30, Lп = 5, k = 1, v = 60, dₐ₀ = 80 for the
# time tab, the plot of Tₒ and the sheet. The Russian desktop is ru_RU.UTF-8 (decimal comma), the
# English one en_GB.UTF-8 (decimal point), both built here with localedef. The sheet's date is
# the day it is made. The main window and the scheme viewer are not taken.
# Needs xvfb, openbox, xdotool, x11-utils, imagemagick, poppler-utils and locales
# (scripts/setup.sh --tests).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

build=build/release
out=docs
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build=$2; shift 2 ;;
    --out) out=$2; shift 2 ;;
    *) echo "usage: screenshots.sh [--build BUILD] [--out FOLDER]" >&2; exit 2 ;;
  esac
done
fail() { echo "screenshots.sh: $*" >&2; exit 1; }
for tool in Xvfb openbox xdotool xprop import pdftoppm localedef; do
  command -v "$tool" >/dev/null || fail "$tool not found (scripts/setup.sh --tests)"
done
program=$root/$build/app/hobcalc
charts=$root/$build/charts
[ -x "$program" ] && [ -d "$charts" ] ||
  fail "no program in $build (cmake --build $build --target app charts)"
mkdir -p "$out"
out=$(cd "$out" && pwd)

scratch=$(mktemp -d)
pids=()
stop() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  pids=()
}
trap 'stop; rm -rf "$scratch"' EXIT

# The two desktops' locales, without changing the machine's.
locales=$scratch/locales
mkdir -p "$locales"
for name in ru_RU en_GB; do
  localedef -i "$name" -f UTF-8 "$locales/$name.UTF-8" >/dev/null 2>&1 ||
    [ -e "$locales/$name.UTF-8/LC_NUMERIC" ] || fail "localedef cannot build $name.UTF-8"
done

source "$root/scripts/virtual-display.sh"
start_virtual_display "$scratch" || fail "Xvfb did not start"

# The id of the visible window titled exactly $1, once it is shown.
window() {
  local wid=""
  for _ in $(seq 100); do
    wid=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | awk 'NR == 1' || true)
    [ -n "$wid" ] && break
    sleep 0.1
  done
  [ -n "$wid" ] || fail "no window '$1' (the program's log: $(cat "$scratch/program.log"))"
  echo "$wid"
}

# The picture $1 as $2 in the output folder: copied beside it and renamed over it once whole.
place() {
  local part=$out/.$2.part
  rm -f "$part"
  cp "$1" "$part" || { rm -f "$part"; fail "cannot write $out/$2"; }
  mv "$part" "$out/$2"
  echo "$out/$2"
}

# Window $1's client area as $2. The pointer is moved off every window first, so that no hover
# highlight or tooltip is taken with it.
shot() {
  xdotool mousemove 1279 1023
  sleep 1
  import -window "$1" -strip "$scratch/shot.png"
  place "$scratch/shot.png" "$2"
}

typed() {
  xdotool key ctrl+a
  xdotool type --delay 20 -- "$1"
}

# From the main window, with the focus on its calculate button: the feed $1, the calculation,
# and the all-variants window from the result's menu (Shift+F10, its second command).
all_variants() {
  xdotool key shift+Tab
  typed "$1"
  xdotool key Tab space
  sleep 0.3
  xdotool key shift+F10
  sleep 0.5
  xdotool key Down Down Return
}

# One language's pictures: $1 ru or en, $2 the suffix of its file names.
pictures() {
  local lang=$1 suffix=$2 locale point time_switch save_pdf
  local main_title all_title sheet_title save_title part hob
  if [ "$lang" = ru ]; then
    locale=ru_RU.UTF-8 point=, time_switch=alt+t save_pdf=alt+p
    main_title="Расчёт величины врезания" all_title="Все варианты"
    sheet_title="Карта наладки" save_title="Сохранить карту наладки"
    part=("ШЕ-20.01.003" "Колесо зубчатое" "Сталь 40Х" "5К324")
    hob="Фреза 2510-4187 m3 кл. A"
  else
    locale=en_GB.UTF-8 point=. time_switch=alt+i save_pdf=alt+f
    main_title="Hob approach length" all_title="All variants"
    sheet_title="Setup sheet" save_title="Save the setup sheet"
    part=("SHE-20.01.003" "Gear wheel" "Steel 40Kh" "5K324")
    hob="Hob 2510-4187 m3 class A"
  fi
  local home=$scratch/home-$lang
  mkdir -p "$home/.config" "$home/runtime"
  chmod 700 "$home/runtime"
  # The program takes its scheme charts from the folder it is started in.
  (cd "$charts" && exec env -u LC_ALL -u LANGUAGE -u LC_MESSAGES HOME="$home" \
    XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$home/runtime" LOCPATH="$locales" \
    LANG="$locale" LC_NUMERIC="$locale" "$program" --lang "$lang") \
    >"$scratch/program.log" 2>&1 &
  local program_pid=$!
  pids+=("$program_pid")

  local main all
  main=$(window "$main_title")
  xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowfocus --sync "$main"
  # The focus starts on z. The gear type is the seventh control in the focus order, the
  # calculate button the fifth: a helical gear, then z, β1, m on the way back to the button.
  xdotool key Tab Tab Tab Tab Tab Tab Down
  xdotool key shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab
  typed 40
  xdotool key Tab
  typed 15
  xdotool key Tab
  typed 3
  xdotool key Tab Tab

  all_variants "-1${point}5"
  all=$(window "$all_title")
  shot "$all" "all-variants$suffix.png"
  xdotool key ctrl+Tab
  shot "$all" "feed-plot$suffix.png"
  xdotool key Escape
  sleep 0.5

  all_variants "-2"
  all=$(window "$all_title")
  # The time tab's focus starts on the machine, then the hob's designation and the fields in
  # their sections' order: b, the blank's diameter, k, dₐ₀, p, c; the roughing cut (its variant and S are the main window's); the
  # finishing cut, switched on with Space on its frame's title; the infeed, the rapids, the
  # time per piece, the hob's life and cost. The cutting speed is chosen with the arrow key in
  # each cut's speed choice, and Enter in the last field calculates.
  # The window opens again on the tab it was left on, the plot.
  sleep 1
  xdotool key ctrl+Tab
  sleep 1
  # Types each text in turn, a Tab after each; "-" leaves a field as it is.
  fields() {
    for text in "$@"; do
      [ "$text" = - ] || typed "$text"
      xdotool key Tab
    done
  }
  # dₐ₀ is greyed until a cut takes v: it is gone back to once the roughing cut's switch is on v.
  fields "${part[3]}" "$hob" 30 - 1 2 5 - - 5
  xdotool key Down
  xdotool key shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab
  typed 80
  xdotool key Tab Tab Tab Tab Tab Tab Tab
  fields 60 20 20
  xdotool key space Tab
  fields - "-1" -
  xdotool key Down Tab
  fields 80 20 20 - "0${point}5" 2000 "0${point}5" 4 4 30 100 12 100 "7${point}86" 4 15 60000 3000
  typed 1800
  xdotool key Return
  sleep 0.3
  shot "$all" "time-tab$suffix.png"
  xdotool key ctrl+shift+Tab "$time_switch"
  if [ "$lang" = ru ]; then shot "$all" "time-plot$suffix.png"; fi

  # «Карта наладки…» is the window's bottom left button.
  local height
  height=$(xwininfo -id "$all" | awk '/Height:/ { print $2 }')
  xdotool mousemove --window "$all" 50 $((height - 22)) click 1
  window "$sheet_title" >/dev/null
  # The focus starts on the part's designation, the first of the four part fields.
  for field in "${part[@]}"; do
    typed "$field"
    xdotool key Tab
  done
  sleep 0.5
  xdotool key "$save_pdf"
  window "$save_title" >/dev/null
  typed "$scratch/sheet-$lang.pdf"
  xdotool key Return
  for _ in $(seq 100); do [ -s "$scratch/sheet-$lang.pdf" ] && break; sleep 0.1; done
  [ -s "$scratch/sheet-$lang.pdf" ] || fail "the sheet's PDF was not saved"
  # As it is printed on A4 at 90 dots per inch.
  pdftoppm -r 90 -png -singlefile "$scratch/sheet-$lang.pdf" "$scratch/sheet"
  place "$scratch/sheet.png" "setup-sheet$suffix.png"

  kill "$program_pid"
  wait "$program_pid" 2>/dev/null || true
  local left=()
  for pid in "${pids[@]}"; do [ "$pid" = "$program_pid" ] || left+=("$pid"); done
  pids=("${left[@]}")
}

pictures ru ""
pictures en -en
