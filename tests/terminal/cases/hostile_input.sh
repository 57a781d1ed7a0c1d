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
  "${TMUX_CMD[@]}" set-buffer -b p "$(printf 'cho\nrd.\twav')"
  "${TMUX_CMD[@]}" paste-buffer -p -d -b p -t t
  wait_screen "File name:     chord.wav"
  still_running
  keys Enter
  wait_exit
  expect_output "filename: '$FIX/chord.wav'"
  expect_paste_mode_off
}
