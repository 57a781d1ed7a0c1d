// Audition: the file the user settles on plays by itself, after a short
// pause, so that a held arrow key plays nothing. Any front-end can drive it.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "core/sound/sound_player.h"

namespace posix_dialog {

class Audition {
 public:
  // Plays through `player`, which must outlive this.
  explicit Audition(SoundPlayer* player) : player_(player) {}

  bool on() const { return on_; }

  // Switches audition on (the file under the selection, `file`, plays
  // after the pause) or off (and quiet now, not after the file ends).
  void Toggle(const std::string& file);

  // The selection moved to `file` (empty for a folder or nothing): what
  // plays stops unless it is that file; with audition on, `file` plays once
  // the user has rested on it.
  void Moved(const std::string& file);

  // When Tick() must run next, or nothing.
  std::optional<std::chrono::steady_clock::time_point> due() const;

  // Starts an audition whose pause is over.
  void Tick();

 private:
  SoundPlayer* player_;
  bool on_ = false;
  std::string pending_;  // to play once the user has settled on it
  std::chrono::steady_clock::time_point due_;
};

}  // namespace posix_dialog
