# What is done with the name on Enter: a default extension added, names
# refused with the dialog left open, and paths too long or holding control
# characters.
# shellcheck shell=bash

case_default_extension() {
  start
  wait_screen "Open wave file"
  type_text "chord"
  keys Enter
  wait_exit
  expect_output "filename: '$FIX/chord.wav'"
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

case_missing_file() {
  start
  wait_screen "Open wave file"
  type_text "nothere.wav"
  keys Enter
  wait_screen "File does not exist"
  still_running
  # A message too long for its line shows that it is cut, and the name's end.
  keys C-u
  type_text "nothere-$(printf 'x%.0s' $(seq 80))-take7.wav"
  keys Enter
  wait_screen "File does not exist: 'nothere-x"
  wait_screen "x…x"
  wait_screen "xx-take7.wav'"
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

# A file that will not open for reading is not taken without a word: the
# message line asks, and Enter again takes it, as the platform's dialog
# would have (as a user that is not root, who could read it).
case_unreadable_file_is_asked_about() {
  touch "$FIX/locked.wav"
  chmod 000 "$FIX/locked.wav"
  local run='"$BIN"'
  if [ "$(id -u)" = 0 ]; then
    chmod 755 "$WORK"
    run='chown 65534 "$(tty)" && setpriv --reuid=65534 --regid=65534 --clear-groups "$BIN"'
  fi
  start "$run"
  wait_screen "Open wave file"
  type_text "locked"
  keys Enter
  wait_screen "Cannot read 'locked.wav': Permission denied — Enter again to take it anyway"
  still_running
  keys Enter
  wait_exit
  expect_output "filename: '$FIX/locked.wav'"
}
