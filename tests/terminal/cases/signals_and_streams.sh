# The process's surroundings: signals that end or stop it, a terminal that
# hangs up or is missing, and standard streams closed or unwritable. Each
# ends with the right line and status, and the terminal as it was.
# shellcheck shell=bash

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

# An exception nobody catches (here: no thread can be started) ends the
# program with abort(), which runs no exit handlers: the terminal is
# restored all the same.
# Where the system will start no thread, the work is done where it is: the
# dialog starts, reads the folder again, and returns the file confirmed.
case_no_threads_to_be_had() {
  touch "$WORK/no-threads"
  start "LD_PRELOAD='$STALL_PRELOAD' ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0 NO_THREADS='$WORK/no-threads' \"\$BIN\""
  wait_screen "chord.wav"
  touch "$FIX/new.wav"
  keys C-r
  wait_screen "new.wav"
  pick_chord
}

case_stop_and_continue() {
  # A job-control shell, as a user's is: the program gets its own process
  # group (an orphaned one could not stop), and "fg" resumes it once the test
  # has looked at the terminal. While it is stopped, a second dialog runs on
  # the same terminal: the stopped one has let the terminal go.
  # bash finds the terminal for job control through its own standard error.
  start 'bash -c '"'"'set -m; "$0" > "$1/out" 2> "$1/err"; s=$?; while [ $s = 148 ]; do
    while [ ! -e "$1/second" ]; do sleep 0.1; done; "$0" > "$1/out2" 2> "$1/err2"
    while [ ! -e "$1/continue" ]; do sleep 0.1; done; fg >/dev/null; s=$?; done; exit $s'"'"' "$BIN" "'"$WORK"'"' own
  wait_screen "Open wave file"
  keys C-z
  wait_screen -n "Open wave file"  # the shell's screen is back while stopped
  local mode
  mode=$(stty -g < "$(pane_tty)")
  [ "$mode" = "$(cat "$WORK/stty.before")" ] || fail "terminal not restored while stopped: $mode"
  touch "$WORK/second"
  wait_screen "Open wave file"
  keys Escape
  local deadline=$((SECONDS + 10))
  until [ -s "$WORK/out2" ] || [ $SECONDS -ge $deadline ]; do sleep 0.1; done
  [ "$(cat "$WORK/out2")" = canceled ] || fail "the second dialog did not cancel: $(cat "$WORK/out2")"
  [ ! -s "$WORK/err2" ] || fail "the second dialog said: $(cat "$WORK/err2")"
  touch "$WORK/continue"
  wait_screen "Open wave file"
  pick_chord
}

# Continued in the background with "bg" (in an interactive shell, as a
# person does it), the dialog stops again before it touches the terminal:
# the shell's prompt never gets mouse reports or bracketed paste. "fg" then
# brings the dialog back whole.
case_continued_in_the_background() {
  start 'PS1="ready> " bash --norc --noprofile -i' own
  wait_screen "ready>"
  type_text "'$BIN' > '$WORK/out' 2> '$WORK/err'"
  keys Enter
  wait_screen "Open wave file"
  keys C-z
  wait_screen -n "Open wave file"
  type_text "bg"
  keys Enter
  # Continued (the shell's next prompt says it has sent it on), it stops
  # again at once (SIGTTOU): nothing more reaches the terminal.
  local deadline=$((SECONDS + 10)) pid
  until [ "$(screen | grep -c 'ready>')" -ge 3 ] || [ $SECONDS -ge $deadline ]; do sleep 0.1; done
  pid=$(pgrep -s "$("${TMUX_CMD[@]}" display-message -p -t t '#{pane_pid}')" -f "^$BIN\$")
  until [ "$(ps -o stat= -p "$pid" | cut -c1)" = T ] || [ $SECONDS -ge $deadline ]; do sleep 0.1; done
  [ "$(ps -o stat= -p "$pid" | cut -c1)" = T ] || fail "continued in the background, it ran on"
  # (Bracketed paste is the shell's own now: its line editor turns it on.)
  expect_mouse_off
  type_text "fg"
  keys Enter
  wait_screen "Open wave file"
  keys Escape
  deadline=$((SECONDS + 10))
  until [ -s "$WORK/out" ] || [ $SECONDS -ge $deadline ]; do sleep 0.1; done
  [ "$(cat "$WORK/out")" = canceled ] || fail "after fg: $(cat "$WORK/out")"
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

# With no usable terminal (and no window to show instead) the program
# answers at once, never waits, and says why on standard error unless
# WAVEPICK_QUIET asks for quiet.
case_no_terminal() {
  local row term why quiet
  # No controlling terminal at all; then a terminal, but no usable TERM. A
  # row with no reason asks for quiet.
  for why in "there is no terminal (/dev/tty: No such device or address)" ""; do
    quiet=1; [ -z "$why" ] || quiet=
    WAVEPICK_QUIET=$quiet setsid timeout 10 "$BIN" < /dev/null > "$WORK/out" 2> "$WORK/err"
    echo $? > "$WORK/rc"
    expect_no_dialog "$why"
  done
  for row in "|TERM is not set" "dumb|the terminal type 'dumb' cannot move the cursor" \
    "no-such-terminal|the terminal type 'no-such-terminal' is unknown" "dumb|"; do
    IFS='|' read -r term why <<<"$row"
    quiet=1; [ -z "$why" ] || quiet=
    reset_pane
    start "TERM='$term' WAVEPICK_QUIET='$quiet' timeout --foreground 10 \"\$BIN\""
    wait_exit
    expect_no_dialog "$why"
    expect_terminal_restored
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

# Two dialogs started at once on one terminal, with no job control to keep
# them apart: the one that finds the terminal taken says so and ends without
# touching the terminal's modes; the other keeps the terminal (no echo, a
# lone Esc seen) until it ends, and leaves it as it was.
case_two_dialogs_one_terminal() {
  start '"$BIN" > "'"$WORK"'/out1" 2> "'"$WORK"'/err1" & "$BIN" > "'"$WORK"'/out2" 2> "'"$WORK"'/err2"; wait' own
  local busy="wavepick: no dialog shown: another wavepick dialog is using this terminal"
  local refused= survivor= deadline=$((SECONDS + 10)) n
  while [ -z "$refused" ] && [ $SECONDS -lt $deadline ]; do
    for n in 1 2; do
      if [ "$(cat "$WORK/out$n" 2>/dev/null)" = canceled ]; then refused=$n; survivor=$((3 - n)); fi
    done
    sleep 0.1
  done
  [ -n "$refused" ] || fail "both dialogs still run on one terminal"
  [ "$(cat "$WORK/err$refused")" = "$busy" ] || fail "the refused dialog said: $(cat "$WORK/err$refused")"
  wait_screen "Open wave file"
  wait_dialog_mode
  stty -a < "$(pane_tty)" | grep -qw -- -echo || fail "the terminal echoes keys under the dialog"
  keys Escape
  wait_exit
  [ "$(cat "$WORK/out$survivor")" = canceled ] || fail "the dialog left did not cancel on Esc"
  [ ! -s "$WORK/err$survivor" ] || fail "standard error: $(cat "$WORK/err$survivor")"
  expect_terminal_restored

  # With job control, a dialog started in the background stops until it is
  # brought to the foreground, without holding the terminal meanwhile: one
  # started in the foreground gets it, and the first runs once "fg" brings
  # it back.
  reset_pane
  rm -f "$WORK"/out? "$WORK"/err?
  # An interactive shell: a non-interactive one lets its background jobs
  # change the terminal's modes unstopped.
  start 'bash --norc --noprofile -i -c '"'"'set -m; "$0" > "$1/out1" 2> "$1/err1" &
    "$0" > "$1/out2" 2> "$1/err2"; fg >/dev/null'"'"' "$BIN" "'"$WORK"'"' own
  wait_screen "Open wave file"
  wait_dialog_mode
  keys Escape
  deadline=$((SECONDS + 10))
  until [ -s "$WORK/out2" ] || [ $SECONDS -ge $deadline ]; do sleep 0.1; done
  [ "$(cat "$WORK/out2")" = canceled ] || fail "the foreground dialog did not cancel: $(cat "$WORK/out2")"
  [ ! -s "$WORK/err2" ] || fail "the foreground dialog said: $(cat "$WORK/err2")"
  wait_dialog_mode  # the first, brought to the foreground
  wait_screen "Open wave file"
  keys Escape
  wait_exit
  [ "$(cat "$WORK/out1")" = canceled ] || fail "the first dialog did not cancel: $(cat "$WORK/out1")"
  [ ! -s "$WORK/err1" ] || fail "the first dialog said: $(cat "$WORK/err1")"
  expect_terminal_restored
}
