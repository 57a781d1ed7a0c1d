// The preview beside the desktop dialog's list: the selected file's name,
// its waveform (one lane per channel), its format one fact per line, and
// playback: Play/Stop (the button says what a press will do, as the player
// reports it), elapsed and total time, seeking by a click or a drag on the
// waveform, and auto-play of each file the selection rests on. Files are
// read and played on workers.
#pragma once

#include <gtk/gtk.h>

#include <cstdint>
#include <optional>
#include <string>

#include "core/details/details_loader.h"
#include "core/sound/audition.h"
#include "core/sound/sound_player.h"
#include "core/support/wakeup.h"
#include "desktop/showable_text.h"

namespace posix_dialog::desktop {

class WavePreview {
 public:
  // Details come from `details` (shared with the list; must outlive this);
  // escapes take the theme's `marks` (kept current by the list; must
  // outlive this); the player signals `wakeup`, and the owner then calls
  // TakeNews() on the toolkit's thread.
  WavePreview(DetailsLoader* details, const MarkColours* marks, WakeupPtr wakeup);
  ~WavePreview();
  WavePreview(const WavePreview&) = delete;
  WavePreview& operator=(const WavePreview&) = delete;

  GtkWidget* widget() const { return box_; }

  // Previews `path` (a file; empty for a folder or nothing). Moving to
  // another file stops what plays; with auto-play on, `path` plays once
  // the selection has rested on it.
  void Show(const std::string& path);
  const std::string& path() const { return path_; }

  // Plays the file shown, or stops what plays.
  void PlayOrStop();
  // Switches auto-play on or off.
  void ToggleAutoPlay();

  // Draws what the workers have brought.
  void TakeNews();

  // Stops the sound, as the dialog ends.
  void Stop();

 private:
  static gboolean OnDraw(GtkWidget* area, cairo_t* cr, gpointer self);
  static gboolean OnPress(GtkWidget* area, GdkEventButton* event, gpointer self);
  static gboolean OnMotion(GtkWidget* area, GdkEventMotion* event, gpointer self);
  static gboolean OnRelease(GtkWidget* area, GdkEventButton* event, gpointer self);
  static void OnPlayClicked(GtkButton* button, gpointer self);
  static void OnAutoPlayToggled(GtkToggleButton* button, gpointer self);
  static gboolean OnAuditionDue(gpointer self);
  void ShowDetails();
  void FollowPlayer();
  void ScheduleAudition();
  // Why nothing can play here now, or empty when Play can.
  std::string CannotPlay() const;
  void UpdatePlayButton();
  double Seconds() const;

  DetailsLoader* details_;
  const MarkColours* marks_;
  SoundPlayer player_;
  Audition audition_{&player_};
  GtkWidget* box_;
  GtkWidget* title_;
  GtkWidget* waveform_;
  GtkWidget* facts_;
  GtkWidget* time_;
  GtkWidget* play_;
  GtkWidget* auto_play_;
  GtkWidget* status_;
  std::string path_;
  std::optional<FileDetails> shown_;
  std::uint64_t player_seen_ = ~std::uint64_t{0};
  std::uint64_t problem_play_ = 0;  // the Play whose problem the status line got
  PlayerStatus player_status_;
  std::optional<double> dragging_;  // where a drag on the waveform is, 0..1
  guint audition_timer_ = 0;
  bool syncing_ = false;
  // What the play button and the time show now.
  bool button_shown_ = false;
  bool shown_playing_ = false;
  std::string shown_cannot_;
  std::string shown_time_;
};

}  // namespace posix_dialog::desktop
