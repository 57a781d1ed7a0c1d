# The folder every case starts in (run_case.sh makes it before the case
# runs), WAVE files of a given format, and the pick most cases end with.
# shellcheck shell=bash

make_fixtures() {
  mkdir -p "$FIX/Other" "$FIX/sub.dir"
  touch "$FIX/chord.wav" "$FIX/TAKE.WAV" "$FIX/take2.wav" "$FIX/take10.wav" "$FIX/notes.txt" \
    "$FIX/chimes" "$FIX/Shortcut.lnk" "$FIX/.hidden.wav" "$FIX/Other/deep.wav" "$FIX/sub.dir/in.wav" \
    "$FIX/esc"$'\e'"[31mred.wav"
}

# A WAVE file of silence: $2 format tag, $3 channels, $4 rate, $5 bits, $6
# block align; $7 data bytes in the header, $8 of them written.
wave_file() {
  local file=$1 tag=$2 channels=$3 rate=$4 bits=$5 align=$6 declared=$7 written=$8
  le16() { printf '\\x%02x\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)); }
  le32() { printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)) $(($1 >> 16 & 255)) $(($1 >> 24 & 255)); }
  {
    printf "RIFF$(le32 $((36 + declared)))WAVEfmt $(le32 16)$(le16 "$tag")$(le16 "$channels")"
    printf "$(le32 "$rate")$(le32 $((rate * align)))$(le16 "$align")$(le16 "$bits")data$(le32 "$declared")"
    head -c "$written" /dev/zero
  } > "$file"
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
