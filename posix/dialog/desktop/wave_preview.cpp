// The preview pane: details from the shared loader, sound from the shared
// player, drawn with cairo in the theme's colours.
#include "desktop/wave_preview.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "core/names/path_text.h"
#include "core/sound/sound_output.h"
#include "desktop/showable_text.h"
#include "i18n.h"
#include "sound/playback_format.h"
#include "wave/wave_words.h"

namespace posix_dialog::desktop {
namespace {

constexpr int kPreviewWidth = 240;
constexpr int kLaneHeight = 44;  // each channel's lane
constexpr int kMostLanes = 4;    // more channels share the height of four

GtkWidget* Label(const char* description) {
  GtkWidget* label = gtk_label_new("");
  gtk_label_set_xalign(GTK_LABEL(label), 0.0f);
  gtk_label_set_line_wrap(GTK_LABEL(label), TRUE);
  // Wraps anywhere and asks for no width of its own: the pane keeps its
  // width whatever a file's name or a message says, so the list beside it
  // never shifts from one file to the next.
  gtk_label_set_line_wrap_mode(GTK_LABEL(label), PANGO_WRAP_WORD_CHAR);
  gtk_label_set_max_width_chars(GTK_LABEL(label), 1);
  // Screen readers (and the tests) find each label by what it is for.
  atk_object_set_description(gtk_widget_get_accessible(label), description);
  return label;
}

GdkRGBA ThemeColour(GtkStyleContext* style, const char* name, GdkRGBA fallback) {
  GdkRGBA colour;
  return gtk_style_context_lookup_color(style, name, &colour) ? colour : fallback;
}

void Source(cairo_t* cr, const GdkRGBA& colour, double alpha) {
  cairo_set_source_rgba(cr, colour.red, colour.green, colour.blue, colour.alpha * alpha);
}

}  // namespace

WavePreview::WavePreview(DetailsLoader* details, const MarkColours* marks, WakeupPtr wakeup)
    : details_(details), marks_(marks), player_(std::move(wakeup)) {
  box_ = gtk_box_new(GTK_ORIENTATION_VERTICAL, 6);
  gtk_widget_set_size_request(box_, kPreviewWidth, -1);
  gtk_container_set_border_width(GTK_CONTAINER(box_), 6);
  // TRANSLATORS: the preview's labels are described to screen readers by
  // what they hold: this one, the selected file's name.
  title_ = Label(_("file name"));
  gtk_label_set_line_wrap(GTK_LABEL(title_), FALSE);
  gtk_label_set_ellipsize(GTK_LABEL(title_), PANGO_ELLIPSIZE_MIDDLE);
  waveform_ = gtk_drawing_area_new();
  gtk_widget_set_size_request(waveform_, kPreviewWidth - 12, 2 * kLaneHeight);
  gtk_widget_add_events(waveform_,
                        GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_BUTTON1_MOTION_MASK);
  atk_object_set_name(gtk_widget_get_accessible(waveform_), _("Waveform"));
  atk_object_set_description(gtk_widget_get_accessible(waveform_),
                             _("Click or drag to play from there"));
  gtk_widget_set_tooltip_text(waveform_, _("Click or drag to play from there"));
  facts_ = Label(_("WAVE format"));
  time_ = Label(_("play time"));
  // TRANSLATORS: the button reads Play, and Sto_p while the file plays:
  // give both the same mnemonic, so that one key plays and stops.
  play_ = gtk_button_new_with_mnemonic(_("_Play"));
  // TRANSLATORS: Space is the key, and stays as written.
  gtk_widget_set_tooltip_text(play_, _("Play or stop (Space in the list)"));
  // TRANSLATORS: F2 is the key that switches it. The label wraps in the
  // narrow preview pane: short words read best.
  auto_play_ = gtk_check_button_new_with_mnemonic(_("_Auto-play (F2)"));
  // Wraps, as the labels do: a longer translation never widens the pane.
  GtkLabel* auto_play_label = GTK_LABEL(gtk_bin_get_child(GTK_BIN(auto_play_)));
  gtk_label_set_line_wrap(auto_play_label, TRUE);
  gtk_label_set_line_wrap_mode(auto_play_label, PANGO_WRAP_WORD_CHAR);
  gtk_label_set_max_width_chars(auto_play_label, 1);
  gtk_widget_set_tooltip_text(auto_play_, _("Play each file the selection rests on"));
  status_ = Label(_("playback"));
  GtkWidget* buttons = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6);
  gtk_box_pack_start(GTK_BOX(buttons), play_, FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(buttons), time_, TRUE, TRUE, 0);
  gtk_box_pack_start(GTK_BOX(box_), title_, FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(box_), waveform_, FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(box_), buttons, FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(box_), auto_play_, FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(box_), status_, FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(box_), facts_, FALSE, FALSE, 0);
  g_signal_connect(waveform_, "draw", G_CALLBACK(OnDraw), this);
  g_signal_connect(waveform_, "button-press-event", G_CALLBACK(OnPress), this);
  g_signal_connect(waveform_, "motion-notify-event", G_CALLBACK(OnMotion), this);
  g_signal_connect(waveform_, "button-release-event", G_CALLBACK(OnRelease), this);
  g_signal_connect(play_, "clicked", G_CALLBACK(OnPlayClicked), this);
  g_signal_connect(auto_play_, "toggled", G_CALLBACK(OnAutoPlayToggled), this);
  g_object_ref_sink(box_);  // ours until we drop it, whoever shows it
  gtk_widget_show_all(box_);
  Show("");
}

WavePreview::~WavePreview() {
  Stop();
  g_object_unref(box_);
}

void WavePreview::Stop() {
  if (audition_timer_ != 0) g_source_remove(audition_timer_);
  audition_timer_ = 0;
  player_.Stop();
}

void WavePreview::Show(const std::string& path) {
  if (path == path_ && !path.empty()) return;
  path_ = path;
  shown_.reset();
  dragging_.reset();
  audition_.Moved(path);
  ScheduleAudition();
  gtk_label_set_markup(GTK_LABEL(title_), ShowableMarkup(LastComponent(path), *marks_).c_str());
  gtk_label_set_text(GTK_LABEL(facts_),
                     path.empty() ? _("No file selected") : common::DetailsPendingText().c_str());
  gtk_label_set_text(GTK_LABEL(status_), "");
  gtk_widget_queue_draw(waveform_);
  FollowPlayer();
  TakeNews();  // details read before need no worker to say so
}

void WavePreview::TakeNews() {
  if (!path_.empty() && !shown_.has_value()) {
    std::optional<FileDetails> details = details_->Find(path_);
    if (details.has_value() && details->has_envelope) {
      shown_ = std::move(details);
      ShowDetails();
    }
  }
  FollowPlayer();
}

void WavePreview::FollowPlayer() {
  const std::uint64_t generation = player_.generation();
  if (generation != player_seen_) {
    player_seen_ = generation;
    player_status_ = player_.status();
    // Once per Play: a second file that cannot play says so again.
    if (!player_status_.problem.empty() && player_status_.play != problem_play_) {
      problem_play_ = player_status_.play;
      gtk_label_set_markup(GTK_LABEL(status_),
                           ShowableMarkup(player_status_.problem, *marks_).c_str());
    }
    gtk_widget_queue_draw(waveform_);
  }
  UpdatePlayButton();
}

double WavePreview::Seconds() const {
  if (!shown_.has_value() || !shown_->read() || shown_->format.sample_rate == 0) return -1;
  const std::optional<std::uint64_t> frames = common::LengthInFrames(shown_->format);
  if (!frames.has_value()) return -1;
  return static_cast<double>(*frames) / shown_->format.sample_rate;
}

std::string WavePreview::CannotPlay() const {
  if (!SoundOutputAvailable()) return PlaybackNotBuiltInText();
  if (path_.empty()) return _("Select a file to play it");
  if (!shown_.has_value()) return "";  // not known yet: a press finds out
  if (!shown_->read()) return common::DetailsProblemText(*shown_);
  if (common::PlaybackLayoutsFor(shown_->format).empty()) return FormatNotPlayableText();
  return "";
}

// The button says what a press does now: Stop while this file plays, else
// Play, and it is off, saying why, where nothing can play.
void WavePreview::UpdatePlayButton() {
  const bool playing = player_status_.playing && player_status_.path == path_ && !path_.empty();
  const std::string cannot = playing ? "" : CannotPlay();
  // Only what changed: a new label rebuilds the button's insides, and this
  // runs on every key that moves the selection.
  if (!button_shown_ || playing != shown_playing_ || cannot != shown_cannot_) {
    button_shown_ = true;
    shown_playing_ = playing;
    shown_cannot_ = cannot;
    syncing_ = true;
    // TRANSLATORS: the same mnemonic as _Play: one key plays and stops.
    gtk_button_set_label(GTK_BUTTON(play_), playing ? _("Sto_p") : _("_Play"));
    gtk_widget_set_sensitive(play_, cannot.empty());
    // A device's or the system's words may hold anything: escaped as names are.
    const std::string why = ShowableText(cannot);
    gtk_widget_set_tooltip_text(
        play_, cannot.empty() ? _("Play or stop (Space in the list)") : why.c_str());
    atk_object_set_description(gtk_widget_get_accessible(play_), why.c_str());
    syncing_ = false;
  }
  const double seconds = Seconds();
  std::string time;
  if (seconds >= 0 && player_status_.path == path_ && (playing || player_status_.position > 0)) {
    time = common::ClockText(player_status_.position * seconds, false) + " / " +
           common::ClockText(seconds, false);
  } else if (seconds >= 0) {
    time = common::ClockText(seconds, false);
  }
  if (time != shown_time_) {
    shown_time_ = time;
    gtk_label_set_text(GTK_LABEL(time_), time.c_str());
  }
}

void WavePreview::ShowDetails() {
  const FileDetails& details = *shown_;
  std::vector<std::string> lines;
  const std::string problem = common::DetailsProblemText(details);
  if (details.is_folder()) {
    lines.push_back(common::FolderText());
  } else if (!problem.empty()) {
    lines.push_back(problem);
  } else {
    // One fact a line: the length, then the format's words in full.
    const std::string length = common::LengthText(details.format);
    if (!length.empty()) lines.push_back(length);
    for (const common::FormatWord& word : common::FormatWords(details.format)) {
      lines.push_back(word.full);
    }
    lines.push_back(common::SizeText(details.size));
  }
  std::string markup;
  for (const std::string& line : lines)
    markup += (markup.empty() ? "" : "\n") + ShowableMarkup(line, *marks_);
  gtk_label_set_markup(GTK_LABEL(facts_), markup.c_str());
  gtk_widget_queue_draw(waveform_);
  UpdatePlayButton();
}

void WavePreview::PlayOrStop() {
  if (player_status_.playing && player_status_.path == path_) {
    player_.Stop();
  } else if (const std::string cannot = CannotPlay(); !cannot.empty()) {
    gtk_label_set_text(GTK_LABEL(status_), ShowableText(cannot).c_str());
  } else {
    gtk_label_set_text(GTK_LABEL(status_), "");
    player_.Play(path_);
  }
  FollowPlayer();
}

void WavePreview::ToggleAutoPlay() {
  gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(auto_play_),
                               !gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(auto_play_)));
}

void WavePreview::OnAutoPlayToggled(GtkToggleButton* button, gpointer data) {
  auto* self = static_cast<WavePreview*>(data);
  if (self->audition_.on() != static_cast<bool>(gtk_toggle_button_get_active(button))) {
    self->audition_.Toggle(self->path_);
  }
  self->ScheduleAudition();
  self->FollowPlayer();
}

// One timer while an audition is due, none otherwise: an idle window never
// wakes.
void WavePreview::ScheduleAudition() {
  if (audition_timer_ != 0) g_source_remove(audition_timer_);
  audition_timer_ = 0;
  const auto due = audition_.due();
  if (!due.has_value()) return;
  const auto left =
      std::chrono::ceil<std::chrono::milliseconds>(*due - std::chrono::steady_clock::now());
  audition_timer_ =
      g_timeout_add(static_cast<guint>(std::max<std::chrono::milliseconds::rep>(0, left.count())),
                    OnAuditionDue, this);
}

gboolean WavePreview::OnAuditionDue(gpointer data) {
  auto* self = static_cast<WavePreview*>(data);
  self->audition_timer_ = 0;
  self->audition_.Tick();
  self->ScheduleAudition();
  self->FollowPlayer();
  return G_SOURCE_REMOVE;
}

void WavePreview::OnPlayClicked(GtkButton*, gpointer data) {
  auto* self = static_cast<WavePreview*>(data);
  if (!self->syncing_) self->PlayOrStop();
}

gboolean WavePreview::OnPress(GtkWidget* area, GdkEventButton* event, gpointer data) {
  auto* self = static_cast<WavePreview*>(data);
  if (event->button != GDK_BUTTON_PRIMARY || !self->CannotPlay().empty() || self->path_.empty()) {
    return FALSE;
  }
  const double width = std::max(1, gtk_widget_get_allocated_width(area));
  self->dragging_ = std::clamp(event->x / width, 0.0, 1.0);
  gtk_widget_queue_draw(area);
  return TRUE;
}

gboolean WavePreview::OnMotion(GtkWidget* area, GdkEventMotion* event, gpointer data) {
  auto* self = static_cast<WavePreview*>(data);
  if (!self->dragging_.has_value()) return FALSE;
  const double width = std::max(1, gtk_widget_get_allocated_width(area));
  self->dragging_ = std::clamp(event->x / width, 0.0, 1.0);
  gtk_widget_queue_draw(area);
  return TRUE;
}

// Plays from where the button comes up: a drag plays once, from its end.
gboolean WavePreview::OnRelease(GtkWidget* area, GdkEventButton*, gpointer data) {
  auto* self = static_cast<WavePreview*>(data);
  if (!self->dragging_.has_value()) return FALSE;
  const double from = *self->dragging_;
  self->dragging_.reset();
  gtk_label_set_text(GTK_LABEL(self->status_), "");
  self->player_.Play(self->path_, from);
  self->FollowPlayer();
  gtk_widget_queue_draw(area);
  return TRUE;
}

// Each channel in a lane of its own, its peaks mirrored around the lane's
// centre line; what has played is drawn in the theme's selection colour.
gboolean WavePreview::OnDraw(GtkWidget* area, cairo_t* cr, gpointer data) {
  auto* self = static_cast<WavePreview*>(data);
  const double width = gtk_widget_get_allocated_width(area);
  const double height = gtk_widget_get_allocated_height(area);
  GtkStyleContext* style = gtk_widget_get_style_context(area);
  GdkRGBA ink;
  gtk_style_context_get_color(style, gtk_style_context_get_state(style), &ink);
  const GdkRGBA accent = ThemeColour(style, "theme_selected_bg_color", ink);
  const bool have = self->shown_.has_value() && !self->shown_->envelope.empty();
  const unsigned lanes = have ? std::min<unsigned>(self->shown_->envelope.bands, kMostLanes) : 1;
  const double lane = height / lanes;
  Source(cr, ink, 0.25);
  for (unsigned i = 0; i < lanes; ++i) cairo_rectangle(cr, 0, lane * i + lane / 2, width, 1);
  cairo_fill(cr);
  if (!have) return FALSE;
  const common::Envelope& envelope = self->shown_->envelope;
  const PlayerStatus& status = self->player_status_;
  const bool this_file = status.path == self->path_;
  const double played =
      self->dragging_.value_or(
          this_file && (status.playing || status.position < 1.0) ? status.position : 0.0) *
      width;
  const double slice = width / static_cast<double>(envelope.slices);
  for (int pass = 0; pass < 2; ++pass) {
    Source(cr, pass == 0 ? ink : accent, pass == 0 ? 0.75 : 1.0);
    for (unsigned i = 0; i < lanes; ++i) {
      // Channels past the lanes share the last one: its loudest.
      const unsigned last = i + 1 == lanes ? envelope.bands : i + 1;
      const double middle = lane * i + lane / 2;
      for (int s = 0; s < envelope.slices; ++s) {
        const double x = s * slice;
        if ((pass == 1) != (x < played)) continue;
        float peak = 0;
        for (unsigned band = i; band < last; ++band) peak = std::max(peak, envelope.at(band, s));
        const double half = std::clamp(static_cast<double>(peak), 0.0, 1.0) * (lane / 2 - 1);
        cairo_rectangle(cr, x, middle - half, std::max(1.0, slice - 0.5), 2 * half + 1);
      }
    }
    cairo_fill(cr);
  }
  if (played > 0) {
    Source(cr, accent, 1.0);
    cairo_rectangle(cr, std::min(played, width - 2), 0, 2, height);
    cairo_fill(cr);
  }
  return FALSE;
}

}  // namespace posix_dialog::desktop
