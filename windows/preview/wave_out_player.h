// Plays one WAVE file at a time through waveOut, on a thread of its own: the
// dialog never waits for the file or the sound device, since opening the
// device, reading the file and writing to the device all happen there.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

namespace windows_preview {

struct PlayerStatus {
  std::string path;       // what plays, or played last
  bool playing = false;   // from Play until the sound ends, Stop, or it cannot play
  double position = 0.0;  // how far it has played, 0..1
  std::string problem;    // why the last Play could not play (or stopped early); else empty
};

class WaveOutPlayer {
 public:
  // Starts the player's thread; posts `message` to `window` when the status
  // changes by itself (a few times a second while playing), once until the
  // status is read again. Throws std::system_error when no thread can start.
  WaveOutPlayer(HWND window, UINT message);
  // Stops what plays and waits a moment at most for the device to be let
  // go, never for a device or file that hangs.
  ~WaveOutPlayer();
  WaveOutPlayer(const WaveOutPlayer&) = delete;
  WaveOutPlayer& operator=(const WaveOutPlayer&) = delete;

  // Plays `path` from its start, instead of what plays now: the file's own
  // format where the device takes it, else converted to float 32, 32-bit or
  // 16-bit. Never waits; the status says playing at once.
  void Play(const std::string& path);

  // Stops what plays, at once for the status and within a moment for the
  // device. Never waits.
  void Stop();

  PlayerStatus status() const;

  struct Shared;  // what the player's thread shares with the dialog's thread

 private:
  std::shared_ptr<Shared> shared_;
};

}  // namespace windows_preview
