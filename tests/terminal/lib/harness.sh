# The terminal cases' harness: the program runs in a tmux pane of its own
# server, keys go in with send-keys, the screen is polled with capture-pane;
# its streams, exit status and the terminal's mode go to files.
#
# Run one case alone (the cases are the case_* functions in cases/*.sh):
#   bash tests/terminal/run_case.sh CASE build-tests/wavepick
# or through CTest: ctest --test-dir build-tests -R '^terminal\.CASE$'
#
# Helpers read the globals harness_begin sets: CASE, BIN (the program), WORK
# (the case's work folder: out, err, rc, stty.before, stty.after, tty.raw),
# FIX (the fixtures' folder) and TMUX_CMD (the current pane's server).
# shellcheck shell=bash

# Sets up one case's run: a fresh work folder, the name of the first pane's
# tmux server, and the trap that ends and removes them all.
# $1: the case's name (for messages), $2: the program to test.
harness_begin() {
  CASE=$1
  BIN=$(readlink -f "$2")
  WORK=$(mktemp -d "${TMPDIR:-/tmp}/wavepick-term.XXXXXX")
  FIX=$WORK/media
  SOCKET="wavepick-test-$$"
  PANES=0
  TMUX_CMD=(tmux -u -L "$SOCKET-$PANES" -f /dev/null)
  # Background services a case starts (a sound server); ended by cleanup.
  SERVICE_PIDS=()
  trap cleanup EXIT
  # These cases are the terminal dialog's: no desktop window may answer in
  # its place when the suite runs on a desktop.
  unset DISPLAY WAYLAND_DISPLAY WAVEPICK_QUIET
}

cleanup() {
  "${TMUX_CMD[@]}" kill-server >/dev/null 2>&1
  [ ${#SERVICE_PIDS[@]} -eq 0 ] || kill "${SERVICE_PIDS[@]}" 2>/dev/null
  chmod -R u+rwx "$WORK" 2>/dev/null
  rm -rf "$WORK"
}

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
  local deadline=$((SECONDS + 10)) patterns=() text
  for text in "$@"; do patterns+=(-e "$text"); done
  while [ $SECONDS -lt $deadline ]; do
    screen | grep -qF "${patterns[@]}" && return 0
    sleep 0.1
  done
  fail "screen never showed any of: $*"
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

# Ends this case's pane, so that the case can start the program again. The
# next pane gets a server of its own: kill-server returns before the old one
# has gone, and a new session could otherwise join the dying server.
reset_pane() {
  "${TMUX_CMD[@]}" kill-server >/dev/null 2>&1
  PANES=$((PANES + 1))
  TMUX_CMD=(tmux -u -L "$SOCKET-$PANES" -f /dev/null)
  rm -f "$WORK/rc" "$WORK/stty.after" "$WORK/tty.raw"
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

still_running() { [ ! -e "$WORK/rc" ] || fail "the dialog closed: $(cat "$WORK/rc")"; }

expect_output() {
  local expected=$1
  [ "$(cat "$WORK/rc")" = 0 ] || fail "exit status $(cat "$WORK/rc"), expected 0"
  [ ! -s "$WORK/err" ] || fail "standard error is not empty"
  printf '%s\n' "$expected" | cmp -s - "$WORK/out" || fail "stdout differs from: $expected"
  expect_terminal_restored
}

# No dialog could be shown: "canceled", status 0, and one line on standard
# error saying why ($1, the words after "no dialog shown: "; empty: no line,
# as WAVEPICK_QUIET asks).
expect_no_dialog() {
  [ "$(cat "$WORK/rc")" = 0 ] || fail "exit status $(cat "$WORK/rc"), expected 0"
  printf 'canceled\n' | cmp -s - "$WORK/out" || fail "expected canceled"
  if [ -n "$1" ]; then
    printf 'wavepick: no dialog shown: %s\n' "$1" | cmp -s - "$WORK/err" ||
      fail "standard error differs from: wavepick: no dialog shown: $1"
  else
    [ ! -s "$WORK/err" ] || fail "standard error is not empty"
  fi
}

expect_terminal_restored() {
  cmp -s "$WORK/stty.before" "$WORK/stty.after" || fail "terminal mode changed: $(cat "$WORK/stty.before") -> $(cat "$WORK/stty.after")"
  # The pane may show the program's last output a little after it ended.
  wait_screen -n "Open wave file" 5
  return 0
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
