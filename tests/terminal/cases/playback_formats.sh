# Every sample format the dialog plays is heard through a sound server that
# takes only some of them: the player converts the ones it refuses.
# shellcheck shell=bash
# shellcheck source-path=SCRIPTDIR source=../lib/sound.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib/sound.sh"

# Printf escapes of a number $2 as $3 bytes, little-endian unless $1 is "be".
number_bytes() {
  local order=$1 value=$2 size=$3 i out=
  for ((i = 0; i < size; i++)); do
    local byte
    byte=$(printf '\\x%02x' $((value >> (8 * i) & 255)))
    if [ "$order" = be ]; then out=$byte$out; else out=$out$byte; fi
  done
  printf '%s' "$out"
}

# Writes half a second at 8 kHz of a steady level: file $1, "le" (RIFF) or "be"
# (RIFX), format tag $3, $4 channels, $5 bits in $6-byte containers, every
# sample the bytes $7 (printf escapes, as stored).
make_level_wave() {
  local file=$1 order=$2 tag=$3 channels=$4 bits=$5 size=$6 sample=$7
  local frames=4000 riff=RIFF
  [ "$order" = be ] && riff=RIFX
  local align=$((channels * size))
  local data=$((frames * align))
  {
    printf '%b' "$riff$(number_bytes "$order" $((36 + data)) 4)WAVEfmt $(number_bytes "$order" 16 4)" \
      "$(number_bytes "$order" "$tag" 2)$(number_bytes "$order" "$channels" 2)" \
      "$(number_bytes "$order" 8000 4)$(number_bytes "$order" $((8000 * align)) 4)" \
      "$(number_bytes "$order" "$align" 2)$(number_bytes "$order" "$bits" 2)" \
      "data$(number_bytes "$order" "$data" 4)"
    # The format is printed once per word: one sample each.
    # shellcheck disable=SC2046,SC2059
    printf "$sample%.0s" $(seq $((frames * channels)))
  } > "$file"
}

# Samples the sink has heard since byte $1 of its recording that are near
# the level of a quarter of full scale (8192 in 16 bits): the sound arrived
# at its level, neither garbled (byte order, sample kind) nor silent.
heard_at_level() {
  od -An -v -td2 -w2 -j "$1" "$WORK/heard.raw" | awk '$1 >= 6144 && $1 <= 10240 { n++ } END { print n + 0 }'
}

# Polls until the sink's last tenth of a second heard is silence.
wait_quiet() {
  local deadline=$((SECONDS + 10))
  until [ "$(tail -c 1600 "$WORK/heard.raw" | tr -d '\0' | wc -c)" = 0 ]; do
    [ $SECONDS -lt $deadline ] || fail "the sound never stopped"
    sleep 0.1
  done
}

case_playback_formats() {
  start_sound_server
  # name, byte order, tag, channels, bits, container bytes, one sample at
  # about 0.25.
  local formats=(
    "f64 le 3 1 64 8 \\x00\\x00\\x00\\x00\\x00\\x00\\xd0\\x3f"
    "f32 le 3 1 32 4 \\x00\\x00\\x80\\x3e"
    "s24 le 1 1 24 3 \\x00\\x00\\x20"
    "u8 le 1 1 8 1 \\xa0"
    "mulaw le 7 1 8 1 \\xa0"
    "alaw le 6 1 8 1 \\x8a"
    "rifx16 be 1 1 16 2 \\x20\\x00"
    "six le 1 6 16 2 \\x00\\x20"
  )
  local entry name
  for entry in "${formats[@]}"; do
    # shellcheck disable=SC2086  # the entry's words are the arguments
    set -- $entry
    make_level_wave "$FIX/$1.wav" "$2" "$3" "$4" "$5" "$6" "$7"
  done
  WIDTH=120 start "HOME='$WORK/home' PULSE_SERVER='$PULSE_SERVER' \"\$BIN\""
  wait_screen "Open wave file"
  for entry in "${formats[@]}"; do
    name=${entry%% *}
    keys C-u
    type_text "$name"
    wait_screen "File name:     $name.wav"
    local start_byte deadline=$((SECONDS + 10))
    start_byte=$(stat -c %s "$WORK/heard.raw")
    keys C-o
    # An eighth of a second at the level: heard, not just begun (a garbled or
    # silent format has next to none). Not more: on a loaded machine the
    # recorder may miss part of a half-second sound.
    until [ "$(heard_at_level "$start_byte")" -ge 1000 ]; do
      if screen | grep -qE "Cannot play|Sound device|No sound device"; then
        fail "$name.wav was refused: $(screen | grep -oE "(Cannot play|Sound device|No sound device)[^│]*")"
      fi
      [ $SECONDS -lt $deadline ] || fail "$name.wav was not heard at its level ($(heard_at_level "$start_byte") samples)"
      sleep 0.1
    done
    # The next file's level is its own: its sound comes after this one's.
    wait_quiet
    screen | grep -qE "Cannot play|Sound device|No sound device" && fail "$name.wav: an error shows"
  done
  still_running
  keys Escape
  wait_exit
  expect_output "canceled"
}
