#!/usr/bin/env bash
# End-to-end tests of wavepick.exe on Wine's real common Open dialog, driven
# with xdotool. Runs inside wine_session.sh (which provides WINEPREFIX and an
# Xvfb DISPLAY); cases share that prefix and run one at a time.
#
# Usage: dialog_test.sh CASE PATH_TO_WAVEPICK_EXE
set -u

CASE=$1
EXE=$(readlink -f "$2")
if [ -z "${WINEPREFIX:-}" ] || [ -z "${DISPLAY:-}" ]; then
  echo "SKIP: run inside tests/windows/wine_session.sh"
  exit 77
fi
MEDIA=$WINEPREFIX/drive_c/windows/Media
WORK=$(mktemp -d "${TMPDIR:-/tmp}/wavepick-dialog.XXXXXX")
PID=
WINDOW=

CLIPBOARD_PID=

cleanup() {
  [ -n "$CLIPBOARD_PID" ] && kill "$CLIPBOARD_PID" 2>/dev/null
  if [ -n "$PID" ] && kill -0 "$PID" 2>/dev/null; then
    [ -n "$WINDOW" ] && xdotool key --window "$WINDOW" Escape 2>/dev/null
    for _ in $(seq 50); do kill -0 "$PID" 2>/dev/null || break; sleep 0.1; done
    # Under Wine the launcher's process is the Windows process itself.
    kill "$PID" 2>/dev/null
    sleep 0.5
    kill -9 "$PID" 2>/dev/null
  fi
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
  echo "FAIL [$CASE]: $*"
  echo "----- windows -----"
  xdotool search --onlyvisible --name '.' 2>/dev/null | while read -r w; do echo "$w $(xdotool getwindowname "$w")"; done
  echo "----- stdout -----"; od -c "$WORK/out" 2>/dev/null
  echo "----- stderr -----"; cat -A "$WORK/err" 2>/dev/null
  exit 1
}

make_fixtures() {
  mkdir -p "$MEDIA/My 'Sounds' 100%"
  touch "$MEDIA/chord.wav" "$MEDIA/Shortcut.lnk" "$MEDIA/chimes" "$MEDIA/café.wav" \
    "$MEDIA/日本.wav" "$MEDIA/Ωmega.wav" "$MEDIA/Omega.wav" \
    "$MEDIA/My 'Sounds' 100%/it's 50% done.wav"
}

# Starts the program and waits for its dialog; extra arguments go to it.
start() {
  (cd "$WORK" && exec wine "$EXE" "$@" >"$WORK/out" 2>"$WORK/err" </dev/null) &
  PID=$!
  for _ in $(seq 300); do
    WINDOW=$(xdotool search --onlyvisible --name '^Open wave file$' 2>/dev/null | head -n 1)
    [ -n "$WINDOW" ] && break
    kill -0 "$PID" 2>/dev/null || fail "the program ended before its dialog appeared"
    sleep 0.1
  done
  [ -n "$WINDOW" ] || fail "no dialog window within 30 s"
  xdotool windowfocus --sync "$WINDOW" || fail "could not focus the dialog"
}

type_name() { xdotool type --delay 30 -- "$1"; }

# A refused name leaves its text in the field: Alt+N focuses the field with
# its text selected, so the next name replaces it.
retype_name() {
  xdotool windowfocus --sync "$WINDOW"
  xdotool key alt+n
  type_name "$1"
}

wait_exit() {
  for _ in $(seq 300); do
    kill -0 "$PID" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$PID" 2>/dev/null && fail "the program did not end"
  wait "$PID"
  STATUS=$?
  PID=
}

# Compares standard output byte for byte with printf-style $1.
expect_output() {
  [ "$STATUS" = 0 ] || fail "exit status $STATUS"
  [ ! -s "$WORK/err" ] || fail "standard error is not empty"
  printf "$1" | cmp -s - "$WORK/out" || fail "stdout differs from: $1"
}

case_escape_cancels() {
  start
  xdotool key Escape
  wait_exit
  expect_output 'canceled\r\n'
  [ "$(stat -c %s "$WORK/out")" = 10 ] || fail "not 10 bytes"
}

case_confirm_chord() {
  start
  type_name "chord.wav"
  xdotool key Return
  wait_exit
  expect_output "filename: 'C:\\\\windows\\\\Media\\\\chord.wav'\\r\\n"
}

# Each refused name must leave the dialog open: only then does the WAVE file
# typed after them all become the result.
case_refusals_keep_dialog_open() {
  start
  local name
  for name in "SHORTCUT.LNK" "Shortcut.lnk" "chimes"; do
    retype_name "$name"
    xdotool key Return
  done
  retype_name "chord.wav"
  xdotool key Return
  wait_exit
  expect_output "filename: 'C:\\\\windows\\\\Media\\\\chord.wav'\\r\\n"
}

case_odd_characters_unchanged() {
  start
  type_name "C:\\windows\\Media\\My 'Sounds' 100%\\it's 50% done.wav"
  xdotool key Return
  wait_exit
  expect_output "filename: 'C:\\\\windows\\\\Media\\\\My 'Sounds' 100%%\\\\it's 50%% done.wav'\\r\\n"
}

# Typed keys outside the keymap get lost (xdotool remaps keys on the fly);
# a paste delivers the name whole, replacing what the name box holds.
paste_name() {
  [ -n "$CLIPBOARD_PID" ] && kill "$CLIPBOARD_PID" 2>/dev/null
  # -quiet keeps xclip in the foreground, so that its pid is the one to end.
  printf "%s" "$1" | xclip -quiet -selection clipboard >/dev/null 2>&1 &
  CLIPBOARD_PID=$!
  for _ in $(seq 50); do
    [ "$(xclip -o -selection clipboard 2>/dev/null)" = "$1" ] && break
    sleep 0.1
  done
  xdotool windowfocus --sync "$WINDOW"
  xdotool key alt+n
  xdotool key ctrl+v
}

# Windows titled like the dialog: the dialog, and a message box it owns.
dialog_windows() { xdotool search --onlyvisible --name '^Open wave file$' 2>/dev/null | wc -l; }

# Waits for the dialog's message box and dismisses it.
dismiss_message_box() {
  local shown=
  for _ in $(seq 100); do
    [ "$(dialog_windows)" -ge 2 ] && { shown=1; break; }
    kill -0 "$PID" 2>/dev/null || fail "the dialog closed instead of refusing the name"
    sleep 0.1
  done
  [ -n "$shown" ] || fail "no message box within 10 s"
  xdotool key Return
  for _ in $(seq 100); do
    [ "$(dialog_windows)" -le 1 ] && return 0
    sleep 0.1
  done
  fail "the message box did not go away"
}

case_non_ascii_as_ansi_bytes() {
  start
  paste_name "café.wav"
  xdotool key Return
  wait_exit
  # é is byte 0xE9 in code page 1252; no conversion to UTF-8 on the way out.
  expect_output "filename: 'C:\\\\windows\\\\Media\\\\caf\\351.wav'\\r\\n"
}

# A name the code page cannot carry whole is refused with a message, never
# passed on as "??.wav" or as its best-fit twin "Omega.wav"; the twin, chosen
# by its own name, is still taken.
case_names_outside_the_code_page() {
  start
  paste_name "日本.wav"
  xdotool key Return
  dismiss_message_box
  xdotool windowfocus --sync "$WINDOW"
  xdotool key Escape
  wait_exit
  expect_output 'canceled\r\n'

  start
  paste_name "Ωmega.wav"
  xdotool key Return
  dismiss_message_box
  retype_name "Omega.wav"
  xdotool key Return
  wait_exit
  expect_output "filename: 'C:\\\\windows\\\\Media\\\\Omega.wav'\\r\\n"
}

case_arguments_change_nothing() {
  start one "two words" --help /?
  type_name "chord.wav"
  xdotool key Return
  wait_exit
  expect_output "filename: 'C:\\\\windows\\\\Media\\\\chord.wav'\\r\\n"
}

make_fixtures
"case_$CASE"
echo "PASS [$CASE]"
