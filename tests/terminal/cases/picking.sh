# Picking a file: by the arrows or by typing, cancelling, what the list
# shows, the platform's habits (completion, going up, filters, the key list)
# and what a hook is sent meanwhile.
# shellcheck shell=bash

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

# Where letter case makes different files, completion keeps the letters
# typed when an entry has them so, and Enter takes the file shown.
case_completion_keeps_the_letters_typed() {
  mkdir "$FIX/cased"
  touch "$FIX/cased/KICK.wav" "$FIX/cased/Kick.wav" "$FIX/cased/kick.wav" "$FIX/cased/A.WAV" \
    "$FIX/cased/a.wav"
  START_DIR="$FIX/cased" start
  wait_screen "Open wave file"
  wait_screen "kick.wav"
  type_text "a"
  wait_screen "File name:     a.wav"
  keys C-u
  type_text "kick"
  wait_screen "File name:     kick.wav"
  keys Enter
  wait_exit
  expect_output "filename: '$FIX/cased/kick.wav'"
}

# A typed path completes within the folder it names; Tab completes what the
# names share, lists them, then shows each in turn.
case_path_and_tab_completion() {
  mkdir "$FIX/sub.dir/items"
  touch "$FIX/sub.dir/item.wav" "$FIX/sub.dir/itch.wav"
  start
  wait_screen "Open wave file"
  type_text "sub.dir/item."
  wait_screen "File name:     sub.dir/item.wav"
  keys C-u
  type_text "su"
  keys Tab  # a lone folder: its name and a '/'
  wait_screen "File name:     sub.dir/"
  type_text "it"
  keys Tab  # nothing more is shared: the names are listed
  wait_screen "3 names (Tab: each in turn):  items/  itch.wav  item.wav"
  wait_screen "File name:     sub.dir/it"
  keys Tab
  wait_screen "File name:     sub.dir/items/"
  wait_screen "items/ (1 of 3; Tab: next)"
  keys Tab
  wait_screen "File name:     sub.dir/itch.wav"
  keys Enter
  wait_exit
  expect_output "filename: '$FIX/sub.dir/itch.wav'"
}

# What Enter means, beside names made to mislead it: what was typed wins
# over the completion when it names something (kick is kick.wav, not
# kicks/; ~ is home, not ~tilde.wav); a stray space is no choice; a name
# with a wildcard that is a file is that file; another letter case finds
# the one file spelled so; a name typed composed finds its twin stored
# decomposed.
case_what_enter_means() {
  mkdir -p "$FIX/kicks" "$WORK/home"
  touch "$FIX/kick.wav" "$FIX/~tilde.wav" "$FIX/ leading space.wav" "$FIX/q?.wav" \
    "$FIX/cafe"$'\xcc\x81'" loop.wav"
  start "HOME='$WORK/home' \"\$BIN\""
  wait_screen "kicks/"
  type_text "~"
  wait_screen "File name:     ~tilde.wav"
  keys Enter
  wait_screen "Look in: $WORK/home"
  keys BSpace  # the untouched field: up, to the folder that holds both
  wait_screen "media/"
  type_text "media"
  keys Enter
  wait_screen "Look in: $FIX"
  type_text " "
  wait_screen "File name:      leading space.wav"
  keys Enter
  wait_screen "File name:      leading space.wav"
  keys C-u
  type_text "CHORD.WAV"
  keys Enter
  wait_exit
  expect_output "filename: '$FIX/chord.wav'"
  reset_pane
  start
  wait_screen "kicks/"
  type_text "kick"
  wait_screen "File name:     kicks"
  keys Enter
  wait_exit
  expect_output "filename: '$FIX/kick.wav'"
  reset_pane
  start
  wait_screen "kicks/"
  type_text "q?.wav"
  keys Enter
  wait_exit
  expect_output "filename: '$FIX/q?.wav'"
  reset_pane
  start
  wait_screen "kicks/"
  type_text "café loop.wav"
  keys Enter
  wait_exit
  expect_output "filename: '$FIX/cafe"$'\xcc\x81'" loop.wav'"
}
