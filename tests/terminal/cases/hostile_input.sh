# Hostile input: names made to break the screen or the result line, and
# key sequences and pastes. Whatever comes, one right line, exit 0, nothing
# on standard error, and the terminal as it was.
# shellcheck shell=bash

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
  # Listed, but never opened, and never returned: a FIFO would block the
  # caller that opens it, a device would read for ever.
  keys C-u
  type_text "fifo.wav"
  keys Enter
  wait_screen "Cannot open 'fifo.wav': Not a regular file"
  if [ "$(id -u)" = 0 ]; then
    keys C-u
    type_text "device.wav"
    keys Enter
    wait_screen "Cannot open 'device.wav': Not a regular file"
  fi
  keys C-u
  type_text "chord.wav"
  keys Enter
  wait_exit
  expect_output "filename: '$FIX/chord.wav'"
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
  keys F1  # the last is F1: its key list takes every key until closed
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
  "${TMUX_CMD[@]}" set-buffer -b p "$(printf 'cho\x01rd.\twav')"
  "${TMUX_CMD[@]}" paste-buffer -p -d -b p -t t
  wait_screen "File name:     chord.wav"
  still_running
  keys Enter
  wait_exit
  expect_output "filename: '$FIX/chord.wav'"
  expect_paste_mode_off
}

# Sends bytes exactly as given, in one write where tmux can: no key names,
# no UTF-8 checks.
send_raw() {
  # shellcheck disable=SC2046 # one hex byte a word
  "${TMUX_CMD[@]}" send-keys -t t -H $(printf '%s' "$1" | od -An -v -tx1)
}

# Sends parts of a sequence as a slow link delivers them: $1, then each
# further part after the pause (in seconds) before it (PART [PAUSE PART]...).
# One tmux command, so that starting a client does not stretch the pauses on
# a busy machine: the server writes a part, waits on its own timer
# (run-shell -d with no command) and only then writes the next.
send_apart() {
  local command=()
  while :; do
    # shellcheck disable=SC2207 # one hex byte a word
    command+=(send-keys -t t -H $(printf '%s' "$1" | od -An -v -tx1))
    [ $# -ge 3 ] || break
    command+=(\; run-shell -d "$2" \;)
    shift 2
  done
  "${TMUX_CMD[@]}" "${command[@]}"
}

# A byte that is not UTF-8 is part of a name: it neither swallows the Esc
# read with it nor ends a paste (whose CR and Ctrl-U then acted as keys);
# an Esc inside a paste neither hides its end.
case_invalid_bytes_and_stray_escapes() {
  start
  wait_screen "Open wave file"
  send_raw $'\xff\e'
  wait_exit
  expect_output "canceled"
  reset_pane
  start
  wait_screen "Open wave file"
  send_raw $'\e[200~/tmp/\xffxx\x15take2.wav\r\e[201~'
  wait_screen 'File name:     /tmp/\xffxxtake2.wav'
  still_running
  keys C-u
  send_raw $'\e[200~\e\e[201~take2\r'
  wait_exit
  expect_output "filename: '$FIX/take2.wav'"
}

# A slow link (ssh over a bad network) may deliver a key's sequence in
# parts. A sequence whose start has come is completed however late its rest
# (a paste's start split as Esc [ 2 | 0 0 ~ never types "00~"), and the rest
# of an arrow that comes soon after its Esc makes the arrow, not a cancel.
# (The pauses are the split itself, not a wait for the program.)
case_split_sequences() {
  start
  wait_screen "Open wave file"
  send_apart $'\e' 0.1 '[B'
  send_apart $'\e' 0.06 'OB'
  send_apart $'\e[' 0.5 'B'
  wait_screen "File name:     chord.wav"
  still_running
  keys C-u
  send_apart $'\e[2' 0.08 $'00~take2.wav\e[20' 0.08 '1~'
  wait_screen "File name:     take2.wav"
  still_running
  keys Enter
  wait_exit
  expect_output "filename: '$FIX/take2.wav'"
}

# In a locale that is not UTF-8, typed bytes are still the name's bytes.
case_bytes_in_any_locale() {
  touch "$FIX/zz日yy.wav" "$FIX/zzyy.wav"
  start "LC_ALL=C \"\$BIN\""
  wait_screen "Open wave file"
  type_text "zz日yy"
  wait_screen 'File name:     zz\xe6\x97\xa5yy.wav'
  keys Enter
  wait_exit
  expect_output "filename: '$FIX/zz日yy.wav'"
}

# An escape sequence longer than any key sends, or malformed, is dropped
# whole; a paste longer than a path is turned down with a word.
case_overlong_input() {
  start
  wait_screen "Open wave file"
  "${TMUX_CMD[@]}" send-keys -t t -l $'\e['"$(printf '1%.0s' $(seq 6000))m"$'\e[1\u00e9'
  "${TMUX_CMD[@]}" send-keys -t t -l $'\e[200~'"$(printf 'a%.0s' $(seq 5000))"$'\e[201~'
  wait_screen "The name is at most 4096 bytes"
  type_text "take2"
  wait_screen "File name:     take2.wav"
  keys Enter
  wait_exit
  expect_output "filename: '$FIX/take2.wav'"
}

# A file dropped on the terminal, or a path copied from a shell or a file
# manager, is the path it names.
case_dropped_files() {
  touch "$FIX/my take.wav"
  local url_folder=${FIX// /%20}
  local pasted
  for pasted in "'$FIX/my take.wav' " "file://$url_folder/my%20take.wav" "$FIX/my\\ take.wav "; do
    reset_pane
    start
    wait_screen "Open wave file"
    "${TMUX_CMD[@]}" set-buffer -b p "$pasted"
    "${TMUX_CMD[@]}" paste-buffer -p -d -b p -t t
    wait_screen "File name:     $FIX/my take.wav"
    keys Enter
    wait_exit
    expect_output "filename: '$FIX/my take.wav'"
  done
  # Several files, as a file manager copies them or a terminal drops them:
  # the first is taken, and the message line says the rest were left out.
  for pasted in "$(printf 'x-special/nautilus-clipboard\ncopy\nfile://%s/my%%20take.wav\nfile://%s/chord.wav\n' "$url_folder" "$url_folder")" \
    "'$FIX/my take.wav' '$FIX/chord.wav' "; do
    reset_pane
    start
    wait_screen "Open wave file"
    "${TMUX_CMD[@]}" set-buffer -b p "$pasted"
    "${TMUX_CMD[@]}" paste-buffer -p -d -b p -t t
    wait_screen "File name:     $FIX/my take.wav"
    wait_screen "Only the first of 2 pasted files was taken"
    keys Enter
    wait_exit
    expect_output "filename: '$FIX/my take.wav'"
  done
}
