// The format record waveOut is opened with, for one of the layouts the
// player offers a device.
#pragma once

#include <windows.h>
// After <windows.h>, which they build on.
#include <mmreg.h>

#include <optional>

#include "sound/playback_format.h"

namespace windows_preview {

// waveOut's description of `layout`: a plain WAVEFORMATEX (PCM, IEEE float,
// mu-law, A-law) for one or two channels of at most 16-bit integers, 32-bit
// float or 8-bit companded samples; WAVE_FORMAT_EXTENSIBLE with the
// matching sub-format otherwise (more channels, wider integers, 64-bit
// float). nullopt for a layout waveOut cannot take: big-endian samples, or
// none.
std::optional<WAVEFORMATEXTENSIBLE> WaveOutFormatOf(const common::PlaybackLayout& layout);

}  // namespace windows_preview
