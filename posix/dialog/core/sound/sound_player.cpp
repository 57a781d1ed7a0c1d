// The player's thread: one request at a time, checked between short writes.
#include "core/sound/sound_player.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "core/sound/sound_output.h"
#include "core/support/wakeup.h"
#include "core/support/words.h"
#include "core/support/worker_thread.h"
#include "files/regular_file.h"
#include "i18n.h"
#include "sound/playback_format.h"
#include "sound/sample_conversion.h"
#include "wave/wave_format.h"

namespace posix_dialog {

using common::ByteReader;
using common::ConvertFrames;
using common::PlaybackLayoutsFor;
using common::ReaderOf;
using common::ReadWaveFormat;
using common::RegularFile;
using common::Status;
using common::WaveFormat;

namespace {

// A write of this much sound is the longest a stop waits.
constexpr unsigned kChunksPerSecond = 20;
constexpr std::chrono::milliseconds kStopWait{300};

}  // namespace

std::string PlaybackNotBuiltInText() { return _("Playback is not built in here (no ALSA)"); }
std::string FormatNotPlayableText() { return _("Cannot play this format"); }

struct SoundPlayer::Shared {
  mutable std::mutex mutex;
  std::condition_variable wake;
  std::condition_variable idle;
  std::string wanted;         // the path to play next, if any
  double wanted_from = 0.0;   // where in it, 0..1
  std::uint64_t request = 0;  // counts Play and Stop calls
  bool quit = false;
  bool busy = false;       // a device is open
  bool no_thread = false;  // the player's thread could not be started
  PlayerStatus status;
  std::uint64_t generation = 0;
  WakeupPtr wakeup;  // signalled when the status changes on the player's thread

  bool Superseded(std::uint64_t mine) {
    std::lock_guard<std::mutex> lock(mutex);
    return quit || request != mine;
  }
  void Report(std::uint64_t mine, bool playing, double position, const std::string& problem) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      if (request != mine) return;
      status.playing = playing;
      status.position = position;
      if (!problem.empty()) status.problem = problem;
      ++generation;
    }
    Notify(wakeup);
  }
};

namespace {

void PlayOne(SoundPlayer::Shared* shared, const std::string& path, double from,
             std::uint64_t mine) {
  RegularFile file;
  const Status opened = RegularFile::Open(path, &file);
  if (!opened.ok()) {
    // TRANSLATORS: %s is the system's reason ("Permission denied").
    shared->Report(mine, false, 0.0, Fill(_("Cannot play this file: %s"), {opened.message()}));
    return;
  }
  const ByteReader read = ReaderOf(file);
  const WaveFormat format = ReadWaveFormat(read, file.size());
  const std::vector<PlaybackLayout> layouts = PlaybackLayoutsFor(format);
  std::string problem;
  std::unique_ptr<SoundOutput> output;
  std::size_t taken = 0;
  if (layouts.empty()) {
    problem = FormatNotPlayableText();
  } else {
    output = OpenSoundOutput(layouts, &taken, &problem);
  }
  if (output == nullptr) {
    shared->Report(mine, false, 0.0, problem);
    return;
  }
  const PlaybackLayout& stored = layouts.front();
  // The device refused the stored layout: each chunk is converted to the one
  // it took.
  const bool convert = taken != 0;
  const SampleKind device_kind = layouts[taken].kind;
  const std::uint64_t frames = format.data_size / stored.frame_bytes;
  const std::size_t chunk_frames = std::max<std::size_t>(1, stored.rate / kChunksPerSecond);
  std::vector<unsigned char> chunk(chunk_frames * stored.frame_bytes);
  std::vector<unsigned char> converted;
  // Whole frames only: a seek never lands between a frame's channels.
  std::uint64_t done =
      std::min(frames, static_cast<std::uint64_t>(from * static_cast<double>(frames)));
  shared->Report(mine, true,
                 frames == 0 ? 0.0 : static_cast<double>(done) / static_cast<double>(frames), "");
  while (done < frames && !shared->Superseded(mine)) {
    const std::size_t want =
        static_cast<std::size_t>(std::min<std::uint64_t>(chunk_frames, frames - done));
    const std::size_t got = read(format.data_offset + done * stored.frame_bytes, chunk.data(),
                                 want * stored.frame_bytes) /
                            stored.frame_bytes;
    if (got == 0) break;
    const unsigned char* data = chunk.data();
    if (convert) {
      ConvertFrames(chunk.data(), got, format, device_kind, &converted);
      data = converted.data();
    }
    if (!output->Write(data, got, &problem)) break;
    done += got;
    shared->Report(mine, true, static_cast<double>(done) / static_cast<double>(frames), "");
  }
  if (problem.empty() && !shared->Superseded(mine)) output->Drain();
  output.reset();  // stops at once when superseded
  shared->Report(mine, false, shared->Superseded(mine) ? 0.0 : 1.0, problem);
}

}  // namespace

SoundPlayer::SoundPlayer(WakeupPtr wakeup) : shared_(std::make_shared<Shared>()) {
  shared_->wakeup = std::move(wakeup);
  const bool started = StartDetached([shared = shared_] {
    std::unique_lock<std::mutex> lock(shared->mutex);
    for (;;) {
      shared->wake.wait(lock, [&] { return shared->quit || !shared->wanted.empty(); });
      if (shared->quit) break;
      const std::string path = std::move(shared->wanted);
      const double from = shared->wanted_from;
      shared->wanted.clear();
      const std::uint64_t mine = shared->request;
      shared->busy = true;
      lock.unlock();
      PlayOne(shared.get(), path, from, mine);
      lock.lock();
      shared->busy = false;
      shared->idle.notify_all();
    }
    shared->busy = false;
    shared->idle.notify_all();
  });
  // Without a thread of its own, playing would hold the keyboard: each Play
  // says why nothing plays instead.
  shared_->no_thread = !started;
}

SoundPlayer::~SoundPlayer() {
  std::unique_lock<std::mutex> lock(shared_->mutex);
  shared_->quit = true;
  ++shared_->request;
  shared_->wake.notify_all();
  // Sound must stop with the dialog; a device that hangs must not hold it.
  shared_->idle.wait_for(lock, kStopWait, [this] { return !shared_->busy; });
}

void SoundPlayer::Play(const std::string& path, double from) {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  ++shared_->request;
  shared_->wanted = path;
  shared_->wanted_from = std::clamp(from, 0.0, 1.0);
  shared_->status = PlayerStatus{};
  shared_->status.path = path;
  shared_->status.play = shared_->request;
  shared_->status.position = shared_->wanted_from;
  if (shared_->no_thread) {
    shared_->wanted.clear();
    shared_->status.problem = _("Cannot play: the system would start no thread for it");
  }
  ++shared_->generation;
  shared_->wake.notify_all();
}

void SoundPlayer::Stop() {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  ++shared_->request;
  shared_->wanted.clear();
  shared_->status.playing = false;
  ++shared_->generation;
}

PlayerStatus SoundPlayer::status() const {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  return shared_->status;
}

std::uint64_t SoundPlayer::generation() const {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  return shared_->generation;
}

}  // namespace posix_dialog
