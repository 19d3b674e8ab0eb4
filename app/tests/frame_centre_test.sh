#!/usr/bin/env bash
# Starts the program on a virtual X display with a window manager and measures where the
# window manager put the outer frames of the main window, of the input-error notice and of the
# error report: each must stand in the middle of the screen. Skipped (77) without Xvfb, openbox
# or xdotool.
# Usage: frame_centre_test.sh PROGRAM
set -uo pipefail
program=$(realpath "$1")
# Polls wait in tenths of a second up to this many seconds; a build with sanitizers starts and
# paints several times slower, and a loaded machine slower still.
patience=${HOBCALC_TEST_PATIENCE:-10}
# (The symbol list is taken whole first: grep -q would end the pipe early, and pipefail fail it.)
symbols=$({ nm "$program"; nm -D "$program"; } 2>/dev/null)
if grep -q -e __asan_init -e __ubsan_handle <<<"$symbols"; then
  patience=$((patience * 4))
fi
ticks=$((patience * 10))
for tool in Xvfb openbox xdotool xwininfo xprop; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
scratch=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT

source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/virtual-display.sh"
start_virtual_display "$scratch" || { echo "SKIP: Xvfb did not start"; exit 77; }

# In Russian, whatever the locale: the windows are found by their Russian captions.
(cd "$scratch" && exec "$program" --lang ru) >"$scratch/program.log" 2>&1 &
pids+=($!)

failures=0
# The outer frame of the window named $1 must be centred on the 1280 x 1024 screen.
check_centred() {
  local name=$1 wid="" info extents x y w h left right top bottom
  local outer_x outer_y outer_w outer_h want_x want_y
  local framed=0
  for _ in $(seq "$ticks"); do
    wid=$(xdotool search --onlyvisible --name "^$name\$" 2>/dev/null | head -n1)
    if [ -n "$wid" ] && xprop -id "$wid" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '='; then
      framed=1
      break
    fi
    sleep 0.1
  done
  if [ -z "$wid" ]; then
    echo "FAIL: no window '$name'; the active window is" \
      "'$(xdotool getactivewindow getwindowname 2>/dev/null)'"
    cat "$scratch/program.log"
    failures=$((failures + 1))
    return
  fi
  if [ "$framed" -eq 0 ]; then
    echo "FAIL $name: the window manager gave the window no frame within ${patience} s"
    failures=$((failures + 1))
    return
  fi
  # The program places the window again once it is framed: judge the frame once it has stood
  # still for half a second. Until the window manager has set the extents (it may drop and set
  # them again while it reframes), a sample counts as unsettled.
  local frame="" last="" still=0 sizes='^[0-9]+ [0-9]+ [0-9]+ [0-9]+$'
  local place='^-?[0-9]+ -?[0-9]+ [0-9]+ [0-9]+$'
  for _ in $(seq "$ticks"); do
    sleep 0.1
    info=$(xwininfo -id "$wid" 2>/dev/null)
    x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
    y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
    w=$(sed -n 's/^ *Width: *//p' <<<"$info")
    h=$(sed -n 's/^ *Height: *//p' <<<"$info")
    extents=$(xprop -id "$wid" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//; s/,/ /gp')
    left="" right="" top="" bottom=""
    read -r left right top bottom <<<"$extents"
    frame="$x $y $w $h $extents"
    if ! [[ "$left $right $top $bottom" =~ $sizes && "$x $y $w $h" =~ $place ]]; then
      still=0
    elif [ "$frame" = "$last" ] && [ "$top" -ne 0 ]; then
      still=$((still + 1))
      [ "$still" -ge 5 ] && break
    else
      still=0
    fi
    last=$frame
  done
  if [ "$still" -lt 5 ]; then
    echo "FAIL $name: the frame did not settle within ${patience} s (last: '$frame')"
    failures=$((failures + 1))
    return
  fi
  outer_x=$((x - left)) outer_y=$((y - top))
  outer_w=$((w + left + right)) outer_h=$((h + top + bottom))
  want_x=$(((1280 - outer_w) / 2)) want_y=$(((1024 - outer_h) / 2))
  if [ "$outer_x" -ne "$want_x" ] || [ "$outer_y" -ne "$want_y" ]; then
    echo "FAIL $name: frame ${outer_w}x$outer_h at $outer_x,$outer_y, centred is $want_x,$want_y"
    failures=$((failures + 1))
  else
    echo "ok   $name: frame ${outer_w}x$outer_h at $outer_x,$outer_y"
  fi
  echo "$wid" >"$scratch/last"
}

# Keys go to the window that has the input focus: waits until the window manager has made
# window $1 the active one, as a user would before typing.
activate() {
  for _ in $(seq "$((ticks / 2))"); do
    xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1"
    [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ] && return
    sleep 0.1
  done
}

check_centred "Расчёт величины врезания"
# With every field empty, the calculate button (fifth in the focus order) brings the notice.
main=$(cat "$scratch/last" 2>/dev/null)
if [ -n "$main" ]; then
  activate "$main"
  xdotool key --window "$main" Tab Tab Tab Tab space
  check_centred "Расчет"
  # Dismiss the notice; the focus goes back to the calculate button. A feed that overflows
  # brings the error report, captioned alike. From the calculate button the focus order runs
  # back through the feed, the module and the helix angle to the teeth (forward it passes the
  # buttons added to the design, which a build may or may not have).
  notice=$(cat "$scratch/last")
  xdotool key --window "$notice" Return 2>/dev/null
  closed=0
  for _ in $(seq "$((ticks / 2))"); do
    xdotool search --onlyvisible --name '^Расчет$' >/dev/null 2>&1 || { closed=1; break; }
    sleep 0.1
  done
  [ "$closed" -eq 1 ] || { echo "FAIL: the notice did not close"; exit 1; }
  activate "$main"
  xdotool key --window "$main" shift+Tab shift+Tab shift+Tab shift+Tab
  xdotool type --window "$main" 30
  xdotool key --window "$main" Tab 0 Tab 4 Tab
  xdotool type --window "$main" 1e160
  xdotool key --window "$main" Tab space
  check_centred "Расчет"
fi
exit $((failures > 0))
