#!/usr/bin/env bash
# Installs the Debian packages built by cpack with the system's package tool,
# runs the installed wavepick once with no terminal (it must print
# "canceled" and exit 0), checks the man page is in place, picks a file in
# the installed desktop window where one can be shown, and removes them.
#
# Usage: install_test.sh PATH_TO_DEB     (needs root or sudo; exit 77: skipped)
set -u
deb=$(readlink -f "$1")
as_root=()
if [ "$(id -u)" -ne 0 ]; then
  sudo -n true 2>/dev/null || { echo "SKIP: installing a package needs root"; exit 77; }
  as_root=(sudo -n)
fi
if dpkg-query -W -f='${Status}' wavepick 2>/dev/null | grep -q 'install ok installed'; then
  echo "SKIP: a wavepick package is installed already; not replacing it"
  exit 77
fi

here=$(cd "$(dirname "$0")" && pwd)
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
fail() { echo "FAIL: $*"; remove; exit 1; }
remove() {
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get purge -y -qq wavepick-desktop wavepick \
    >/dev/null 2>&1
}

DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq -o DPkg::Lock::Timeout=300 "$deb" ||
  fail "apt-get could not install $deb"
installed=$(dpkg -L wavepick | grep -x '.*/bin/wavepick') || fail "no bin/wavepick in the package"
dpkg -L wavepick | grep -q '/man1/wavepick\.1' || fail "no man page in the package"

# Terminal users get no toolkit: the desktop dialog is a package of its own.
if dpkg-deb -f "$deb" Depends | grep -qi gtk; then
  fail "the program's package depends on GTK: $(dpkg-deb -f "$deb" Depends)"
fi
# Where built, the desktop package puts its module where the installed
# program finds it: a file is picked in its window.
desktop_deb=$(ls "$(dirname "$deb")"/wavepick-desktop_*.deb 2>/dev/null | head -n 1)
if [ -n "$desktop_deb" ]; then
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq -o DPkg::Lock::Timeout=300 \
    "$(readlink -f "$desktop_deb")" || fail "apt-get could not install $desktop_deb"
  if command -v Xvfb >/dev/null && /usr/bin/python3 -c 'import pyatspi' 2>/dev/null; then
    bash "$here/../desktop/run_case.sh" pick_by_typing "$installed" ||
      fail "the installed program showed no working window"
  else
    expected=$(readlink -m "$(dirname "$installed")/../lib/wavepick/wavepick-desktop.so")
    [ -f "$expected" ] || fail "$(basename "$desktop_deb") did not install $expected"
  fi
fi

# No controlling terminal and no display: the dialog cannot run, and says
# so by "canceled", and why on standard error.
env -u DISPLAY -u WAYLAND_DISPLAY -u WAVEPICK_QUIET setsid timeout 20 "$installed" < /dev/null > "$out" 2> "$err"
status=$?
[ "$status" = 0 ] || fail "exit status $status"
printf 'canceled\n' | cmp -s - "$out" || fail "stdout: $(cat -A "$out")"
printf 'wavepick: no dialog shown: there is no terminal (/dev/tty: No such device or address)\n' |
  cmp -s - "$err" || fail "stderr: $(cat "$err")"

remove
dpkg-query -W -f='${Status}' wavepick 2>/dev/null | grep -q 'install ok installed' && fail "still installed"
echo "PASS: installed $(basename "$deb")${desktop_deb:+ and $(basename "$desktop_deb")}, ran $installed, removed them"
