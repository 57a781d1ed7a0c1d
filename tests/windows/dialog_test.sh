#!/usr/bin/env bash
# End-to-end tests of wavepick.exe on Wine's real common Open dialog, driven
# with xdotool and read with dialog_windows.exe (the dialog's windows and
# their texts). Runs inside wine_session.sh (which provides WINEPREFIX and an
# Xvfb DISPLAY); cases share that prefix and run one at a time. Sound goes to
# a PulseAudio server of the case's own (Wine's winepulse), recorded as the
# terminal cases record it.
#
# Usage: dialog_test.sh CASE PATH_TO_WAVEPICK_EXE PATH_TO_DIALOG_WINDOWS_EXE
set -u

CASE=$1
EXE=$(readlink -f "$2")
HELPER=$(readlink -f "$3")
HERE=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR source=../terminal/lib/sound.sh
source "$HERE/../terminal/lib/sound.sh"
if [ -z "${WINEPREFIX:-}" ] || [ -z "${DISPLAY:-}" ]; then
  echo "SKIP: run inside tests/windows/wine_session.sh"
  exit 77
fi
MEDIA=$WINEPREFIX/drive_c/windows/Media
WORK=$(mktemp -d "${TMPDIR:-/tmp}/wavepick-dialog.XXXXXX")
PID=
WINDOW=

CLIPBOARD_PID=
SERVICE_PIDS=()  # the sound server and its recorder, when a case starts them
DPI_SET=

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
  local service
  for service in "${SERVICE_PIDS[@]}"; do kill "$service" 2>/dev/null; done
  # The prefix is shared: later cases start at the usual DPI.
  [ -n "$DPI_SET" ] && set_dpi 96
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
  echo "FAIL [$CASE]: $*"
  echo "----- windows -----"
  xdotool search --onlyvisible --name '.' 2>/dev/null | while read -r w; do echo "$w $(xdotool getwindowname "$w")"; done
  echo "----- stdout -----"; od -c "$WORK/out" 2>/dev/null
  echo "----- stderr -----"; cat -A "$WORK/err" 2>/dev/null
  echo "----- dialog -----"; dialog_lines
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

# ----- The preview -----

# The dialog's windows, one a line (see dialog_windows.cpp); nothing when it
# does not show.
dialog_lines() { wine "$HELPER" "Open wave file" 2>/dev/null; }

# The text of preview control $1 (preview.format, preview.play...), spaces
# and all: it follows the line's first eleven fields.
preview_text() {
  dialog_lines | awk -v name="$1" '$4 == name' | head -n 1 | sed -E 's/^([^ ]+ ){11}//'
}

# Polls until preview control $1 says $2.
wait_preview() {
  local shown
  for _ in $(seq 60); do
    shown=$(preview_text "$1")
    [ "$shown" = "$2" ] && return 0
    kill -0 "$PID" 2>/dev/null || fail "the program ended while waiting for $1 to say '$2'"
    sleep 0.3
  done
  fail "$1 says '$shown', not '$2'"
}

# Polls, $2 times at most, until the File name box says $1.
name_box_says() {
  for _ in $(seq "$2"); do
    [ "$(name_box_text)" = "$1" ] && return 0
    sleep 0.2
  done
  return 1
}

# Pixels of the waveform drawn in the text colour.
waveform_ink() { wine "$HELPER" "Open wave file" --ink preview.waveform 2>/dev/null; }

# Polls until the waveform's ink compares with `test` operator $1 to $2
# pixels (it is drawn a moment after the text is set); fails with $3.
wait_ink() {
  local ink
  for _ in $(seq 30); do
    ink=$(waveform_ink)
    [ -n "$ink" ] && [ "$ink" "$1" "$2" ] && return 0
    sleep 0.3
  done
  fail "$3 ($ink pixels)"
}

# Selects the file whose name starts with $1 in the list as a person does: a
# click on the list's empty corner, then the name typed (the list jumps to
# it). Each click lands apart from the last, so that two are never a
# double-click, which would open the selected file. Letters typed soon after
# others add to them in the list's search: if the name box does not show the
# file, it is typed again once the search has started afresh.
CLICK_AT=12
select_file() {
  local left top right bottom
  read -r left top right bottom < <(dialog_lines | awk '$5 == "SysListView32" { print $8, $9, $10, $11 }')
  [ -n "$bottom" ] || fail "no file list"
  for _ in 1 2; do
    CLICK_AT=$((CLICK_AT == 12 ? 48 : 12))
    xdotool windowfocus --sync "$WINDOW"
    xdotool mousemove $((right - CLICK_AT)) $((bottom - 12)) click 1
    type_name "$1"
    name_box_starts "$1" 15 && return 0
  done
  fail "could not select $1"
}

# The File name box's text, as Unicode.
name_box_text() {
  dialog_lines | awk '$3 == 1148 && $5 == "Edit"' | head -n 1 | sed -E 's/^([^ ]+ ){11}//'
}

# Polls, $2 times at most, until the File name box's text starts with $1,
# letter case aside.
name_box_starts() {
  local text
  for _ in $(seq "$2"); do
    text=$(name_box_text)
    [[ "${text,,}" == "${1,,}"* ]] && return 0
    sleep 0.2
  done
  return 1
}

# Polls until the sink has heard more than $1 non-zero bytes; $2 says what
# should have been heard.
wait_heard_beyond() {
  local deadline=$((SECONDS + 20))
  until [ "$(sound_heard)" -gt "$1" ]; do
    [ $SECONDS -lt $deadline ] || fail "$2 not heard (status: '$(preview_text preview.status)')"
    sleep 0.2
  done
}

# Sets the DPI programs started from now on draw at.
set_dpi() {
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1 ||
    fail "could not set the DPI to $1"
}

make_preview_fixtures() {
  python3 "$HERE/make_wave.py" "$MEDIA/tone.wav" tone 2 || fail "could not write tone.wav"
  python3 "$HERE/make_wave.py" "$MEDIA/long.wav" tone 30 || fail "could not write long.wav"
}

# The preview says what the selected file is and draws it; the pick is as
# before.
case_preview_follows_selection() {
  make_preview_fixtures
  start
  wait_preview preview.format "No file selected"
  select_file tone
  wait_preview preview.format "0:02.00  8 kHz  mono  16-bit"
  case $(preview_text preview.file) in
    "32.0 KB  "????-??-??" "??:??) ;;
    *) fail "size and time: '$(preview_text preview.file)'" ;;
  esac
  wait_ink -gt 100 "no waveform drawn for tone.wav"
  select_file chord
  wait_preview preview.format "Not WAVE"
  wait_ink -eq 0 "a waveform still drawn for an empty file"
  xdotool key Return
  wait_exit
  expect_output "filename: 'C:\\\\windows\\\\Media\\\\chord.wav'\\r\\n"
}

# Alt+P plays and stops; moving to another file stops the sound too.
case_play_and_stop() {
  make_preview_fixtures
  start_sound_server
  start
  select_file long
  wait_preview preview.format "0:30.00  8 kHz  mono  16-bit"
  local heard
  heard=$(sound_heard)
  xdotool key alt+p
  wait_preview preview.play "Sto&p"
  wait_heard_beyond "$heard" "long.wav"
  xdotool key alt+p
  wait_preview preview.play "&Play"
  heard=$(sound_settled)

  xdotool key alt+p
  wait_heard_beyond "$heard" "long.wav again"
  select_file tone
  wait_preview preview.play "&Play"
  heard=$(sound_settled)
  # A short file plays to its end by itself.
  xdotool key alt+p
  wait_heard_beyond "$heard" "tone.wav"
  wait_preview preview.play "&Play"
  xdotool key Escape
  wait_exit
  expect_output 'canceled\r\n'
}

# Open stops the sound, even when the name is then refused and the dialog
# stays; Cancel and a pick end it with the dialog.
case_open_and_cancel_stop_the_sound() {
  make_preview_fixtures
  start_sound_server
  start
  select_file long
  wait_preview preview.format "0:30.00  8 kHz  mono  16-bit"
  local heard
  heard=$(sound_heard)
  xdotool key alt+p
  wait_heard_beyond "$heard" "long.wav"
  retype_name "chimes"
  xdotool key Return  # refused: the dialog stays
  wait_preview preview.play "&Play"
  heard=$(sound_settled)
  kill -0 "$PID" 2>/dev/null || fail "the refused name closed the dialog"

  # The preview still shows long.wav: the refused name was typed, not
  # selected.
  wait_preview preview.format "0:30.00  8 kHz  mono  16-bit"
  xdotool key alt+p
  wait_heard_beyond "$heard" "long.wav before Open"
  retype_name "long.wav"
  xdotool key Return
  wait_exit
  expect_output "filename: 'C:\\\\windows\\\\Media\\\\long.wav'\\r\\n"
  heard=$(sound_settled)

  start
  select_file long
  wait_preview preview.format "0:30.00  8 kHz  mono  16-bit"
  xdotool key alt+p
  wait_heard_beyond "$heard" "long.wav before Cancel"
  xdotool key Escape
  wait_exit
  expect_output 'canceled\r\n'
  sound_settled >/dev/null
}

# Samples heard since byte $1 of the recording near a quarter of full scale
# (8192 in 16 bits): the sound arrived at its level, neither garbled (byte
# order, sample kind) nor silent.
heard_at_level() {
  od -An -v -td2 -w2 -j "$1" "$WORK/heard.raw" | awk '$1 >= 6144 && $1 <= 10240 { n++ } END { print n + 0 }'
}

# Every sample format the other front-ends play is heard at its level: the
# system takes some as they are and the player converts the rest.
case_playback_formats() {
  start_sound_server
  # name, byte order, tag, channels, bits, container bytes, one sample at
  # about 0.25, as stored.
  local formats=(
    "f64 le 3 1 64 8 000000000000d03f"
    "f32 le 3 1 32 4 0000803e"
    "s24 le 1 1 24 3 000020"
    "u8 le 1 1 8 1 a0"
    "mulaw le 7 1 8 1 a0"
    "alaw le 6 1 8 1 8a"
    "rifx16 be 1 1 16 2 2000"
    "six le 1 6 16 2 0020"
  )
  local entry
  for entry in "${formats[@]}"; do
    # shellcheck disable=SC2086  # the entry's words are the arguments
    set -- $entry
    python3 "$HERE/make_wave.py" "$MEDIA/$1.wav" level "${@:2}" 2 || fail "could not write $1.wav"
  done
  start
  local name offset
  for entry in "${formats[@]}"; do
    name=${entry%% *}
    select_file "$name"
    wait_preview preview.format "0:02.00  $(preview_words "$name")"
    # The last file's sound is all recorded before this one's is looked for.
    sound_settled >/dev/null
    offset=$(stat -c %s "$WORK/heard.raw")
    xdotool key alt+p
    # A quarter of a second at the level: heard, not just begun (a garbled or
    # silent format has next to none). Not more: on a loaded machine Wine's
    # sound and the recorder both drop parts of a two-second sound.
    local deadline=$((SECONDS + 15))
    until [ "$(heard_at_level "$offset")" -ge 2000 ]; do
      [ -z "$(preview_text preview.status)" ] || fail "$name.wav: $(preview_text preview.status)"
      [ $SECONDS -lt $deadline ] || fail "$name.wav not heard at its level ($(heard_at_level "$offset") samples)"
      sleep 0.2
    done
    wait_preview preview.play "&Play"
  done
  xdotool key Escape
  wait_exit
  expect_output 'canceled\r\n'
}

# What the preview calls each format of case_playback_formats.
preview_words() {
  case $1 in
    f64) echo "8 kHz  mono  float 64-bit" ;;
    f32) echo "8 kHz  mono  float 32-bit" ;;
    s24) echo "8 kHz  mono  24-bit" ;;
    u8) echo "8 kHz  mono  8-bit" ;;
    mulaw) echo "8 kHz  mono  mu-law" ;;
    alaw) echo "8 kHz  mono  A-law" ;;
    rifx16) echo "8 kHz  mono  16-bit" ;;
    six) echo "8 kHz  6 channels  16-bit" ;;
  esac
}

# A name the code page cannot carry is never previewed as the look-alike it
# would become: Ωmega.wav is not Omega.wav.
case_preview_of_names_outside_the_code_page() {
  mkdir -p "$MEDIA/cp"
  python3 "$HERE/make_wave.py" "$MEDIA/cp/Omega.wav" tone 2 || fail "could not write Omega.wav"
  python3 "$HERE/make_wave.py" "$MEDIA/cp/Ωmega.wav" tone 3 || fail "could not write Ωmega.wav"
  start
  type_name "cp"
  xdotool key Return  # a folder's name opens it
  select_file O
  wait_preview preview.format "0:02.00  8 kHz  mono  16-bit"
  # The other of the two names, wherever the list sorts it.
  xdotool key End
  if ! name_box_says "Ωmega.wav" 10; then
    xdotool key Home
    name_box_says "Ωmega.wav" 30 || fail "Ωmega.wav could not be selected"
  fi
  wait_preview preview.format "This file name cannot be passed on in the system's code page"
  [ "$(preview_text preview.file)" = "" ] || fail "details shown: $(preview_text preview.file)"
  xdotool key Escape
  wait_exit
  expect_output 'canceled\r\n'
}

# The band lies below the dialog's own controls, in line with them, inside
# the dialog, its controls apart; it follows the dialog's size, and its
# dialog units scale with the DPI.
case_preview_layout() {
  local rows96 rows_big rows144
  start
  wait_preview preview.format "No file selected"
  rows96=$(dialog_lines)
  python3 "$HERE/check_layout.py" <<<"$rows96" || fail "layout at 96 DPI"
  xdotool windowsize "$WINDOW" 900 700
  local grown=
  for _ in $(seq 50); do
    rows_big=$(dialog_lines)
    [ "$(head -n 1 <<<"$rows_big" | awk '{ print $10 - $8 }')" -ge 880 ] && { grown=1; break; }
    sleep 0.2
  done
  [ -n "$grown" ] || fail "the dialog could not be made larger"
  python3 "$HERE/check_layout.py" <<<"$rows_big" || fail "layout after a resize"
  python3 "$HERE/check_layout.py" --grown <(cat <<<"$rows96") <<<"$rows_big" || fail "the band did not follow the dialog's size"
  xdotool key Escape
  wait_exit
  expect_output 'canceled\r\n'

  DPI_SET=1
  set_dpi 144
  start
  wait_preview preview.format "No file selected"
  rows144=$(dialog_lines)
  python3 "$HERE/check_layout.py" <<<"$rows144" || fail "layout at 144 DPI"
  python3 "$HERE/check_layout.py" --scaled <(cat <<<"$rows96") <<<"$rows144" || fail "the band did not scale with the DPI"
  xdotool key Escape
  wait_exit
  expect_output 'canceled\r\n'
}

make_fixtures
"case_$CASE"
echo "PASS [$CASE]"
