# A file's details and preview, and playing it: the samples that reach the
# sound device, and the sound stopped by moving on or by the play key.
# shellcheck shell=bash
# shellcheck source-path=SCRIPTDIR source=../lib/sound.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib/sound.sh"

# Writes a 16-bit mono 8 kHz WAVE file of $2 frames: silence, then noise.
make_wav() {
  local file=$1 frames=$2
  local data=$((frames * 2))
  le32() { printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)) $(($1 >> 16 & 255)) $(($1 >> 24 & 255)); }
  {
    printf "RIFF$(le32 $((36 + data)))WAVEfmt $(le32 16)\x01\x00\x01\x00$(le32 8000)$(le32 16000)\x02\x00\x10\x00"
    printf "data$(le32 $data)"
    head -c $((data / 2)) /dev/zero
    head -c $((data - data / 2)) /dev/urandom
  } > "$file"
}

case_details_and_preview() {
  make_wav "$FIX/tone.wav" 8000
  mkfifo "$FIX/fifo.wav"
  WIDTH=120 HEIGHT=30 start
  wait_screen "0:01.00  8 kHz  mono  16-bit"
  wait_screen "not a regular file"  # the FIFO: listed, never opened
  screen | grep -F "chord.wav" | grep -qF "not WAVE" || fail "an empty .wav is not marked as not WAVE"
  type_text "to"
  wait_screen "16.0 KB  "  # the preview's size line for tone.wav
  screen | grep -qE "[█#]" || fail "no waveform in the preview"
  keys C-p
  wait_screen -n "16.0 KB  "
  # The FIFO's preview says what it is, once, instead of "Reading..." for ever.
  keys C-p C-u
  type_text "fi"
  wait_screen "│fifo.wav"
  wait_screen "│not a regular file"
  wait_screen -n "Reading..."
  keys Escape
  wait_exit
  expect_output "canceled"
}

# Sound without sound hardware: ALSA's default device is the file plugin
# over "null" (which is not paced), so what the program played lands in a
# file; or a device that does not exist.
case_playback_plays_the_files_samples() {
  make_wav "$FIX/tone.wav" 8000
  asound_home 'pcm.!default { type file slave.pcm "null" file "'"$WORK/played.raw"'" format "raw" }'
  WIDTH=120 start "HOME='$WORK/home' \"\$BIN\""
  wait_screen "Open wave file"
  type_text "ton"
  wait_screen "File name:     tone.wav"
  keys C-o
  local deadline=$((SECONDS + 10))
  while [ "$(stat -c %s "$WORK/played.raw" 2>/dev/null || echo 0)" -lt 16000 ]; do
    [ $SECONDS -lt $deadline ] || fail "the file was not played whole"
    sleep 0.1
  done
  # The device may pad the end with silence; the file's samples come first.
  tail -c +45 "$FIX/tone.wav" | cmp -s -n 16000 - "$WORK/played.raw" ||
    fail "the samples played are not the file's ($(stat -c %s "$WORK/played.raw") bytes played)"
  keys Escape
  wait_exit
  expect_output "canceled"
  # No usable device: the dialog says so and goes on working.
  reset_pane
  asound_home 'pcm.!default { type hw card 99 }'
  WIDTH=120 start "HOME='$WORK/home' \"\$BIN\""
  wait_screen "Open wave file"
  type_text "ton"
  wait_screen "File name:     tone.wav"
  keys C-o
  wait_screen "No sound device:"
  keys Enter
  wait_exit
  expect_output "filename: '$FIX/tone.wav'"
}

# Where timing matters, a sound server paces playback: PulseAudio with a
# null sink, ALSA's default routed to it, its monitor recorded. Moving to
# another file stops the sound, and so does the play key pressed again.
case_playback_stops() {
  start_sound_server
  # Ten seconds of a steady non-zero level, twice.
  local data=160000
  for name in long other; do
    {
      printf 'RIFF\x24\x71\x02\x00WAVEfmt \x10\x00\x00\x00\x01\x00\x01\x00\x40\x1f\x00\x00\x80\x3e\x00\x00\x02\x00\x10\x00'
      printf 'data\x00\x71\x02\x00'
      head -c $data /dev/zero | tr '\0' '\020'
    } > "$FIX/$name.wav"
  done
  WIDTH=120 start "HOME='$WORK/home' PULSE_SERVER='$PULSE_SERVER' \"\$BIN\""
  wait_screen "Open wave file"
  type_text "lon"
  wait_screen "File name:     long.wav"
  keys C-o
  wait_screen "Playing (^O stops)"
  deadline=$((SECONDS + 10))
  until [ "$(sound_heard)" -gt 0 ]; do
    [ $SECONDS -lt $deadline ] || fail "nothing was heard"
    sleep 0.1
  done
  keys Down  # onto other.wav: the sound stops
  local heard
  heard=$(sound_settled)
  [ "$heard" -lt $((data / 2)) ] || fail "moving on did not stop the sound ($heard bytes heard)"
  still_running
  keys C-o
  deadline=$((SECONDS + 10))
  until [ "$(sound_heard)" -gt "$heard" ]; do
    [ $SECONDS -lt $deadline ] || fail "the second file was not heard"
    sleep 0.1
  done
  keys C-o  # pressed again: stops
  local again
  again=$(sound_settled)
  [ $((again - heard)) -lt $((data / 2)) ] || fail "the play key did not stop the sound"
  keys Escape
  wait_exit
  expect_output "canceled"
}
