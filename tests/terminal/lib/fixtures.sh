# The folder every case starts in (run_case.sh makes it before the case
# runs), and the pick most cases end with.
# shellcheck shell=bash

make_fixtures() {
  mkdir -p "$FIX/Other" "$FIX/sub.dir"
  touch "$FIX/chord.wav" "$FIX/TAKE.WAV" "$FIX/take2.wav" "$FIX/take10.wav" "$FIX/notes.txt" \
    "$FIX/chimes" "$FIX/Shortcut.lnk" "$FIX/.hidden.wav" "$FIX/Other/deep.wav" "$FIX/sub.dir/in.wav" \
    "$FIX/esc"$'\e'"[31mred.wav"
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
