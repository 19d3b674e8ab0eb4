#!/usr/bin/env bash
# Builds the Debian package in a build folder (default build/release), unpacks it into a
# scratch root and checks it: every program in /usr/bin with its manual page (man and mandoc
# lint it) and the libraries it needs, the bash completion, the charts of both languages in the
# program's data folder, the icons, the desktop entry and the AppStream metainfo (both
# validated, every program provided), the declared dependencies, the unpacked program
# itself under a virtual display (started in an empty folder it shows its chart, its
# window's WM_CLASS is the desktop entry's, and it opens the all-variants window from the views
# module in its private library folder, and reports a missing one), the browser edition's page with its policy where the
# build has it, and finally lintian, which must report no error and no warning.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
build=$(cd "${1:-build/release}" && pwd)

fail() {
  echo "check-package: $*" >&2
  exit 1
}

# A package is built with Debian's hardening flags.
cmake -S . -B "$build" -DHOBCALC_DPKG_BUILDFLAGS=ON >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc)}"
out=$build/package
rm -rf "$out"
log=$(cd "$build" && cpack -G DEB -B "$out" 2>&1) || { echo "$log" >&2; fail "cpack failed"; }
shopt -s nullglob
debs=("$out"/hobcalc_*.deb)
[ ${#debs[@]} -eq 1 ] || fail "expected one hobcalc_*.deb in $out, found ${#debs[@]}"
deb=${debs[0]}
echo "-- $(basename "$deb")"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
dpkg-deb -x "$deb" "$scratch"

# Everything below /usr, owned by root.
outside=$(dpkg-deb -c "$deb" | awk '{print $6}' | grep -v -e '^\./$' -e '^\./usr/' || true)
[ -z "$outside" ] || fail "files outside /usr: $outside"
owners=$(dpkg-deb -c "$deb" | awk '{print $2}' | sort -u)
[ "$owners" = root/root ] || fail "files not owned by root: $owners"

[ -x "$scratch/usr/bin/hobcalc" ] || fail "no /usr/bin/hobcalc"
programs=("$scratch"/usr/bin/*)
for program in "${programs[@]}"; do
  name=$(basename "$program")
  [ -f "$program" ] && [ -x "$program" ] || fail "/usr/bin/$name is not a program"
  missing=$(ldd "$program" | grep 'not found' || true)
  [ -z "$missing" ] || fail "libraries of $name not found: $missing"
  page=$scratch/usr/share/man/man1/$name.1.gz
  gzip -t "$page" 2>/dev/null || fail "no manual page man1/$name.1.gz"
  # mandoc's own checks: any warning (or worse) fails.
  lint=$(mandoc -Tlint -W warning "$page" 2>&1) || fail "mandoc -Tlint on man1/$name.1.gz: $lint"
  # Lint the page as man-db formats it: any warning fails.
  warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
    man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null || true)
  [ -z "$warnings" ] || fail "man1/$name.1.gz: $warnings"
done

# Bash completion of hobcalc-cli, loaded on demand by bash-completion under the program's name.
completion=$scratch/usr/share/bash-completion/completions/hobcalc-cli
[ -f "$completion" ] || fail "no bash completion /usr/share/bash-completion/completions/hobcalc-cli"
registered=$(bash -c 'source "$1" && complete -p hobcalc-cli' sh "$completion" 2>&1) ||
  fail "the bash completion does not register hobcalc-cli: $registered"
echo "-- bash completion: $registered"

desktops=("$scratch"/usr/share/applications/*.desktop)
[ ${#desktops[@]} -eq 1 ] || fail "expected one desktop entry, found ${#desktops[@]}"
desktop=${desktops[0]}
id=$(basename "$desktop" .desktop)
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $id.desktop"
key() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(key Exec)" = hobcalc ] || fail "Exec is '$(key Exec)'"
[ "$(key Icon)" = "$id" ] || fail "Icon is '$(key Icon)', not $id"
[ "$(key Categories)" = "Qt;Education;Engineering;" ] || fail "Categories are '$(key Categories)'"
# The menu starts the program in the user's folder; it finds the charts in its data folder.
[ -z "$(key Path)" ] || fail "Path is '$(key Path)': the program would read and save there"
wmclass=$(key StartupWMClass)
[ "$wmclass" = hobcalc ] || fail "StartupWMClass is '$wmclass', not hobcalc"
# The charts in both languages: the Russian ones under the names the program has always looked
# for, the English ones beside them.
for chart in Прямозубые.jpg Косозубые.jpg spur-gears.jpg helical-gears.jpg; do
  file -b "$scratch/usr/share/hobcalc/$chart" | grep -q '^JPEG image data' ||
    fail "no chart /usr/share/hobcalc/$chart"
done

# A build configured with the browser edition packs its page, which carries its policy: nothing
# loads from outside, and only the script and the style it holds run.
web=$(sed -n 's/^HOBCALC_BUILD_WEB:BOOL=//p' "$build/CMakeCache.txt")
if [[ "$web" =~ ^(ON|on|TRUE|true|1|YES|yes)$ ]]; then
  page=$scratch/usr/share/hobcalc/web/hobcalc.html
  [ -s "$page" ] || fail "built with HOBCALC_BUILD_WEB, the package has no /usr/share/hobcalc/web/hobcalc.html"
  policy=$(grep -o '<meta http-equiv="Content-Security-Policy" content="[^"]*">' "$page" || true)
  grep -q "content=\"default-src 'none'; script-src 'sha256-[A-Za-z0-9+/=]*' " <<<"$policy" ||
    fail "the page hobcalc.html carries no Content-Security-Policy of its own: '$policy'"
  grep -q "style-src 'sha256-" <<<"$policy" || fail "the page's policy does not pin its style: '$policy'"
  grep -q '^Files: usr/share/hobcalc/web/' "$scratch/usr/share/doc/hobcalc/copyright" ||
    fail "the copyright file does not cover the page's bundled libraries"
  echo "-- browser edition: /usr/share/hobcalc/web/hobcalc.html with its Content-Security-Policy"
fi

icons=$scratch/usr/share/icons/hicolor
grep -q '<svg' "$icons/scalable/apps/$id.svg" 2>/dev/null || fail "no scalable icon $id.svg"
for size in 16 24 32 48 64 128 256; do
  file -b "$icons/${size}x$size/apps/$id.png" | grep -q "^PNG image data, $size x $size," ||
    fail "no $size x $size PNG icon $id.png"
done

metainfo=$scratch/usr/share/metainfo/$id.metainfo.xml
[ -f "$metainfo" ] || fail "no metainfo $id.metainfo.xml"
# AppStream lists every program of the package.
for program in "${programs[@]}"; do
  grep -q "<binary>$(basename "$program")</binary>" "$metainfo" ||
    fail "the metainfo does not provide $(basename "$program")"
done
# Even a pedantic hint counts: the validator passes those with exit status 0.
report=$(appstreamcli validate --pedantic --no-net "$metainfo" 2>&1) ||
  { echo "$report" >&2; fail "appstreamcli rejects $id.metainfo.xml"; }
! grep -q '^[EWIP]: ' <<<"$report" || { echo "$report" >&2; fail "appstreamcli: hints on $id.metainfo.xml"; }
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
  fail "the metainfo does not launch $id.desktop"

info=$(dpkg-deb -I "$deb")
depends=$(sed -n 's/^ Depends: //p' <<<"$info")
[ -n "$depends" ] || fail "no Depends in the package"
# Package names hold regex characters (libstdc++6): compare the names, not a pattern.
has_dep() { tr ',|' '\n\n' <<<"$depends" | awk -v want="$1" '$1 == want { found = 1 } END { exit !found }'; }
for dep in fonts-wine fonts-liberation2 qt6-translations-l10n; do
  has_dep "$dep" || fail "Depends lacks $dep: $depends"
done
# The package of every shared library the programs and the views module link.
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
for program in "${programs[@]}" "$scratch"/usr/lib/"$multiarch"/hobcalc/*.so; do
  for lib in $(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
    pkg=$(dpkg -S "*/$multiarch/$lib" | awk -F: 'NR == 1 { print $1 }')
    has_dep "$pkg" || fail "Depends lacks $pkg (for $lib of $(basename "$program")): $depends"
  done
done
# The translations the program loads are the ones that package installs.
# (The list is taken whole first: grep -q would end the pipe early, and pipefail fail it.)
translations=$(dpkg -L qt6-translations-l10n)
grep -q '/qtbase_ru\.qm$' <<<"$translations" ||
  fail "qt6-translations-l10n does not hold qtbase_ru.qm"
echo "-- Depends: $depends"

# The library of parts: the engines' libraries are declared, and the installed hobcalc-cli saves
# a part into a new library file and reads it back in a second run.
for dep in libsqlite3-0 libpq5; do
  has_dep "$dep" || fail "Depends lacks $dep (the library of parts): $depends"
done
cli=$scratch/usr/bin/hobcalc-cli
printf 'designation;name;gear;variant;teeth;helix;module;feed\nPKG-1;"Gear; ""A""";spur;11;20;0;3;1,5\n' \
  >"$scratch/parts.csv"
saved=$(LC_ALL=C.UTF-8 LANGUAGE=en "$cli" --library "$scratch/parts.sqlite" --import "$scratch/parts.csv" 2>&1) ||
  fail "the installed hobcalc-cli does not import a part: $saved"
shown=$(LC_ALL=C.UTF-8 "$cli" --library "$scratch/parts.sqlite" --show PKG-1 --format csv 2>&1) ||
  fail "the installed hobcalc-cli does not show the part it saved: $shown"
grep -q '^PKG-1,"Gear; ""A""",.*,spur,11,20,0,3,"1,5"' <<<"$shown" ||
  fail "the part read back is not the one saved: $shown"
listed=$(LC_ALL=C.UTF-8 "$cli" --library "$scratch/parts.sqlite" --list --format csv 2>&1) ||
  fail "the installed hobcalc-cli does not list the library: $listed"
[ "$(grep -c '^PKG-1,' <<<"$listed")" = 1 ] || fail "the library lists: $listed"
echo "-- hobcalc-cli saves a part into a library and reads it back"

# The unpacked program on a virtual display with a window manager, started in an empty folder
# with the package's data folder as the only installed one, as from a terminal anywhere; in
# Russian whatever the locale, since its windows are found by their Russian captions.
session=$scratch/session
mkdir -p "$session/empty" "$session/home"
pids=()
stop_session() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null
  pids=()
}
trap 'stop_session; rm -rf "$scratch"' EXIT
source "$root/scripts/virtual-display.sh"
start_virtual_display "$session" || fail "Xvfb did not start"
stop_program() {
  kill "$program_pid" 2>/dev/null
  wait "$program_pid" 2>/dev/null || true
}
start_program() {
  (cd "$session/empty" && XDG_DATA_HOME=$session/home XDG_DATA_DIRS=$scratch/usr/share \
    exec "$scratch/usr/bin/hobcalc" --lang ru) >"$session/program.log" 2>&1 &
  program_pid=$!
  pids+=("$program_pid")
}
start_program
window() {
  local wid=""
  for _ in $(seq 100); do
    wid=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | awk 'NR == 1')
    [ -n "$wid" ] && break
    sleep 0.1
  done
  echo "$wid"
}
shown() {
  xdotool search --onlyvisible --name . 2>/dev/null | while read -r wid; do
    printf "'%s' " "$(xdotool getwindowname "$wid")"
  done
}
main=$(window "Расчёт величины врезания")
[ -n "$main" ] || { cat "$session/program.log" >&2; fail "the installed program shows no window"; }
# WM_CLASS(STRING) = "instance", "class": docks match the instance with StartupWMClass.
instance=$(xprop -id "$main" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = "\([^"]*\)".*/\1/p')
[ "$instance" = "$wmclass" ] ||
  fail "the window's WM_CLASS instance is '$instance', the desktop entry's '$wmclass'"
echo "-- WM_CLASS: $(xprop -id "$main" WM_CLASS | sed 's/.*= //')"
# The window offers its icon at every size of the theme's set.
icon_sizes=$(xprop -len 100000000 -id "$main" _NET_WM_ICON | sed -n 's/.*Icon (\([0-9]*\) x [0-9]*):.*/\1/p' |
  sort -n | tr '\n' ' ')
[ "$icon_sizes" = "16 24 32 48 64 128 256 " ] ||
  fail "the window's icon has the sizes '$icon_sizes', not 16 to 256"
# «Выбор схемы» is sixth in the focus order; the viewer opens only once the chart has loaded.
activate() {
  for _ in $(seq 50); do
    timeout 5 xdotool windowactivate --sync "$1" 2>/dev/null ||
      timeout 5 xdotool windowfocus --sync "$1" 2>/dev/null || true
    [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ] && break
    sleep 0.1
  done
}
activate "$main"
xdotool key --window "$main" Tab Tab Tab Tab Tab space
if [ -z "$(window "Прямозубое колесо")" ]; then
  cat "$session/program.log" >&2
  fail "started in an empty folder, the program shows no chart; its windows: $(shown)"
fi
echo "-- started in an empty folder, the program shows its chart"
stop_program

# The all-variants window comes from the views module, which the program loads through its
# RUNPATH from the package's private library folder the first time the window opens: a helical
# gear (the gear type is seventh in the focus order), z, β1, m and S, the calculation, and the
# window from the result's menu (Shift+F10, its second command).
views=usr/lib/$multiarch/hobcalc/libhobcalc-views.so
[ -f "$scratch/$views" ] || fail "no views module /$views"
runpath=$(readelf -d "$scratch/usr/bin/hobcalc" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p')
[ "$runpath" = "\$ORIGIN/../lib/$multiarch/hobcalc" ] ||
  fail "the RUNPATH of /usr/bin/hobcalc is '$runpath', not \$ORIGIN/../lib/$multiarch/hobcalc"
all_variants() {
  start_program
  main=$(window "Расчёт величины врезания")
  [ -n "$main" ] || { cat "$session/program.log" >&2; fail "the installed program shows no window"; }
  activate "$main"
  xdotool key Tab Tab Tab Tab Tab Tab Down
  xdotool key shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab
  local field
  for field in 40 15 3 -2; do
    xdotool key ctrl+a
    xdotool type --delay 20 -- "$field"
    xdotool key Tab
  done
  xdotool key space
  sleep 0.3
  xdotool key shift+F10
  sleep 0.5
  xdotool key Down Down Return
}
all_variants
if [ -z "$(window "Все варианты")" ]; then
  cat "$session/program.log" >&2
  fail "the installed program does not open the all-variants window; its windows: $(shown)"
fi
maps=$(cat "/proc/$program_pid/maps")
grep -q "/$views\$" <<<"$maps" || fail "the all-variants window is open, but not from /$views"
echo "-- the all-variants window opens from /$views"
stop_program
# Without the module the command reports it, and the program goes on.
mv "$scratch/$views" "$scratch/$views.away"
all_variants
if [ -z "$(window "Расчет")" ] || ! kill -0 "$program_pid" 2>/dev/null; then
  cat "$session/program.log" >&2
  fail "without its module the program does not report it; its windows: $(shown)"
fi
echo "-- without the module the command reports it, and the program goes on"
stop_session
mv "$scratch/$views.away" "$scratch/$views"

doc=$scratch/usr/share/doc/hobcalc
head -n1 "$doc/copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not machine-readable"

# Debian's own checks. The one tag let through is explained in the README: the changelog's
# first entry closes no bug, as the package is not uploaded to Debian.
allowed=initial-upload-closes-no-bugs
lint=$(lintian --pedantic --info --suppress-tags "$allowed" --fail-on error,warning "$deb" 2>&1) || {
  echo "$lint" >&2
  fail "lintian reports errors or warnings"
}
lint=$(grep -v "^running with root privileges" <<<"$lint" || true)
[ -z "$lint" ] || echo "$lint"
echo "-- lintian --pedantic: clean"
echo "-- package checked"
