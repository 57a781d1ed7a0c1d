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

# The first column of $2 in the screen's line holding $1.
# (The header's sort mark, one column but three bytes, counts as one.)
column_of() { screen | sed 's/▲/^/; s/▼/v/' | grep -F -- "$1" | head -1 | awk -v text="$2" '{ print index($0, text) }'; }

# Length and format each in a column of their own, lined up on every row
# whatever the terminal's width, with no word of the format cut.
case_columns_line_up() {
  wave_file "$FIX/float.wav" 3 2 44100 32 8 352800 352800
  wave_file "$FIX/cut.wav" 3 2 44100 32 8 352800 800
  wave_file "$FIX/adpcm.wav" 2 1 8000 4 256 4096 4096
  for width in 200 120 80 60; do
    reset_pane
    WIDTH=$width HEIGHT=30 start
    wait_screen "8 kHz  mono"
    wait_screen "44.1"  # in full, or in short words where the column is narrow
    local format length
    format=$(column_of "Name" "Format")
    length=$(column_of "Name" "Length")
    [ "$(column_of "adpcm.wav" "8 kHz")" = "$format" ] || fail "a format with no length is not under Format at $width"
    [ "$(column_of "float.wav" "44.1")" = "$format" ] || fail "the format is not under Format at $width"
    [ "$(column_of "float.wav" "0:01.00")" = "$((length - 1))" ] || fail "the length does not end under Length at $width"
    if [ "$width" -ge 200 ]; then
      screen | grep -F "cut.wav" | grep -qF "float 32-bit  (truncated)" || fail "the format is cut at $width"
    fi
    if [ "$width" = 60 ]; then
      screen | grep -F "cut.wav" | grep -qF "44.1k 2ch f32 (cut)" || fail "no short words at $width"
    fi
    screen | grep -qE "32-bi( |…|$)|\(t(…| *$)" && fail "a word of the format is cut at $width"
    keys Escape
    wait_exit
  done
}

case_details_and_preview() {
  make_wav "$FIX/tone.wav" 8000
  mkfifo "$FIX/fifo.wav"
  WIDTH=120 HEIGHT=30 start
  wait_screen "0:01.00 8 kHz  mono  16-bit"  # length and format, each in its column
  wait_screen "Not a regular file"  # the FIFO: listed, never opened
  screen | grep -F "chord.wav" | grep -qF "Not WAVE" || fail "an empty .wav is not marked as not WAVE"
  type_text "to"
  # The preview: the format one fact a line, then the waveform.
  wait_screen "│Size      16.0 KB"
  wait_screen "│Encoding  PCM 16-bit"
  wait_screen "│Rate      8 kHz"
  screen | grep -qE "[█#]" || fail "no waveform in the preview"
  keys C-p
  wait_screen -n "│Size      16.0 KB"
  # The FIFO's preview says what it is, once, instead of "Reading..." for ever.
  keys C-p C-u
  type_text "fi"
  wait_screen "│fifo.wav"
  wait_screen "│Not a regular file"
  wait_screen -n "Reading..."
  # A file written to while shown is read again (the empty chord.wav).
  make_wav "$FIX/chord.wav" 16000
  wait_screen "0:02.00"
  keys Escape
  wait_exit
  expect_output "canceled"
}

# Colour where the terminal has it, none where NO_COLOR asks (the
# selection then in reverse video, as before); the Linux console, whose
# fonts lack the eighth blocks, gets the waveform in ASCII.
case_colour_and_consoles() {
  make_wav "$FIX/tone.wav" 8000
  # A colour in a select-graphic-rendition sequence (SGR: Esc [ ... m).
  local colour=$'\e\\[([0-9]*;)*(3[0-7]|4[0-7]|9[0-7]|[34]8;5;[0-9]+)(;[0-9]+)*m'
  for run in '"$BIN"' 'NO_COLOR=1 "$BIN"' 'TERM=linux "$BIN"'; do
    reset_pane
    WIDTH=120 HEIGHT=30 start "$run"
    wait_screen "Open wave file"
    type_text "to"
    wait_screen "│Encoding  PCM 16-bit"
    case $run in
      NO_COLOR*)
        grep -qaE "$colour" "$WORK/tty.raw" && fail "colours with NO_COLOR set: $(grep -aoE "$colour" "$WORK/tty.raw" | sort -u | cat -v | tr "\n" " ")"
        grep -qaE $'\e\\[([0-9]*;)*7(;[0-9]+)*m' "$WORK/tty.raw" ||
          fail "no reverse video for the selection without colour"
        ;;
      *) grep -qaE "$colour" "$WORK/tty.raw" || fail "no colours ($run)" ;;
    esac
    case $run in
      TERM=linux*)
        wait_screen "#"
        screen | grep -q "[▁▂▃▄▅▆▇█]" && fail "eighth blocks on the Linux console"
        # The console has no alternate screen: the dialog stays in view.
        keys Escape
        wait_exit
        [ "$(cat "$WORK/out")" = canceled ] || fail "not canceled on the Linux console"
        continue
        ;;
      *) wait_screen "█" ;;
    esac
    keys Escape
    wait_exit
    expect_output "canceled"
  done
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
  # Each try says so, however fast the device refuses.
  for _ in 1 2 3; do
    keys Left
    wait_screen -n "No sound device:"
    keys C-o
    wait_screen "No sound device:"
  done
  keys Enter
  wait_exit
  expect_output "filename: '$FIX/tone.wav'"
}

# Where timing matters, a sound server paces playback: PulseAudio with a
# null sink, ALSA's default routed to it, its monitor recorded. Moving to
# another file stops the sound, and so do the play key pressed again and
# audition switched off.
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
  wait_screen "(^O stops)"
  wait_screen "Playing 0:00 / 0:10"
  wait_screen "Playing 0:01 / 0:10"  # the time played goes on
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
  # Audition on plays the file settled on; off stops it.
  keys F2
  deadline=$((SECONDS + 10))
  until [ "$(sound_heard)" -gt "$again" ]; do
    [ $SECONDS -lt $deadline ] || fail "audition played nothing"
    sleep 0.1
  done
  keys F2
  wait_screen "Audition off"
  local after
  after=$(sound_settled)
  [ $((after - again)) -lt $((data / 2)) ] || fail "turning audition off did not stop the sound"
  keys Escape
  wait_exit
  expect_output "canceled"
}
