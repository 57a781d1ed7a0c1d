// waveOut playback: a few buffers kept queued, refilled as the device hands
// them back; the device's event wakes the thread, and so does Stop.
#include "wave_out_player.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include "files/regular_file.h"
#include "i18n.h"
#include "sound/playback_format.h"
#include "sound/sample_conversion.h"
#include "wave/wave_format.h"
#include "wave_out_format.h"

namespace windows_preview {

struct WaveOutPlayer::Shared {
  ~Shared() { CloseHandle(wake); }

  std::mutex mutex;
  std::condition_variable changed;
  HWND window = nullptr;  // GUARDED_BY(mutex); null once the owner has gone
  UINT message = 0;
  bool posted = false;       // GUARDED_BY(mutex); a post waits to be read
  std::uint64_t wanted = 0;  // GUARDED_BY(mutex); counts Play and Stop calls
  std::string wanted_path;   // GUARDED_BY(mutex); empty: silence
  bool finished = false;     // GUARDED_BY(mutex); the thread has ended
  PlayerStatus status;       // GUARDED_BY(mutex)
  // Auto-reset: set by the device as it hands a buffer back, and by Stop.
  HANDLE wake = CreateEventW(nullptr, FALSE, FALSE, nullptr);
};

namespace {

using Shared = WaveOutPlayer::Shared;

// Each buffer holds a quarter of a second: four keep the device fed for a
// second while the thread waits its turn on a busy machine. A Stop is heard
// at once whatever their size: the device drops what is queued.
constexpr std::size_t kBuffers = 4;
constexpr unsigned kBuffersPerSecond = 4;
constexpr DWORD kWakeAtLeastMs = 100;  // the play position moves on screen

std::string FormatNotPlayableText() { return _("Cannot play this format"); }

std::string DeviceRefusesFormatText() { return _("Sound device refuses this format"); }

std::string NoSoundDeviceText(MMRESULT error) {
  char words[MAXERRORLENGTH] = "";
  waveOutGetErrorTextA(error, words, sizeof(words));
  // TRANSLATORS: followed by the system's reason.
  return std::string(_("No sound device: ")) + words;
}

std::string FileNotPlayableText(const common::Status& status) {
  // TRANSLATORS: followed by the system's reason.
  return std::string(_("Cannot play this file: ")) + status.message();
}

// Whether the play numbered `serial` is still the one wanted.
bool Wanted(Shared& shared, std::uint64_t serial) {
  std::lock_guard<std::mutex> lock(shared.mutex);
  return shared.window != nullptr && shared.wanted == serial;
}

// Sets the status of play `serial` and tells the dialog, unless a later Play
// or Stop has already said what it is.
void Report(Shared& shared, std::uint64_t serial, bool playing, double position,
            const std::string& problem) {
  std::lock_guard<std::mutex> lock(shared.mutex);
  if (shared.wanted != serial) return;
  if (shared.status.playing == playing && shared.status.position == position &&
      shared.status.problem == problem) {
    return;
  }
  shared.status.playing = playing;
  shared.status.position = position;
  shared.status.problem = problem;
  if (shared.window != nullptr && !shared.posted) {
    shared.posted = PostMessageW(shared.window, shared.message, 0, 0) != FALSE;
  }
}

// A device open for one of the layouts offered for a file.
struct OpenDevice {
  HWAVEOUT handle = nullptr;
  common::PlaybackLayout layout;
  bool as_stored = false;  // the file's bytes go out as they are
};

// Opens the device for the first of `format`'s layouts it takes, the
// device's event being `wake`. When none, says why in *problem: a format
// that cannot play, no device, or a device that takes none of them.
std::optional<OpenDevice> OpenFor(const common::WaveFormat& format, HANDLE wake,
                                  std::string* problem) {
  const std::vector<common::PlaybackLayout> layouts = common::PlaybackLayoutsFor(format);
  if (layouts.empty()) {
    *problem = FormatNotPlayableText();
    return std::nullopt;
  }
  for (std::size_t i = 0; i < layouts.size(); ++i) {
    std::optional<WAVEFORMATEXTENSIBLE> record = WaveOutFormatOf(layouts[i]);
    if (!record.has_value()) continue;  // big-endian: only converted samples go out
    OpenDevice device;
    // The mapper picks the device and converts what the device itself
    // cannot take (mu-law and A-law, say), where the system can.
    const MMRESULT result = waveOutOpen(&device.handle, WAVE_MAPPER, &record->Format,
                                        reinterpret_cast<DWORD_PTR>(wake), 0, CALLBACK_EVENT);
    if (result == MMSYSERR_NOERROR) {
      device.layout = layouts[i];
      device.as_stored = i == 0;
      return device;
    }
    if (result != WAVERR_BADFORMAT) {
      *problem = NoSoundDeviceText(result);
      return std::nullopt;
    }
  }
  *problem = DeviceRefusesFormatText();
  return std::nullopt;
}

// The byte of silence in a layout's samples.
unsigned char SilenceOf(common::SampleKind kind) {
  switch (kind) {
    case common::SampleKind::kUnsigned8: return 0x80;
    case common::SampleKind::kMuLaw: return 0xFF;
    case common::SampleKind::kALaw: return 0xD5;
    default: return 0x00;
  }
}

// Frames the device has played so far, by its own count; 0 where it cannot
// say.
std::uint64_t PlayedFrames(const OpenDevice& device) {
  MMTIME time = {};
  time.wType = TIME_SAMPLES;
  if (waveOutGetPosition(device.handle, &time, sizeof(time)) != MMSYSERR_NOERROR) return 0;
  if (time.wType == TIME_SAMPLES) return time.u.sample;
  if (time.wType == TIME_BYTES && device.layout.frame_bytes != 0) {
    return time.u.cb / device.layout.frame_bytes;
  }
  return 0;
}

struct Buffer {
  WAVEHDR header = {};
  std::vector<unsigned char> bytes;
  bool queued = false;
};

// Hands `buffer`'s bytes to the device; dwUser counts the sound's frames in
// it (none for silence).
MMRESULT Queue(const OpenDevice& device, Buffer& buffer, std::size_t frames) {
  buffer.header = {};
  buffer.header.lpData = reinterpret_cast<LPSTR>(buffer.bytes.data());
  buffer.header.dwBufferLength = static_cast<DWORD>(buffer.bytes.size());
  buffer.header.dwUser = frames;
  MMRESULT result = waveOutPrepareHeader(device.handle, &buffer.header, sizeof(buffer.header));
  if (result != MMSYSERR_NOERROR) return result;
  result = waveOutWrite(device.handle, &buffer.header, sizeof(buffer.header));
  if (result != MMSYSERR_NOERROR) {
    waveOutUnprepareHeader(device.handle, &buffer.header, sizeof(buffer.header));
    return result;
  }
  buffer.queued = true;
  return MMSYSERR_NOERROR;
}

// The sound from `file` (in `format`) through `device`, until it ends or
// play `serial` is no longer wanted. Returns why it stopped early, or empty.
std::string Stream(Shared& shared, std::uint64_t serial, const common::RegularFile& file,
                   const common::WaveFormat& format, const OpenDevice& device) {
  std::uint64_t last = format.data_size / format.block_align;  // as far as the file holds it
  const std::uint64_t total = last;
  const std::size_t chunk = std::max<std::size_t>(1, format.sample_rate / kBuffersPerSecond);
  // The device hands buffers back as it takes them in, a moment before they
  // are heard; silence after the sound carries its end through before the
  // device closes.
  std::uint64_t silence = chunk;
  std::array<Buffer, kBuffers> buffers;
  std::vector<unsigned char> raw;
  std::uint64_t next = 0;    // the next frame to read
  std::uint64_t handed = 0;  // frames of sound in buffers the device has handed back
  std::string problem;
  while (Wanted(shared, serial)) {
    for (Buffer& buffer : buffers) {
      if (!buffer.queued || (buffer.header.dwFlags & WHDR_DONE) == 0) continue;
      waveOutUnprepareHeader(device.handle, &buffer.header, sizeof(buffer.header));
      handed += buffer.header.dwUser;
      buffer.queued = false;
    }
    for (Buffer& buffer : buffers) {
      if (buffer.queued || (next >= last && silence == 0)) continue;
      std::size_t frames = 0;
      if (next < last) {
        const std::size_t wanted =
            static_cast<std::size_t>(std::min<std::uint64_t>(chunk, last - next));
        raw.resize(wanted * format.block_align);
        frames =
            file.ReadAt(format.data_offset + next * format.block_align, raw.data(), raw.size()) /
            format.block_align;
        if (frames < wanted) last = next + frames;  // the file shrank: play what is there
        if (frames == 0) continue;
        if (device.as_stored) {
          buffer.bytes.assign(
              raw.begin(), raw.begin() + static_cast<std::ptrdiff_t>(frames * format.block_align));
        } else {
          common::ConvertFrames(raw.data(), frames, format, device.layout.kind, &buffer.bytes);
        }
      } else {
        const std::size_t quiet = static_cast<std::size_t>(std::min<std::uint64_t>(chunk, silence));
        buffer.bytes.assign(quiet * device.layout.frame_bytes, SilenceOf(device.layout.kind));
        silence -= quiet;
      }
      const MMRESULT result = Queue(device, buffer, frames);
      if (result != MMSYSERR_NOERROR) {  // the device went away: what it holds still plays
        problem = NoSoundDeviceText(result);
        last = next;
        silence = 0;
        break;
      }
      next += frames;
    }
    const bool any_queued = std::any_of(buffers.begin(), buffers.end(),
                                        [](const Buffer& buffer) { return buffer.queued; });
    if (!any_queued && next >= last && silence == 0) break;
    const std::uint64_t played = std::max(handed, PlayedFrames(device));
    Report(shared, serial, true,
           total == 0 ? 0.0 : std::min(1.0, static_cast<double>(played) / total), "");
    WaitForSingleObject(shared.wake, kWakeAtLeastMs);
  }
  // Whatever is still queued goes back at once, so that none is left with
  // the device when it closes.
  if (std::any_of(buffers.begin(), buffers.end(),
                  [](const Buffer& buffer) { return buffer.queued; })) {
    waveOutReset(device.handle);
  }
  for (Buffer& buffer : buffers) {
    if (buffer.queued) waveOutUnprepareHeader(device.handle, &buffer.header, sizeof(buffer.header));
  }
  return problem;
}

void PlayFile(Shared& shared, const std::string& path, std::uint64_t serial) {
  common::RegularFile file;
  const common::Status opened = common::RegularFile::Open(path, &file);
  if (!opened.ok()) {
    Report(shared, serial, false, 0.0, FileNotPlayableText(opened));
    return;
  }
  const common::WaveFormat format = common::ReadWaveFormat(common::ReaderOf(file), file.size());
  std::string problem;
  const std::optional<OpenDevice> device = OpenFor(format, shared.wake, &problem);
  if (!device.has_value()) {
    Report(shared, serial, false, 0.0, problem);
    return;
  }
  problem = Stream(shared, serial, file, format, *device);
  waveOutClose(device->handle);
  // After a Stop or a later Play this says nothing: they have said it.
  Report(shared, serial, false, problem.empty() ? 1.0 : 0.0, problem);
}

void Work(const std::shared_ptr<Shared>& shared) {
  std::uint64_t taken = 0;
  for (;;) {
    std::string path;
    {
      std::unique_lock<std::mutex> lock(shared->mutex);
      shared->changed.wait(lock,
                           [&] { return shared->window == nullptr || shared->wanted != taken; });
      if (shared->window == nullptr) break;
      taken = shared->wanted;
      path = shared->wanted_path;
    }
    if (!path.empty()) PlayFile(*shared, path, taken);
  }
  {
    std::lock_guard<std::mutex> lock(shared->mutex);
    shared->finished = true;
  }
  shared->changed.notify_all();
}

}  // namespace

WaveOutPlayer::WaveOutPlayer(HWND window, UINT message) : shared_(std::make_shared<Shared>()) {
  if (shared_->wake == nullptr)
    throw std::system_error(static_cast<int>(GetLastError()), std::system_category());
  shared_->window = window;
  shared_->message = message;
  std::thread([shared = shared_] {
    try {
      Work(shared);
    } catch (...) {
      // Out of memory while playing: the sound ends, the dialog works on.
      std::lock_guard<std::mutex> lock(shared->mutex);
      shared->finished = true;
    }
    shared->changed.notify_all();
  }).detach();
}

WaveOutPlayer::~WaveOutPlayer() {
  std::unique_lock<std::mutex> lock(shared_->mutex);
  shared_->window = nullptr;
  ++shared_->wanted;
  SetEvent(shared_->wake);
  shared_->changed.notify_all();
  // Long enough for a device to be reset and closed; a hung one is left to
  // the process's end.
  shared_->changed.wait_for(lock, std::chrono::milliseconds(250),
                            [&] { return shared_->finished; });
}

void WaveOutPlayer::Play(const std::string& path) {
  {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    ++shared_->wanted;
    shared_->wanted_path = path;
    shared_->status = PlayerStatus();
    shared_->status.path = path;
    shared_->status.playing = true;
  }
  SetEvent(shared_->wake);
  shared_->changed.notify_all();
}

void WaveOutPlayer::Stop() {
  {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    ++shared_->wanted;
    shared_->wanted_path.clear();
    shared_->status.playing = false;
  }
  SetEvent(shared_->wake);
  shared_->changed.notify_all();
}

PlayerStatus WaveOutPlayer::status() const {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  shared_->posted = false;
  return shared_->status;
}

}  // namespace windows_preview
