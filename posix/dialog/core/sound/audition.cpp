// Audition's timing: one pending file and when it is due.
#include "core/sound/audition.h"

#include "core/sound/sound_output.h"

namespace posix_dialog {
namespace {

// How long the selection must rest before audition plays it.
constexpr std::chrono::milliseconds kSettle{400};

}  // namespace

void Audition::Toggle(const std::string& file) {
  on_ = !on_;
  if (on_) {
    Moved(file);
    return;
  }
  pending_.clear();
  player_->Stop();
}

void Audition::Moved(const std::string& file) {
  const PlayerStatus status = player_->status();
  if (status.playing && status.path != file) player_->Stop();
  pending_.clear();
  if (on_ && SoundOutputAvailable() && !file.empty()) {
    pending_ = file;
    due_ = std::chrono::steady_clock::now() + kSettle;
  }
}

std::optional<std::chrono::steady_clock::time_point> Audition::due() const {
  if (pending_.empty()) return std::nullopt;
  return due_;
}

void Audition::Tick() {
  if (pending_.empty() || std::chrono::steady_clock::now() < due_) return;
  player_->Play(pending_);
  pending_.clear();
}

}  // namespace posix_dialog
