# Sourced by the scripts that start the program on an X display of their own:
#   start_virtual_display DIR
# starts Xvfb (one 1280 x 1024 screen at 24 bits, on a display number it picks itself) and the
# openbox window manager, with their logs in DIR, exports DISPLAY, and appends both process ids
# to the caller's array `pids`, whose processes the caller ends. Returns 1, with Xvfb's log on
# standard error, when the server does not start.
start_virtual_display() {
  local dir=$1
  # Xvfb picks a free display number and writes it to the given descriptor.
  exec 3>"$dir/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$dir/xvfb.log" 2>&1 &
  pids+=($!)
  exec 3>&-
  for _ in $(seq 100); do [ -s "$dir/display" ] && break; sleep 0.1; done
  [ -s "$dir/display" ] || { cat "$dir/xvfb.log" >&2; return 1; }
  export DISPLAY=:$(cat "$dir/display")
  unset WAYLAND_DISPLAY QT_QPA_PLATFORM
  openbox >"$dir/openbox.log" 2>&1 &
  pids+=($!)
  # The window manager is up once it owns the screen's manager selection.
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done
}
