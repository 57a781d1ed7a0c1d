# Folders: going in and up, a folder removed or renamed while shown, what
# permissions forbid, and a file system that stalls.
# shellcheck shell=bash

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

case_folder_removed_while_shown() {
  start
  wait_screen "Open wave file"
  keys Down Enter
  wait_screen "Look in: $FIX/Other"
  wait_screen "deep.wav"
  rm -rf "$FIX/Other"
  keys Down Enter
  # Whichever comes first: the folder's watch empties the list and says why
  # (its word may replace the check's), or the check on Enter finds the file
  # gone.
  wait_screen_either "Cannot read this folder" "File does not exist"
  # Once a key has moved the message line on, the empty list still says why.
  keys Left
  wait_screen "Cannot read this folder"
  wait_screen -n "(no matching files)"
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
  wait_screen "│Permission denied"
  keys C-u
  type_text "listonly/a.wav"
  keys Enter
  wait_screen "Cannot open 'listonly/a.wav': Permission denied"
  still_running
  keys Escape
  wait_exit
  expect_output "canceled"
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
  # A must-exist check whose stat never answers: "Checking...", and Esc or
  # a click or double-click on [ Cancel ] ends the dialog.
  local how
  for how in key click double_click; do
    reset_pane
    start "$preload STALL_RELEASE='$WORK/release3' \"\$BIN\""
    wait_screen "Open wave file"
    type_text "STALLSTAT.wav"
    keys Enter
    wait_screen "Checking..."
    if [ "$how" = key ]; then keys Escape; else "$how" 70 22; fi  # [ Cancel ] at 80x24
    wait_exit
    expect_output "canceled"
    [ ! -e "$WORK/release3" ] || fail "the stall was released before the program ended"
  done
  touch "$WORK/release1" "$WORK/release3"  # lets abandoned workers' processes go
}

# A pattern with a folder opens that folder, filtered by the pattern.
case_pattern_with_a_folder() {
  touch "$FIX/Other/readme.txt"
  start
  wait_screen "Open wave file"
  type_text "nosuch/*.txt"
  keys Enter
  wait_screen "Folder does not exist: 'nosuch/'"
  wait_screen "Files of type: Wave (*.wav)"
  keys C-u
  type_text "Other/*.txt"
  keys Enter
  wait_screen "Look in: $FIX/Other"
  wait_screen "Files of type: *.txt"
  wait_screen "readme.txt"
  screen | grep -qF "deep.wav" && fail "a file that does not match the pattern is listed"
  type_text "readme"
  keys Enter
  wait_exit
  expect_output "filename: '$FIX/Other/readme.txt'"
}
