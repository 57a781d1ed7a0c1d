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

# Names on screen: a cut name shows that it is cut and keeps its end, so
# two long names never make the same row; a backslash is itself and an
# escaped byte is drawn apart (reverse video) from typed text; a very long
# typed name costs no more to draw than a short one.
case_names_apart() {
  local stem="Orchestra rehearsal 2026-12-01 tutti section take 3"
  touch "$FIX/$stem violin.wav" "$FIX/$stem cello.wav" "$FIX/back\\slash.wav"
  for size in 80x24 120x24; do
    reset_pane
    WIDTH=${size%x*} HEIGHT=${size#*x} start
    wait_screen "violin.wav"
    wait_screen "cello.wav"
    screen | grep -F "violin.wav" | grep -qF "…" || fail "a cut name shows no mark at $size"
    screen | grep -qF "back\\slash.wav" || fail "a backslash does not show as itself at $size"
    screen | grep -qF "back\\\\slash.wav" && fail "a backslash shows doubled at $size"
    # An escaped byte in an attribute of its own (underlined in colour,
    # reversed without); a cut mark plain, never reversed like a cursor.
    "${TMUX_CMD[@]}" capture-pane -p -e -t t |
      grep -qE $'esc(\e\\[[0-9;]*m)*\e\\[([0-9]*;)*(4|7)(;[0-9]*)*m(\e\\[[0-9;]*m)*\\\\x1b' ||
      fail "an escaped byte is not drawn apart at $size"
    "${TMUX_CMD[@]}" capture-pane -p -e -t t | grep -F "violin.wav" |
      grep -qE $'\e\\[([0-9]*;)*7(;[0-9]*)*m(\e\\[[0-9;]*m)*…' &&
      fail "the cut mark is drawn in reverse video at $size"
    keys Escape
    wait_exit
  done
  reset_pane
  start
  wait_screen "Open wave file"
  type_text "$(head -c 3000 /dev/zero | tr '\0' a)"
  type_text "b"
  wait_screen "aab"
  keys Escape
  wait_exit
  expect_output "canceled"
}

# The key list is a framed overlay that takes only its own keys, and
# scrolls where it does not fit; the states Ctrl-P and Ctrl-T switch are
# said on screen.
case_key_list_and_switches() {
  WIDTH=40 HEIGHT=10 start
  wait_screen "File name:"
  keys F1
  wait_screen "Keys (F1 or Esc: close)"
  wait_screen "┌"
  wait_screen "Down: more"
  keys Enter Down Down
  wait_screen "Up, Down: more"
  still_running
  keys End
  wait_screen "close this list"
  keys Escape
  wait_screen -n "Keys (F1 or Esc: close)"
  screen | grep -qE "File name: *$" || fail "a key in the list acted on the dialog behind it"
  keys F1
  wait_screen "Keys (F1 or Esc: close)"
  keys F1
  wait_screen -n "Keys (F1 or Esc: close)"
  keys Escape
  wait_exit
  expect_output "canceled"
  reset_pane
  start
  wait_screen "Open wave file"
  # Below 100 columns the first Ctrl-P says why there is no pane; the
  # second switches it off for when the terminal is wider.
  keys C-p
  wait_screen "The preview needs 100 columns (here 80)"
  keys C-p
  wait_screen "Preview off: it stays off"
  keys C-p
  wait_screen "Preview on: it shows once"
  keys C-t
  wait_screen ".hidden.wav"
  wait_screen "+ dot entries"
  keys C-t
  wait_screen -n "+ dot entries"
  keys Escape
  wait_exit
  expect_output "canceled"
}

# The screen line a name shows on.
line_of() { screen | grep -nF -- "$1" | head -1 | cut -d: -f1; }

# Sorting: F3 goes through the keys, F4 reverses, a click on a header sorts
# by its column and a second click reverses; the header marks the sort,
# folders stay first.
case_sorting() {
  head -c 3000 /dev/zero > "$FIX/big.wav"
  head -c 2000 /dev/zero > "$FIX/mid.wav"
  head -c 1000 /dev/zero > "$FIX/small.wav"
  start
  wait_screen "Name ▲"
  keys F3
  wait_screen "Size ▲"
  [ "$(line_of small.wav)" -lt "$(line_of mid.wav)" ] && [ "$(line_of mid.wav)" -lt "$(line_of big.wav)" ] ||
    fail "not by size, smallest first"
  keys F4
  wait_screen "Size ▼"
  [ "$(line_of big.wav)" -lt "$(line_of mid.wav)" ] || fail "not by size, largest first"
  [ "$(line_of Other/)" -lt "$(line_of big.wav)" ] || fail "folders are not first"
  click 4 3  # the Name header
  wait_screen "Name ▲"
  [ "$(line_of chord.wav)" -lt "$(line_of take2.wav)" ] || fail "not by name"
  click 4 3
  wait_screen "Name ▼"
  [ "$(line_of take2.wav)" -lt "$(line_of chord.wav)" ] || fail "not by name, backwards"
  [ "$(line_of sub.dir/)" -lt "$(line_of Other/)" ] || fail "folders are not by name, backwards"
  keys F3 F3 F3
  wait_screen "Length ▲"
  # Every key works meanwhile, and the sort keeps what was typed.
  type_text "chor"
  wait_screen "File name:     chord.wav"
  keys Enter
  wait_exit
  expect_output "filename: '$FIX/chord.wav'"
}

# Type-ahead shows rows after its match, never parking it on the last row.
case_type_ahead_keeps_context() {
  local i
  for i in $(seq 10 49); do touch "$FIX/a$i.wav"; done
  start
  wait_screen "Open wave file"
  type_text "a3"
  wait_screen "File name:     a30.wav"
  wait_screen "a33.wav"  # three rows below the match
  [ "$(line_of a33.wav)" -lt "$(line_of "v more")" ] || fail "the rows after the match are not shown"
  keys Escape
  wait_exit
  expect_output "canceled"
}

# The key list never scrolls into blank rows: PgDn and End stop at its last
# full page, on a terminal where it fits whole and on one where it scrolls.
case_key_list_stops_at_its_last_page() {
  local height frame blank
  for height in 24 14; do
    reset_pane
    HEIGHT=$height start
    wait_screen "File name:"
    keys F1
    wait_screen "Keys (F1 or Esc: close)"
    keys PageDown PageDown PageDown PageDown
    wait_screen "close this list"
    keys End
    wait_screen "close this list"
    frame=$(screen | sed -n '/┌/,/└/p')
    blank=$(printf '%s\n' "$frame" | grep -cE '^ *│ +│ *$')
    [ "$blank" = 0 ] || fail "the key list shows $blank blank rows at $height lines"
    # The last page ends with the last key, just above the frame's border.
    printf '%s\n' "$frame" | tail -n 2 | head -n 1 | grep -qF "close this list" ||
      fail "the last key is not on the frame's last row at $height lines"
    if [ "$height" = 24 ]; then
      printf '%s\n' "$frame" | grep -qF "move in the list" || fail "the list scrolled though it fits"
    fi
    keys Escape
    wait_screen -n "Keys (F1 or Esc: close)"
    keys Escape
    wait_exit
    expect_output "canceled"
  done
}

# A folder that can no longer be read says why, and only that (as a user
# that is not root, as in the permissions case).
case_unreadable_folder() {
  mkdir "$FIX/Later"
  touch "$FIX/Later/x.wav"
  local run='"$BIN"'
  if [ "$(id -u)" = 0 ]; then
    chmod 755 "$WORK"
    chown -R 65534 "$FIX/Later"
    run='chown 65534 "$(tty)" && setpriv --reuid=65534 --regid=65534 --clear-groups "$BIN"'
  fi
  start "$run"
  wait_screen "Open wave file"
  type_text "Later/"
  keys Enter
  wait_screen "x.wav"
  if [ "$(id -u)" = 0 ]; then
    setpriv --reuid=65534 --regid=65534 --clear-groups chmod 000 "$FIX/Later"
  else
    chmod 000 "$FIX/Later"
  fi
  keys C-r
  wait_screen -n "x.wav"
  wait_screen "ermission denied"
  screen | grep -qF "(no matching files)" && fail "an unreadable folder says it has no matching files"
  keys Escape
  wait_exit
  expect_output "canceled"
}
