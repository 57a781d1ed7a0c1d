// SoundOutput through ALSA's "default" device, with the file's own format
// where it takes it (its plug layer, where it has one, converting for the
// hardware), else with the first converted layout it takes.
#include <alsa/asoundlib.h>

#include <cerrno>

#include "core/sound/sound_output.h"
#include "core/support/words.h"
#include "i18n.h"

namespace posix_dialog {
namespace {

snd_pcm_format_t AlsaFormat(const PlaybackLayout& layout) {
  const bool be = layout.big_endian;
  switch (layout.kind) {
    case SampleKind::kUnsigned8: return SND_PCM_FORMAT_U8;
    case SampleKind::kSigned16: return be ? SND_PCM_FORMAT_S16_BE : SND_PCM_FORMAT_S16_LE;
    case SampleKind::kSigned24In3: return be ? SND_PCM_FORMAT_S24_3BE : SND_PCM_FORMAT_S24_3LE;
    case SampleKind::kSigned32: return be ? SND_PCM_FORMAT_S32_BE : SND_PCM_FORMAT_S32_LE;
    case SampleKind::kFloat32: return be ? SND_PCM_FORMAT_FLOAT_BE : SND_PCM_FORMAT_FLOAT_LE;
    case SampleKind::kFloat64: return be ? SND_PCM_FORMAT_FLOAT64_BE : SND_PCM_FORMAT_FLOAT64_LE;
    case SampleKind::kMuLaw: return SND_PCM_FORMAT_MU_LAW;
    case SampleKind::kALaw: return SND_PCM_FORMAT_A_LAW;
    case SampleKind::kNone: break;
  }
  return SND_PCM_FORMAT_UNKNOWN;
}

class AlsaOutput : public SoundOutput {
 public:
  explicit AlsaOutput(snd_pcm_t* pcm) : pcm_(pcm) {}
  ~AlsaOutput() override {
    snd_pcm_drop(pcm_);  // stops at once: what is buffered is not played
    snd_pcm_close(pcm_);
  }

  bool Write(const unsigned char* data, std::size_t frames, std::string* problem) override {
    while (frames > 0) {
      snd_pcm_sframes_t written = snd_pcm_writei(pcm_, data, frames);
      if (written < 0) written = snd_pcm_recover(pcm_, static_cast<int>(written), 1);
      if (written < 0) {
        // TRANSLATORS: %s is the sound system's reason.
        *problem = Fill(_("Sound device failed: %s"), {snd_strerror(static_cast<int>(written))});
        return false;
      }
      data += static_cast<std::size_t>(written) * static_cast<std::size_t>(frame_bytes_);
      frames -= static_cast<std::size_t>(written);
    }
    return true;
  }

  void Drain() override { snd_pcm_drain(pcm_); }

  void set_frame_bytes(unsigned bytes) { frame_bytes_ = bytes; }

 private:
  snd_pcm_t* pcm_;
  unsigned frame_bytes_ = 1;
};

// ALSA reports configuration trouble on standard error unless told not to;
// standard error belongs to the program's caller.
void Quiet(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

std::unique_ptr<SoundOutput> OpenSoundOutput(const std::vector<PlaybackLayout>& layouts,
                                             std::size_t* taken, std::string* problem) {
  static const bool quiet = snd_lib_error_set_handler(Quiet) == 0;
  (void)quiet;
  if (layouts.empty() || layouts.front().channels == 0 || layouts.front().rate == 0) {
    *problem = FormatNotPlayableText();
    return nullptr;
  }
  snd_pcm_t* pcm = nullptr;
  // Not blocking while opening: a busy device answers at once.
  int error = snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK);
  if (error < 0) {
    // TRANSLATORS: %s is the sound system's reason.
    *problem = Fill(_("No sound device: %s"), {snd_strerror(error)});
    return nullptr;
  }
  snd_pcm_nonblock(pcm, 0);
  // A refused format leaves the device unconfigured: the next one is tried
  // on the same handle.
  for (std::size_t i = 0; i < layouts.size(); ++i) {
    const PlaybackLayout& layout = layouts[i];
    const snd_pcm_format_t format = AlsaFormat(layout);
    if (format == SND_PCM_FORMAT_UNKNOWN) continue;
    error = snd_pcm_set_params(pcm, format, SND_PCM_ACCESS_RW_INTERLEAVED, layout.channels,
                               layout.rate, 1, 200000);
    if (error < 0) continue;
    auto output = std::make_unique<AlsaOutput>(pcm);
    output->set_frame_bytes(layout.frame_bytes);
    *taken = i;
    return output;
  }
  snd_pcm_close(pcm);
  *problem = _("Sound device refuses this format");
  return nullptr;
}

bool SoundOutputAvailable() { return true; }

}  // namespace posix_dialog
