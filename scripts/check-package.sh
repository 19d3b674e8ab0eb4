#!/usr/bin/env bash
# Builds the Debian package in a build folder (default build/release), unpacks it into a
# scratch root and checks it: the program and the libraries it needs, the charts in the
# folder the desktop entry starts the program in, the icon, the desktop entry and the
# AppStream metainfo (both validated), and the declared dependencies.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
build=$(cd "${1:-build/release}" && pwd)

fail() {
  echo "check-package: $*" >&2
  exit 1
}

cmake --build "$build" -j "$(nproc)"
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

program=$scratch/usr/bin/hobcalc
[ -x "$program" ] || fail "no /usr/bin/hobcalc"
missing=$(ldd "$program" | grep 'not found' || true)
[ -z "$missing" ] || fail "libraries not found: $missing"

desktops=("$scratch"/usr/share/applications/*.desktop)
[ ${#desktops[@]} -eq 1 ] || fail "expected one desktop entry, found ${#desktops[@]}"
desktop=${desktops[0]}
id=$(basename "$desktop" .desktop)
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $id.desktop"
key() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(key Exec)" = hobcalc ] || fail "Exec is '$(key Exec)'"
[ "$(key Icon)" = "$id" ] || fail "Icon is '$(key Icon)', not $id"
[ "$(key Categories)" = "Qt;Education;Engineering;" ] || fail "Categories are '$(key Categories)'"
path=$(key Path)
case "$path" in /usr/*) ;; *) fail "Path is '$path', not a folder of the package" ;; esac
for chart in Прямозубые.jpg Косозубые.jpg; do
  file -b "$scratch$path/$chart" | grep -q '^JPEG image data' || fail "no chart $path/$chart"
done

icon=$scratch/usr/share/icons/hicolor/32x32/apps/$id.png
file -b "$icon" | grep -q '^PNG image data, 32 x 32' || fail "no 32 x 32 PNG icon $id.png"

metainfo=$scratch/usr/share/metainfo/$id.metainfo.xml
[ -f "$metainfo" ] || fail "no metainfo $id.metainfo.xml"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects $id.metainfo.xml"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
  fail "the metainfo does not launch $id.desktop"

info=$(dpkg-deb -I "$deb")
depends=$(sed -n 's/^ Depends: //p' <<<"$info")
[ -n "$depends" ] || fail "no Depends in the package"
# Package names hold regex characters (libstdc++6): compare the names, not a pattern.
has_dep() { tr ',|' '\n\n' <<<"$depends" | awk -v want="$1" '$1 == want { found = 1 } END { exit !found }'; }
for dep in fonts-wine fonts-liberation2; do
  has_dep "$dep" || fail "Depends lacks $dep: $depends"
done
# The package of every shared library the program links.
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
for lib in $(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
  pkg=$(dpkg -S "*/$multiarch/$lib" | head -n1 | cut -d: -f1)
  has_dep "$pkg" || fail "Depends lacks $pkg (for $lib): $depends"
done
echo "-- Depends: $depends"
echo "-- package checked"
