# Sound for the terminal cases without sound hardware: ALSA's default device
# set in a home folder of the case's own, and a sound server that paces
# playback and records what it is given.
# shellcheck shell=bash

# Writes $1 as the .asoundrc of $WORK/home, the HOME the program gets.
asound_home() {
  mkdir -p "$WORK/home"
  printf '%s\n' "$1" > "$WORK/home/.asoundrc"
}

# Starts PulseAudio with a null sink, exports PULSE_SERVER for it, records
# its monitor to $WORK/heard.raw (16-bit mono 8 kHz) and routes ALSA's
# default device of $WORK/home to it, with no conversion layer between: what
# the server refuses, the program's player must convert.
start_sound_server() {
  if ! command -v pulseaudio >/dev/null || ! command -v parec >/dev/null; then
    fail "pulseaudio and parec are needed"
  fi
  mkdir -p "$WORK/pulse" "$WORK/pulse-home"
  PULSE_RUNTIME_PATH=$WORK/pulse HOME=$WORK/pulse-home pulseaudio -n --daemonize=no \
    --exit-idle-time=-1 --disable-shm=yes --use-pid-file=no --system=false \
    --load="module-null-sink sink_name=nullsink" \
    --load="module-native-protocol-unix socket=$WORK/pulse/native auth-anonymous=1" \
    > "$WORK/pulse.log" 2>&1 &
  SERVICE_PIDS+=($!)
  local deadline=$((SECONDS + 10))
  until [ -S "$WORK/pulse/native" ]; do
    [ $SECONDS -lt $deadline ] || { cat "$WORK/pulse.log"; fail "the sound server did not start"; }
    sleep 0.1
  done
  export PULSE_SERVER=unix:$WORK/pulse/native
  parec -d nullsink.monitor --raw --format=s16le --rate=8000 --channels=1 > "$WORK/heard.raw" 2>/dev/null &
  SERVICE_PIDS+=($!)
  asound_home 'pcm.!default { type pulse }
ctl.!default { type pulse }'
}

# Non-zero bytes captured from the sound server's null sink so far.
sound_heard() { tr -d '\0' < "$WORK/heard.raw" | wc -c; }

# Polls until what the sink has heard stops growing for a second, then
# prints it.
sound_settled() {
  local before after deadline=$((SECONDS + 20))
  before=$(sound_heard)
  while [ $SECONDS -lt $deadline ]; do
    sleep 1
    after=$(sound_heard)
    [ "$after" = "$before" ] && { echo "$after"; return 0; }
    before=$after
  done
  fail "the sound never stopped"
}
