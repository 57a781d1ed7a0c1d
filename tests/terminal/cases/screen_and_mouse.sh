# The pane's size and the mouse: tiny terminals, resizes while scrolling,
# and clicks, double-clicks and the wheel on a folder that grows while shown.
# shellcheck shell=bash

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
