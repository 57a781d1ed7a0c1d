// Where there is no ALSA: playback is not built in, and says so.
#include "core/sound/sound_output.h"

namespace posix_dialog {

std::unique_ptr<SoundOutput> OpenSoundOutput(const std::vector<PlaybackLayout>&, std::size_t*,
                                             std::string* problem) {
  *problem = PlaybackNotBuiltInText();
  return nullptr;
}

bool SoundOutputAvailable() { return false; }

}  // namespace posix_dialog
