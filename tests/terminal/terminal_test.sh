#!/usr/bin/env bash
# End-to-end tests of wavepick in a real terminal: tmux runs the program in a
# fixed-size pane, keys go in with send-keys, the screen is polled with
# capture-pane, and the program's standard output, standard error, exit
# status and the terminal's mode before and after are captured to files.
#
# Usage: terminal_test.sh CASE PATH_TO_WAVEPICK
set -u

CASE=$1
BIN=$(readlink -f "$2")
WORK=$(mktemp -d "${TMPDIR:-/tmp}/wavepick-term.XXXXXX")
FIX=$WORK/media
SOCKET="wavepick-test-$$"
PANES=0
TMUX_CMD=(tmux -u -L "$SOCKET-$PANES" -f /dev/null)

SERVICE_PIDS=()

cleanup() {
  "${TMUX_CMD[@]}" kill-server >/dev/null 2>&1
  [ ${#SERVICE_PIDS[@]} -eq 0 ] || kill "${SERVICE_PIDS[@]}" 2>/dev/null
  chmod -R u+rwx "$WORK" 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
  echo "FAIL [$CASE]: $*"
  echo "----- screen -----"
  "${TMUX_CMD[@]}" capture-pane -p -t t 2>/dev/null
  echo "----- stdout -----"; cat -A "$WORK/out" 2>/dev/null
  echo "----- stderr -----"; cat -A "$WORK/err" 2>/dev/null
  exit 1
}

screen() { "${TMUX_CMD[@]}" capture-pane -p -t t; }
keys() { "${TMUX_CMD[@]}" send-keys -t t "$@"; }
type_text() { "${TMUX_CMD[@]}" send-keys -t t -l "$1"; }

# Polls until the screen shows (or, with -n, no longer shows) a text.
wait_screen() {
  local negate=0
  if [ "$1" = -n ]; then negate=1; shift; fi
  local text=$1 deadline=$((SECONDS + ${2:-10}))
  while [ $SECONDS -lt $deadline ]; do
    if screen | grep -qF -- "$text"; then
      [ $negate = 0 ] && return 0
    else
      [ $negate = 1 ] && return 0
    fi
    sleep 0.1
  done
  if [ $negate = 0 ]; then fail "screen never showed: $text"; else fail "screen still shows: $text"; fi
}

wait_exit() {
  local deadline=$((SECONDS + ${1:-10}))
  while [ $SECONDS -lt $deadline ]; do
    [ -s "$WORK/stty.after" ] && return 0
    sleep 0.1
  done
  fail "the program did not end"
}

wait_screen_either() {
  local deadline=$((SECONDS + 10))
  while [ $SECONDS -lt $deadline ]; do
    screen | grep -qF -e "$1" -e "$2" && return 0
    sleep 0.1
  done
  fail "screen never showed: $1, nor: $2"
}

# Ends this case's pane, so that the case can start the program again. The
# next pane gets a server of its own: kill-server returns before the old one
# has gone, and a new session could otherwise join the dying server.
reset_pane() {
  "${TMUX_CMD[@]}" kill-server >/dev/null 2>&1
  PANES=$((PANES + 1))
  TMUX_CMD=(tmux -u -L "$SOCKET-$PANES" -f /dev/null)
  rm -f "$WORK/rc" "$WORK/stty.after" "$WORK/tty.raw"
}

# The program was ended by a signal: the shell's status 128+N, nothing on
# standard output or error, and the terminal as it was.
expect_signal_death() {
  local status=$1
  wait_exit
  [ "$(cat "$WORK/rc")" = "$status" ] || fail "exit status $(cat "$WORK/rc"), expected $status"
  [ ! -s "$WORK/out" ] || fail "standard output is not empty"
  [ ! -s "$WORK/err" ] || fail "standard error is not empty"
  expect_terminal_restored
}

# The result line had nowhere to go: still status 0 (read from file $1),
# nothing on standard error, and nothing of it on the terminal.
expect_unwritable_result() {
  [ "$(cat "$1")" = 0 ] || fail "exit status $(cat "$1")"
  [ ! -s "$WORK/err" ] || fail "standard error is not empty"
  screen | grep -qF "filename:" && fail "the result reached the terminal"
  expect_terminal_restored
}

still_running() { [ ! -e "$WORK/rc" ] || fail "the dialog closed: $(cat "$WORK/rc")"; }

expect_output() {
  local expected=$1
  [ "$(cat "$WORK/rc")" = 0 ] || fail "exit status $(cat "$WORK/rc"), expected 0"
  [ ! -s "$WORK/err" ] || fail "standard error is not empty"
  printf '%s\n' "$expected" | cmp -s - "$WORK/out" || fail "stdout differs from: $expected"
  expect_terminal_restored
}

expect_terminal_restored() {
  cmp -s "$WORK/stty.before" "$WORK/stty.after" || fail "terminal mode changed: $(cat "$WORK/stty.before") -> $(cat "$WORK/stty.after")"
  screen | grep -qF "Open wave file" && fail "the dialog is still on the screen after the program ended"
  return 0
}

make_fixtures() {
  mkdir -p "$FIX/Other" "$FIX/sub.dir"
  touch "$FIX/chord.wav" "$FIX/TAKE.WAV" "$FIX/take2.wav" "$FIX/take10.wav" "$FIX/notes.txt" \
    "$FIX/chimes" "$FIX/Shortcut.lnk" "$FIX/.hidden.wav" "$FIX/Other/deep.wav" "$FIX/sub.dir/in.wav" \
    "$FIX/esc"$'\e'"[31mred.wav"
}

# Starts the program in a new pane. $1: a shell snippet run in place of the
# plain command (the program is "$BIN"), to change its environment or streams.
start() {
  local run=${1:-'"$BIN"'}
  # With a second argument "own", the snippet redirects the program's streams itself.
  local streams=' > "'"$WORK"'/out" 2> "'"$WORK"'/err"'
  [ "${2:-}" = own ] && streams=
  cat > "$WORK/pane.sh" <<PANE
#!/bin/sh
# A trap, unlike an ignored signal, is reset for the program: Ctrl-C and
# Ctrl-Z reach it, and this script still records how it ended.
trap : INT TSTP QUIT
ulimit -c 0  # SIGQUIT's core dump would land in the fixture folder
cd "\$START_DIR"
stty -g > "$WORK/stty.before"
BIN="$BIN"
# In a subshell, so that the shell's own "Terminated" note stays out of err.
( $run )$streams
echo \$? > "$WORK/rc"
stty -g > "$WORK/stty.after"
exec sleep 600
PANE
  "${TMUX_CMD[@]}" new-session -d -s t -x "${WIDTH:-80}" -y "${HEIGHT:-24}" \
    -e LC_ALL=C.UTF-8 -e TERM=xterm-256color -e START_DIR="${START_DIR:-$FIX}" -e SystemRoot=/nonexistent \
    sh "$WORK/pane.sh" || fail "tmux did not start"
  # What the program writes to the terminal, for checks of its modes.
  "${TMUX_CMD[@]}" pipe-pane -t t -o "cat >> '$WORK/tty.raw'"
}

# The program started in this test's own pane (tests may run side by side):
# the pane's shell leads the session the program runs in.
program_pid() {
  local shell_pid
  shell_pid=$("${TMUX_CMD[@]}" display-message -p -t t '#{pane_pid}')
  pgrep -s "$shell_pid" -x "$(basename "$BIN" | cut -c1-15)" || fail "no program process"
}

# Picks chord.wav with the arrows (nothing is selected at first; two folders
# come before it) and expects it as the result.
pick_chord() {
  keys Down Down Down
  wait_screen "File name:     chord.wav"
  keys Enter
  wait_exit
  expect_output "filename: '$FIX/chord.wav'"
}

case_pick_by_arrows() {
  start
  wait_screen "Open wave file"
  pick_chord
}

case_pick_by_typing() {
  start
  wait_screen "Open wave file"
  type_text "take10.wav"
  wait_screen "File name:     take10.wav"
  keys Enter
  wait_exit
  expect_output "filename: '$FIX/take10.wav'"
}

case_cancel() {
  start
  wait_screen "Open wave file"
  keys Escape
  wait_exit
  expect_output "canceled"
}

case_listing() {
  start
  wait_screen "Open wave file"
  wait_screen "TAKE.WAV"
  wait_screen 'esc\x1b[31mred.wav'
  screen | grep -qF "notes.txt" && fail "a file that does not match the pattern is listed"
  screen | grep -qF ".hidden.wav" && fail "a dot entry is listed before it was asked for"
  # Folders first, then files in natural order.
  screen | grep -A1 -F "sub.dir/" | grep -qF "chord.wav" || fail "folders do not come first"
  screen | grep -A1 -F "take2.wav" | grep -qF "take10.wav" || fail "take2 does not come before take10"
  keys C-t
  wait_screen ".hidden.wav"
  keys C-t
  wait_screen -n ".hidden.wav"
  keys Escape
  wait_exit
  expect_output "canceled"
}

case_refusals_keep_dialog_open() {
  start
  wait_screen "Open wave file"
  for name in Shortcut.lnk chimes; do
    type_text "$name"
    keys Enter
    # The marker proves the dialog read keys after the refusal.
    type_text "#"
    wait_screen "File name:     $name#"
    still_running
    keys C-u
    wait_screen -n "$name#"
  done
  type_text "chord.wav"
  keys Enter
  wait_exit
  expect_output "filename: '$FIX/chord.wav'"
}

case_default_extension() {
  start
  wait_screen "Open wave file"
  type_text "chord"
  keys Enter
  wait_exit
  expect_output "filename: '$FIX/chord.wav'"
}

case_missing_file() {
  start
  wait_screen "Open wave file"
  type_text "nothere.wav"
  keys Enter
  wait_screen "File does not exist"
  still_running
  keys Escape
  wait_exit
  expect_output "canceled"
}

case_invalid_name() {
  start
  wait_screen "Open wave file"
  keys Down Down Down Down
  wait_screen 'File name:     esc\x1b[31mred.wav'
  keys Enter
  wait_screen "not valid"
  still_running
  keys Escape
  wait_exit
  expect_output "canceled"
}

case_folder_navigation() {
  start
  wait_screen "Open wave file"
  keys Down Enter
  wait_screen "Look in: $FIX/Other"
  wait_screen "deep.wav"
  keys BSpace
  wait_screen "Look in: $FIX"
  wait_screen "chord.wav"
  type_text "sub.dir"
  keys Enter
  wait_screen "Look in: $FIX/sub.dir"
  type_text "../Other/./deep"
  keys Enter
  wait_exit
  expect_output "filename: '$FIX/Other/deep.wav'"
}

# Each terminating signal, from a key or from kill: the terminal comes back
# first, then the program ends as the signal would (the shell's 128+N).
case_signals_restore_terminal() {
  local row how signal status
  for row in "key C-c INT 130" "key C-\\ QUIT 131" "kill - TERM 143" "kill - HUP 129" "kill - QUIT 131"; do
    read -r how key signal status <<<"$row"
    reset_pane
    start
    wait_screen "Open wave file"
    if [ "$how" = key ]; then keys "$key"; else kill -"$signal" "$(program_pid)"; fi
    expect_signal_death "$status"
    expect_paste_mode_off
  done
}

case_no_terminal() {
  # No controlling terminal at all: must answer at once, never wait.
  setsid timeout 10 "$BIN" < /dev/null > "$WORK/out" 2> "$WORK/err"
  echo $? > "$WORK/rc"
  [ "$(cat "$WORK/rc")" = 0 ] || fail "exit status $(cat "$WORK/rc")"
  printf 'canceled\n' | cmp -s - "$WORK/out" || fail "expected canceled"
  [ ! -s "$WORK/err" ] || fail "standard error is not empty"
  # A terminal, but no usable TERM.
  for term in "" dumb no-such-terminal; do
    reset_pane
    start "TERM='$term' timeout --foreground 10 \"\$BIN\""
    wait_exit
    expect_output "canceled"
  done
}

case_stdout_closed() {
  start '"$BIN" >&-'
  wait_screen "Open wave file"
  keys Down Down Down Enter
  wait_exit
  expect_unwritable_result "$WORK/rc"
}

case_closed_pipe() {
  start '{ "$BIN"; echo $? > "'"$WORK"'/status"; } | true'
  wait_screen "Open wave file"
  keys Down Down Down Enter
  wait_exit
  expect_unwritable_result "$WORK/status"
}

# A folder whose files' full paths are 259 and 260 bytes long.
make_long_folder() {
  local dir=$FIX
  while [ $(( ${#dir} + 60 )) -lt 245 ]; do dir=$dir/$(printf 'd%.0s' $(seq 50)); done
  mkdir -p "$dir"
  LONG_DIR=$dir
  local room=$((259 - ${#dir} - 1 - 4))
  FIT_NAME=$(printf 'f%.0s' $(seq $room)).wav
  OVER_NAME=$(printf 'g%.0s' $(seq $((room + 1)))).wav
  touch "$dir/$FIT_NAME" "$dir/$OVER_NAME"
}

# The buffer holds 259 bytes and a NUL: one byte more cannot be delivered,
# and the dialog says so and stays open; the longest path is taken whole.
case_path_length() {
  make_long_folder
  [ $(( ${#LONG_DIR} + 1 + ${#FIT_NAME} )) = 259 ] || fail "fixture path is not 259 bytes"
  START_DIR=$LONG_DIR start
  wait_screen "Open wave file"
  type_text "$OVER_NAME"
  keys Enter
  wait_screen "The path is too long: 260 bytes; at most 259."
  still_running
  keys C-u
  type_text "$FIT_NAME"
  keys Enter
  wait_exit
  expect_output "filename: '$LONG_DIR/$FIT_NAME'"
}

# Writes a 16-bit mono 8 kHz WAVE file of $2 frames: silence, then noise.
make_wav() {
  local file=$1 frames=$2
  local data=$((frames * 2))
  le32() { printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)) $(($1 >> 16 & 255)) $(($1 >> 24 & 255)); }
  {
    printf "RIFF$(le32 $((36 + data)))WAVEfmt $(le32 16)\x01\x00\x01\x00$(le32 8000)$(le32 16000)\x02\x00\x10\x00"
    printf "data$(le32 $data)"
    head -c $((data / 2)) /dev/zero
    head -c $((data - data / 2)) /dev/urandom
  } > "$file"
}

case_details_and_preview() {
  make_wav "$FIX/tone.wav" 8000
  mkfifo "$FIX/fifo.wav"
  WIDTH=120 HEIGHT=30 start
  wait_screen "0:01.00  8 kHz  mono  16-bit"
  wait_screen "not a regular file"  # the FIFO: listed, never opened
  screen | grep -F "chord.wav" | grep -qF "not WAVE" || fail "an empty .wav is not marked as not WAVE"
  type_text "to"
  wait_screen "16.0 KB  "  # the preview's size line for tone.wav
  screen | grep -qE "[█#]" || fail "no waveform in the preview"
  keys C-p
  wait_screen -n "16.0 KB  "
  # The FIFO's preview says what it is, once, instead of "Reading..." for ever.
  keys C-p C-u
  type_text "fi"
  wait_screen "│fifo.wav"
  wait_screen "│not a regular file"
  wait_screen -n "Reading..."
  keys Escape
  wait_exit
  expect_output "canceled"
}

# As a user that is not root (made one with setpriv when the tests run as
# root): a folder that may be listed but not entered, and a file that may
# not be read, say what the system said.
case_permissions() {
  mkdir "$FIX/listonly"
  touch "$FIX/listonly/a.wav" "$FIX/locked.wav"
  chmod 744 "$FIX/listonly"
  chmod 000 "$FIX/locked.wav"
  local run='"$BIN"'
  if [ "$(id -u)" = 0 ]; then
    chmod 755 "$WORK"
    run='chown 65534 "$(tty)" && setpriv --reuid=65534 --regid=65534 --clear-groups "$BIN"'
  fi
  WIDTH=120 start "$run"
  wait_screen "Open wave file"
  type_text "locked"
  wait_screen "│locked.wav"
  wait_screen "│cannot read: permission denied"
  keys C-u
  type_text "listonly/a.wav"
  keys Enter
  wait_screen "Cannot open 'listonly/a.wav': Permission denied"
  still_running
  keys Escape
  wait_exit
  expect_output "canceled"
}

case_hook_protocol() {
  BIN=$(readlink -f "$HOOK_PROBE")
  start 'HOOK_LOG="'"$WORK"'/hook.log" "$BIN"'
  wait_screen "Hook probe"
  keys Down Down Down
  wait_screen "File name:     chord.wav"
  keys Enter  # refused: returned 1 with the slot set
  keys Right  # the name came from the list, marked: keep it and add to it
  type_text "#"
  wait_screen "File name:     chord.wav#"
  still_running
  keys BSpace Enter  # returned 1 with an empty slot: accepted
  wait_exit
  expect_output "1 $FIX/chord.wav"
  local expected
  expected=$(printf '%s\n' "WM_INITDIALOG Hook probe" CDN_INITDONE CDN_FOLDERCHANGE CDN_SELCHANGE \
    CDN_SELCHANGE CDN_SELCHANGE CDN_SELCHANGE "CDN_FILEOK $FIX/chord.wav chord.wav window=same" \
    "CDN_FILEOK $FIX/chord.wav chord.wav window=same")
  [ "$(cat "$WORK/hook.log")" = "$expected" ] || fail "hook calls differ: $(cat "$WORK/hook.log")"
}

pane_tty() { "${TMUX_CMD[@]}" display-message -p -t t '#{pane_tty}'; }

# Waits until the dialog has the terminal: canonical input switched off.
wait_dialog_mode() {
  local tty deadline=$((SECONDS + 10))
  tty=$(pane_tty)
  while [ $SECONDS -lt $deadline ]; do
    stty -a < "$tty" 2>/dev/null | grep -qw -- -icanon && return 0
    sleep 0.1
  done
  fail "the dialog never took the terminal"
}

# --- Hostile environments: whatever happens, one right line, exit 0, nothing
# on standard error, and the terminal as it was.

case_tiny_terminals() {
  for size in 1x1 20x5; do
    reset_pane
    WIDTH=${size%x*} HEIGHT=${size#*x} start
    wait_dialog_mode  # what fits of "Terminal too small" differs by terminal
    keys Down Enter Escape
    wait_exit
    expect_output "canceled"
  done
}

case_resizes_while_scrolling() {
  for i in $(seq 60); do touch "$FIX/many$i.wav"; done
  start
  wait_screen "Open wave file"
  for size in 100x40 30x12 120x8 40x60 80x24 1x1 80x24; do
    "${TMUX_CMD[@]}" resize-window -t t -x "${size%x*}" -y "${size#*x}"
    keys Down Down Down PageDown
  done
  wait_screen "Open wave file"
  keys C-u
  type_text "chord.wav"
  keys Enter
  wait_exit
  expect_output "filename: '$FIX/chord.wav'"
}

case_stop_and_continue() {
  # A job-control shell, as a user's is: the program gets its own process
  # group (an orphaned one could not stop), and "fg" resumes it once the test
  # has looked at the terminal.
  # bash finds the terminal for job control through its own standard error.
  start 'bash -c '"'"'set -m; "$0" > "$1/out" 2> "$1/err"; s=$?; while [ $s = 148 ]; do
    while [ ! -e "$1/continue" ]; do sleep 0.1; done; fg >/dev/null; s=$?; done; exit $s'"'"' "$BIN" "'"$WORK"'"' own
  wait_screen "Open wave file"
  keys C-z
  wait_screen -n "Open wave file"  # the shell's screen is back while stopped
  local mode
  mode=$(stty -g < "$(pane_tty)")
  [ "$mode" = "$(cat "$WORK/stty.before")" ] || fail "terminal not restored while stopped: $mode"
  touch "$WORK/continue"
  wait_screen "Open wave file"
  pick_chord
}

case_hangup_without_sighup() {
  # As under nohup: SIGHUP ignored, so only the terminal itself says it has
  # gone. The dialog must end with "canceled", not spin on end-of-file.
  # LeakSanitizer's check at exit stops every thread with ptrace, and the
  # SIGCONT the kernel sends an orphaned process group (the pane's shell dies
  # with the terminal) can leave it waiting for ever: not the program's fault.
  start 'trap "" HUP; ASAN_OPTIONS=detect_leaks=0 "$BIN"'
  wait_screen "Open wave file"
  local pid
  pid=$(program_pid)
  "${TMUX_CMD[@]}" kill-server
  local deadline=$((SECONDS + 10))
  while kill -0 "$pid" 2>/dev/null && [ $SECONDS -lt $deadline ]; do sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then
    kill -9 "$pid"
    fail "the program kept running after its terminal hung up"
  fi
  printf 'canceled\n' | cmp -s - "$WORK/out" || fail "expected canceled"
  [ ! -s "$WORK/err" ] || fail "standard error is not empty"
}

case_hostile_names() {
  local long
  long=$(printf 'n%.0s' $(seq 251)).wav
  touch "$FIX/$long" "$FIX/bad"$'\xff\xc3'".wav" "$FIX/osc"$'\e]2;owned\a'".wav" \
    "$FIX/c1"$'\xc2\x9b'"31m.wav" "$FIX/line"$'\n'"feed.wav" "$FIX/car"$'\r'"ret.wav" \
    "$FIX/x"$'\xe2\x80\xae'"gnp.wav" "$FIX/a"$'\xe2\x80\x8b'"zero.wav"
  mkfifo "$FIX/fifo.wav"
  ln -s loop.wav "$FIX/loop.wav"
  ln -s nowhere "$FIX/dangling.wav"
  if [ "$(id -u)" = 0 ]; then mknod "$FIX/device.wav" c 1 3; fi  # /dev/null's numbers
  local title_before
  WIDTH=120 HEIGHT=40 start
  title_before=$("${TMUX_CMD[@]}" display-message -p -t t '#{pane_title}')
  wait_screen 'bad\xff\xc3.wav'
  wait_screen 'osc\x1b]2;owned\x07.wav'
  wait_screen 'c1\xc2\x9b31m.wav'
  wait_screen 'line\x0afeed.wav'
  wait_screen 'car\x0dret.wav'
  wait_screen 'x\xe2\x80\xaegnp.wav'  # not "xvaw.png"
  wait_screen 'a\xe2\x80\x8bzero.wav'
  wait_screen "fifo.wav"
  wait_screen "nnnnnnnnnn"
  [ "$("${TMUX_CMD[@]}" display-message -p -t t '#{pane_title}')" = "$title_before" ] || fail "a name changed the pane title"
  # Picked from the list (type-ahead, then a step away and back), the name
  # with a line feed cannot be confirmed: the result must stay one line.
  type_text "line"
  keys C-u Down Up
  wait_screen 'File name:     line\x0afeed.wav'
  keys Enter
  wait_screen "not valid"
  keys C-u
  type_text "fifo.wav"  # listed, and confirmable, but never opened
  keys Enter
  wait_exit
  expect_output "filename: '$FIX/fifo.wav'"
}

# Only a lone Esc cancels: Alt with a letter, unknown function keys and
# other sequences are read whole and dropped, Alt-Backspace deletes a word,
# and a paste is text for the name field, line feed and all dropped.
case_keys_and_pastes() {
  start
  wait_screen "Open wave file"
  type_text "cho"
  keys M-o M-n
  wait_screen "File name:     cho"
  for sequence in $'\e[25~' $'\e[57427u' $'\e]2;x\a' $'\eOP'; do
    "${TMUX_CMD[@]}" send-keys -t t -l "$sequence"
  done
  type_text " tail"
  wait_screen "File name:     cho tail"
  keys M-BSpace
  type_text "#"
  wait_screen "File name:     cho #"
  still_running
  keys C-w C-w
  type_text "x"
  wait_screen "File name:     x"
  # End as the Linux console and tmux send it: with nothing typed, the list
  # goes to its end.
  keys C-u
  "${TMUX_CMD[@]}" send-keys -t t -l $'\e[4~'
  wait_screen "File name:     take10.wav"
  keys C-u
  "${TMUX_CMD[@]}" set-buffer -b p "$(printf 'cho\nrd.\twav')"
  "${TMUX_CMD[@]}" paste-buffer -p -d -b p -t t
  wait_screen "File name:     chord.wav"
  still_running
  keys Enter
  wait_exit
  expect_output "filename: '$FIX/chord.wav'"
  expect_paste_mode_off
}

# The last bracketed-paste switch the program wrote turned it off.
# (The pane's output reaches the file a little later: poll.)
expect_paste_mode_off() {
  local last deadline=$((SECONDS + 5))
  while :; do
    last=$(grep -ao $'\e\[?2004[hl]' "$WORK/tty.raw" 2>/dev/null | tail -n 1)
    [ "$last" = $'\e[?2004l' ] && return 0
    [ $SECONDS -lt $deadline ] || fail "bracketed paste left on (last switch: ${last:-none})"
    sleep 0.1
  done
}

# A file system that stalls, as an unreachable mount does (a preload library
# holds opendir, readdir or stat for marked paths until a release file
# appears): the keyboard is answered all the while, and the program ends
# while the stall still holds. Release files are made only at the very end.
case_stalled_file_system() {
  mkdir -p "$FIX/slowSTALLOPEN" "$FIX/manySTALLREAD"
  touch "$FIX/slowSTALLOPEN/a.wav" "$FIX/STALLSTAT.wav"
  for i in $(seq 20); do touch "$FIX/manySTALLREAD/f$i.wav"; done
  local preload='LD_PRELOAD="'"$STALL_PRELOAD"'" ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0'
  # A folder whose opendir never answers: going up and Esc still work.
  start "$preload STALL_RELEASE='$WORK/release1' \"\$BIN\""
  wait_screen "Open wave file"
  type_text "slow"
  keys Enter
  wait_screen "Look in: $FIX/slowSTALLOPEN"
  wait_screen "Reading folder... 0 entries"
  keys M-Up
  wait_screen "chord.wav"
  keys Escape
  wait_exit
  expect_output "canceled"
  [ ! -e "$WORK/release1" ] || fail "the stall was released before the program ended"
  # A folder whose read stalls midway: what arrived is shown, then the rest.
  reset_pane
  start "$preload STALL_RELEASE='$WORK/release2' \"\$BIN\""
  wait_screen "Open wave file"
  type_text "many"
  keys Enter
  wait_screen "Reading folder... 3 entries"
  wait_screen "f1.wav"
  touch "$WORK/release2"
  wait_screen " -/20 "
  wait_screen "f15.wav"  # and in natural order
  keys Escape
  wait_exit
  expect_output "canceled"
  # A must-exist check whose stat never answers: "Checking..." and Esc.
  reset_pane
  start "$preload STALL_RELEASE='$WORK/release3' \"\$BIN\""
  wait_screen "Open wave file"
  type_text "STALLSTAT.wav"
  keys Enter
  wait_screen "Checking..."
  keys Escape
  wait_exit
  expect_output "canceled"
  [ ! -e "$WORK/release3" ] || fail "the stall was released before the program ended"
  touch "$WORK/release1" "$WORK/release3"  # lets abandoned workers' processes go
}

# Sound without sound hardware: ALSA's default device is the file plugin
# over "null" (which is not paced), so what the program played lands in a
# file; or a device that does not exist.
asound_home() {
  mkdir -p "$WORK/home"
  printf '%s\n' "$1" > "$WORK/home/.asoundrc"
}

case_playback_plays_the_files_samples() {
  make_wav "$FIX/tone.wav" 8000
  asound_home 'pcm.!default { type file slave.pcm "null" file "'"$WORK/played.raw"'" format "raw" }'
  WIDTH=120 start "HOME='$WORK/home' \"\$BIN\""
  wait_screen "Open wave file"
  type_text "ton"
  wait_screen "File name:     tone.wav"
  keys C-o
  local deadline=$((SECONDS + 10))
  while [ "$(stat -c %s "$WORK/played.raw" 2>/dev/null || echo 0)" -lt 16000 ]; do
    [ $SECONDS -lt $deadline ] || fail "the file was not played whole"
    sleep 0.1
  done
  # The device may pad the end with silence; the file's samples come first.
  tail -c +45 "$FIX/tone.wav" | cmp -s -n 16000 - "$WORK/played.raw" ||
    fail "the samples played are not the file's ($(stat -c %s "$WORK/played.raw") bytes played)"
  keys Escape
  wait_exit
  expect_output "canceled"
  # No usable device: the dialog says so and goes on working.
  reset_pane
  asound_home 'pcm.!default { type hw card 99 }'
  WIDTH=120 start "HOME='$WORK/home' \"\$BIN\""
  wait_screen "Open wave file"
  type_text "ton"
  wait_screen "File name:     tone.wav"
  keys C-o
  wait_screen "No sound device:"
  keys Enter
  wait_exit
  expect_output "filename: '$FIX/tone.wav'"
}

# Non-zero bytes captured from the sound server's null sink so far.
sound_heard() { tr -d '\0' < "$WORK/heard.raw" | wc -c; }

# Polls until what the sink has heard stops growing for a second, then
# prints it.
sound_settled() {
  local before after deadline=$((SECONDS + 20))
  before=$(sound_heard)
  while [ $SECONDS -lt $deadline ]; do
    sleep 1
    after=$(sound_heard)
    [ "$after" = "$before" ] && { echo "$after"; return 0; }
    before=$after
  done
  fail "the sound never stopped"
}

# Where timing matters, a sound server paces playback: PulseAudio with a
# null sink, ALSA's default routed to it, its monitor recorded. Moving to
# another file stops the sound, and so does the play key pressed again.
case_playback_stops() {
  command -v pulseaudio >/dev/null && command -v parec >/dev/null || fail "pulseaudio and parec are needed"
  mkdir -p "$WORK/pulse" "$WORK/pulse-home"
  PULSE_RUNTIME_PATH=$WORK/pulse HOME=$WORK/pulse-home pulseaudio -n --daemonize=no \
    --exit-idle-time=-1 --disable-shm=yes --use-pid-file=no --system=false \
    --load="module-null-sink sink_name=nullsink" \
    --load="module-native-protocol-unix socket=$WORK/pulse/native auth-anonymous=1" \
    > "$WORK/pulse.log" 2>&1 &
  SERVICE_PIDS+=($!)
  local deadline=$((SECONDS + 10))
  until [ -S "$WORK/pulse/native" ]; do
    [ $SECONDS -lt $deadline ] || { cat "$WORK/pulse.log"; fail "the sound server did not start"; }
    sleep 0.1
  done
  export PULSE_SERVER=unix:$WORK/pulse/native
  parec -d nullsink.monitor --raw --format=s16le --rate=8000 --channels=1 > "$WORK/heard.raw" 2>/dev/null &
  SERVICE_PIDS+=($!)
  # Ten seconds of a steady non-zero level, twice.
  local data=160000
  for name in long other; do
    {
      printf 'RIFF\x24\x71\x02\x00WAVEfmt \x10\x00\x00\x00\x01\x00\x01\x00\x40\x1f\x00\x00\x80\x3e\x00\x00\x02\x00\x10\x00'
      printf 'data\x00\x71\x02\x00'
      head -c $data /dev/zero | tr '\0' '\020'
    } > "$FIX/$name.wav"
  done
  asound_home 'pcm.!default { type pulse }
ctl.!default { type pulse }'
  WIDTH=120 start "HOME='$WORK/home' PULSE_SERVER='$PULSE_SERVER' \"\$BIN\""
  wait_screen "Open wave file"
  type_text "lon"
  wait_screen "File name:     long.wav"
  keys C-o
  wait_screen "Playing (^O stops)"
  deadline=$((SECONDS + 10))
  until [ "$(sound_heard)" -gt 0 ]; do
    [ $SECONDS -lt $deadline ] || fail "nothing was heard"
    sleep 0.1
  done
  keys Down  # onto other.wav: the sound stops
  local heard
  heard=$(sound_settled)
  [ "$heard" -lt $((data / 2)) ] || fail "moving on did not stop the sound ($heard bytes heard)"
  still_running
  keys C-o
  deadline=$((SECONDS + 10))
  until [ "$(sound_heard)" -gt "$heard" ]; do
    [ $SECONDS -lt $deadline ] || fail "the second file was not heard"
    sleep 0.1
  done
  keys C-o  # pressed again: stops
  local again
  again=$(sound_settled)
  [ $((again - heard)) -lt $((data / 2)) ] || fail "the play key did not stop the sound"
  keys Escape
  wait_exit
  expect_output "canceled"
}

# The platform's habits: completion shown and taken by Enter, going up to
# the folder the user came from, a pattern typed as a filter, the key list.
case_completion_and_navigation() {
  start
  wait_screen "Open wave file"
  wait_screen " -/7 "  # nothing selected yet: a stray Enter picks nothing
  keys Enter
  type_text "ch"
  wait_screen "File name:     chord.wav"
  wait_screen " 3/7 "
  keys BSpace  # drops the completion, not a folder level
  wait_screen "File name:     ch"
  keys BSpace BSpace BSpace BSpace
  wait_screen "Look in: $FIX"
  still_running
  keys Home Enter  # nothing typed: Home is the list's
  wait_screen "Look in: $FIX/Other"
  keys BSpace  # an untouched name: up, with Other/ selected
  wait_screen " 1/7 "
  keys Enter
  wait_screen "Look in: $FIX/Other"
  keys M-Up
  wait_screen " 1/7 "
  type_text "*.txt"
  keys Enter
  wait_screen "Files of type: *.txt"
  wait_screen "notes.txt"
  keys C-f
  wait_screen "Files of type: Wave (*.wav)"
  keys F1
  wait_screen "Keys (F1 or Esc: close)"
  keys Escape  # closes the key list only
  wait_screen -n "Keys (F1 or Esc: close)"
  still_running
  keys C-u
  type_text '"take1'
  wait_screen 'File name:     "take1'
  type_text '0.wav"'
  keys Enter
  wait_exit
  expect_output "filename: '$FIX/take10.wav'"
}

# Mouse reports as the terminal sends them in the mode the program asks for
# (X10 encoding: Esc [ M, then button, column and row, each plus 32, 1-based).
report() {
  printf '\033[M'"\\$(printf %o $(($1 + 32)))\\$(printf %o $(($2 + 32)))\\$(printf %o $(($3 + 32)))"
}
mouse_report() { "${TMUX_CMD[@]}" send-keys -t t -l "$(report "$@")"; }
click() { "${TMUX_CMD[@]}" send-keys -t t -l "$(report 0 "$1" "$2")$(report 3 "$1" "$2")"; }
# Both clicks in one write: on a loaded machine two writes could land
# further apart than a double-click allows.
double_click() {
  "${TMUX_CMD[@]}" send-keys -t t -l \
    "$(report 0 "$1" "$2")$(report 3 "$1" "$2")$(report 0 "$1" "$2")$(report 3 "$1" "$2")"
}

# Mouse: a click selects, a double-click picks, the wheel scrolls, the
# buttons work; a file that appears is counted without a key. Mouse
# reporting is off again at the end.
case_mouse_and_fresh_folder() {
  for i in $(seq 30); do touch "$FIX/many$i.wav"; done
  start
  wait_screen "Open wave file"
  click 5 6  # the third row: chord.wav
  wait_screen "File name:     chord.wav"
  wait_screen " 3/37 "
  mouse_report 65 5 6  # wheel down
  wait_screen -n "sub.dir/"
  touch "$FIX/zz-new.wav"
  wait_screen " 3/38 "  # shown fresh, the selection kept
  mouse_report 64 5 6  # wheel up
  wait_screen "sub.dir/"
  double_click 5 6
  wait_exit
  expect_output "filename: '$FIX/chord.wav'"
  expect_mouse_off
  reset_pane
  start
  wait_screen "Open wave file"
  click 70 22  # [ Cancel ]
  wait_exit
  expect_output "canceled"
}

# The last mouse-mode switch the program wrote turned it off.
expect_mouse_off() {
  local last deadline=$((SECONDS + 5))
  while :; do
    last=$(grep -aoE $'\e\\[\\?1000[hl]|\e\\[\\?1006;1000[hl]' "$WORK/tty.raw" 2>/dev/null | tail -n 1)
    case $last in *l) return 0 ;; esac
    [ $SECONDS -lt $deadline ] || fail "mouse reporting left on (last switch: ${last:-none})"
    sleep 0.1
  done
}

# What a folder's name holds must never break the result line or hide a
# missing extension. Each row: a folder (made with printf escapes), a name
# typed in it, and the message the dialog must show while staying open.
case_path_checks() {
  local row folder name message
  while IFS='|' read -r folder name message; do
    folder=$(printf "$folder")
    mkdir -p "$FIX/$folder"
    touch "$FIX/$folder/a.wav" "$FIX/$folder/noext"
    reset_pane
    START_DIR="$FIX/$folder" start
    wait_screen "Open wave file"
    type_text "$name"
    keys Enter
    wait_screen "$message"
    still_running
    keys Escape
    wait_exit
    expect_output "canceled"
  done <<'ROWS'
nl\ndir|a.wav|The path is not valid: it holds a control character
e\033[2Jd|a.wav|The path is not valid: it holds a control character
cr\rdir|a.wav|The path is not valid: it holds a control character
a\\b.c|noext|This name was not accepted: 'noext'
plain|noext|This name was not accepted: 'noext'
plain|Shortcut.lnk |File does not exist: 'Shortcut.lnk '
ROWS
}

case_folder_removed_while_shown() {
  start
  wait_screen "Open wave file"
  keys Down Enter
  wait_screen "Look in: $FIX/Other"
  wait_screen "deep.wav"
  rm -rf "$FIX/Other"
  keys Down Enter
  # Whichever comes first: the folder's watch empties the list, or the check
  # on Enter finds the file gone.
  wait_screen_either "(no matching files)" "File does not exist"
  keys M-Up  # the name was edited here: Backspace would not climb
  wait_screen "Look in: $FIX"
  mv "$FIX/sub.dir" "$FIX/renamed.dir"
  type_text "sub.dir"
  keys Enter
  wait_screen "File does not exist"
  keys C-u
  type_text "renamed.dir/in.wav"
  keys Enter
  wait_exit
  expect_output "filename: '$FIX/renamed.dir/in.wav'"
}

case_standard_streams() {
  local run
  for run in '"$BIN" <&-' '"$BIN" < /dev/null' '"$BIN" 2>&-'; do
    reset_pane
    start "$run"
    wait_screen "Open wave file"
    pick_chord
  done
  reset_pane
  start '{ "$BIN" > /dev/full; echo $? > "'"$WORK"'/status"; }'
  wait_screen "Open wave file"
  keys Down Down Down Enter
  wait_exit
  expect_unwritable_result "$WORK/status"
}

make_fixtures
"case_$CASE"
echo "PASS [$CASE]"
