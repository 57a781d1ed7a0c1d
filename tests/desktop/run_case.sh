#!/usr/bin/env bash
# Runs one desktop-dialog case (a function of desktop_cases.py) on a private
# Xvfb display (cases named *_wayland: a headless weston, no X display),
# inside a session bus of its own so that the accessibility interface can
# read the window; cases named *_without_bus get no bus.
#   bash tests/desktop/run_case.sh CASE build-tests/wavepick
set -uo pipefail
case_name=$1
binary=$(readlink -f "$2")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/wavepick-desktop.XXXXXX")
server_pid=
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

unset WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS WAVEPICK_DIALOG WAVEPICK_QUIET
# The cases read the window's English words: the caller's language would
# translate them. A case that wants another asks for it.
unset LANGUAGE
while read -r name; do unset "$name"; done < <(compgen -e | grep '^LC_')
export LANG=C.UTF-8
# A home of the case's own: recent files and settings land there.
export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

# Waits until the display server started as $server_pid is ready ($1: a
# test that says so); shows its log ($2) and fails if it died or took long.
wait_for_server() {
  local deadline=$((SECONDS + 20))
  until eval "$1"; do
    if [ $SECONDS -ge $deadline ] || ! kill -0 "$server_pid" 2>/dev/null; then
      cat "$2"
      echo "the display server did not start"
      exit 1
    fi
    sleep 0.1
  done
}

case $case_name in
  *_wayland)
    # A headless Wayland compositor and no X display at all.
    command -v weston >/dev/null || { echo "SKIP: weston is not installed"; exit 77; }
    weston --backend=headless-backend.so --socket=wayland-wavepick --idle-time=0 \
      > "$work/server.log" 2>&1 &
    server_pid=$!
    wait_for_server '[ -S "$XDG_RUNTIME_DIR/wayland-wavepick" ]' "$work/server.log"
    unset DISPLAY
    export WAYLAND_DISPLAY=wayland-wavepick
    ;;
  *)
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3> "$work/display" \
      > "$work/server.log" 2>&1 &
    server_pid=$!
    wait_for_server '[ -s "$work/display" ]' "$work/server.log"
    export DISPLAY=:$(cat "$work/display")
    ;;
esac

# Debian's own python3 carries the accessibility bindings (python3-pyatspi).
python=/usr/bin/python3
case $case_name in
  *_without_bus) "$python" "$here/desktop_cases.py" "$case_name" "$binary" "$work" ;;
  *) dbus-run-session -- "$python" "$here/desktop_cases.py" "$case_name" "$binary" "$work" \
       2> >(grep -v -e '^dbus-daemon' -e 'SpiRegistry' >&2) ;;
esac
