// Plays the highlighted file on a thread of its own, so that the keyboard
// never waits for sound: opening the device, reading the file and writing
// to the device all happen there.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/support/wakeup.h"

namespace posix_dialog {

struct PlayerStatus {
  std::string path;  // what plays, or played last
  bool playing = false;
  double position = 0.0;   // how far it has played, 0..1
  std::string problem;     // why it could not play, or empty
  std::uint64_t play = 0;  // which Play call this is about: each has its own problem
};

class SoundPlayer {
 public:
  // Signals `wakeup` (if any) whenever the status changes on its own.
  explicit SoundPlayer(WakeupPtr wakeup = nullptr);
  // Stops what plays and lets the device go; waits a moment at most for
  // that, never for a device that hangs.
  ~SoundPlayer();
  SoundPlayer(const SoundPlayer&) = delete;
  SoundPlayer& operator=(const SoundPlayer&) = delete;

  // Plays `path` from `from` (0 its start, 1 its end; clamped), instead of
  // what plays now: a seek is a Play of the same file from elsewhere. Never
  // waits.
  void Play(const std::string& path, double from = 0.0);

  // Stops what plays within a fraction of a second. Never waits.
  void Stop();

  PlayerStatus status() const;

  // Changes whenever the status does: a few times a second while playing.
  std::uint64_t generation() const;

  struct Shared;  // what the player's thread shares with the caller

 private:
  std::shared_ptr<Shared> shared_;
};

}  // namespace posix_dialog
