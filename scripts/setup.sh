#!/usr/bin/env bash
# Installs the Debian packages that are not installed yet: those of scripts/packages.txt
# (building and running the program), and with --tests also those of
# scripts/test-packages.txt (tests, fuzzing, benchmarks and the package check).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

lists=("$here/packages.txt")
tests=0
case "${1:-}" in
  --tests) lists+=("$here/test-packages.txt"); tests=1 ;;
  '') ;;
  *) echo "usage: setup.sh [--tests]" >&2; exit 2 ;;
esac

missing=()
while read -r pkg; do
  case "$pkg" in ''|'#'*) continue ;; esac
  # dpkg's own state: "installed" also when a trigger is still pending; anything else
  # (not-installed, config-files, half-installed, half-configured) needs apt.
  # A name without an architecture means the native package (or an Architecture: all one),
  # not a foreign twin of it.
  native=$pkg
  [[ $pkg == *:* ]] || native="$pkg:$(dpkg --print-architecture)"
  state=$(dpkg-query -W -f='${db:Status-Status}' "$native" 2>/dev/null ||
    dpkg-query -W -f='${db:Status-Status}' "$pkg" 2>/dev/null || true)
  case "$state" in
    installed | triggers-pending | triggers-awaited) ;;
    *) missing+=("$pkg") ;;
  esac
done < <(cat "${lists[@]}")
# The browser edition is built with npm. A Node.js from elsewhere brings its own, and Debian's
# npm package conflicts with such builds: it is added only where the command is missing.
if [ "$tests" -eq 1 ] && ! command -v npm >/dev/null; then
  missing+=(npm)
fi

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "Need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  sudo=(sudo)
fi
# Packages of another architecture (name:arch, the cross-build libraries) need it enabled.
for arch in $(printf '%s\n' "${missing[@]}" | sed -n 's/^[^:]*:\([a-z0-9]*\)$/\1/p' | sort -u); do
  dpkg --print-foreign-architectures | grep -qx "$arch" || "${sudo[@]}" dpkg --add-architecture "$arch"
done
# Another apt run (an unattended upgrade) may hold the lock: wait for it, up to 10 minutes.
apt=(apt-get -q -o DPkg::Lock::Timeout=600)
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive "${apt[@]}" update
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive "${apt[@]}" install -y --no-install-recommends \
  "${missing[@]}"
