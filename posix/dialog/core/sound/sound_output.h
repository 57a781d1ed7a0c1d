// A sound device to write frames to: ALSA's "default" where ALSA is there
// (PipeWire and PulseAudio take it over through their ALSA plugins), none
// elsewhere.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "sound/playback_format.h"

namespace posix_dialog {

using common::PlaybackLayout;
using common::SampleKind;

class SoundOutput {
 public:
  virtual ~SoundOutput() = default;
  // Writes `frames` frames; blocks while the device's buffer is full.
  // Returns false, with *problem, when the device fails.
  virtual bool Write(const unsigned char* data, std::size_t frames, std::string* problem) = 0;
  // Waits until what was written has been played.
  virtual void Drain() = 0;
};

// What the player says when it cannot play, whichever front-end shows it.
std::string PlaybackNotBuiltInText();
std::string FormatNotPlayableText();

// Opens the default device with the first of `layouts` it takes (the
// device's own conversion layer, where it has one, adapting rate, format and
// channels), and sets *taken to that one's index. Returns null with *problem
// ("No sound device: ...", "Sound device refuses this format") when it
// cannot.
std::unique_ptr<SoundOutput> OpenSoundOutput(const std::vector<PlaybackLayout>& layouts,
                                             std::size_t* taken, std::string* problem);

// False where the program was built without a sound backend.
bool SoundOutputAvailable();

}  // namespace posix_dialog
