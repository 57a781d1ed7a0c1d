// The preview beside the desktop dialog's list: the highlighted file's
// name, WAVE format and waveform, and a Play/Stop button with the play
// position. Files are read and played on workers.
#pragma once

#include <gtk/gtk.h>

#include <cstdint>
#include <optional>
#include <string>

#include "core/details/details_loader.h"
#include "core/sound/sound_player.h"
#include "core/support/wakeup.h"

namespace posix_dialog::desktop {

class WavePreview {
 public:
  // Workers signal `wakeup` when they have news; the owner then calls
  // TakeNews() on the toolkit's thread.
  explicit WavePreview(WakeupPtr wakeup);
  ~WavePreview();
  WavePreview(const WavePreview&) = delete;
  WavePreview& operator=(const WavePreview&) = delete;

  GtkWidget* widget() const { return box_; }

  // Previews `path` (a file; empty for none). Moving to another file stops
  // what plays.
  void Show(const std::string& path);

  // Draws what the workers have brought.
  void TakeNews();

  // Stops the sound, as the dialog ends.
  void Stop() { player_.Stop(); }

 private:
  static gboolean OnDraw(GtkWidget* area, cairo_t* cr, gpointer self);
  static void OnPlayClicked(GtkButton* button, gpointer self);
  void ShowDetails();

  DetailsLoader details_;
  SoundPlayer player_;
  GtkWidget* box_;
  GtkWidget* title_;
  GtkWidget* format_;
  GtkWidget* waveform_;
  GtkWidget* play_;
  GtkWidget* status_;
  std::string path_;
  std::optional<FileDetails> shown_;
  std::uint64_t player_seen_ = 0;
  PlayerStatus player_status_;
};

}  // namespace posix_dialog::desktop
