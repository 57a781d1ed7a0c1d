// The preview pane: details from the shared loader, sound from the shared
// player, drawn with cairo.
#include "desktop/wave_preview.h"

#include <algorithm>
#include <vector>

#include "core/names/path_text.h"
#include "core/sound/sound_output.h"
#include "desktop/showable_text.h"
#include "wave/wave_words.h"

namespace posix_dialog::desktop {
namespace {

constexpr int kPreviewWidth = 260;
constexpr int kWaveformHeight = 96;

GtkWidget* Label(const char* description) {
  GtkWidget* label = gtk_label_new("");
  gtk_label_set_xalign(GTK_LABEL(label), 0.0f);
  gtk_label_set_line_wrap(GTK_LABEL(label), TRUE);
  // Wraps anywhere and asks for no width of its own: the pane keeps its
  // width whatever a file's name or a message says, so the list beside it
  // never shifts from one file to the next.
  gtk_label_set_line_wrap_mode(GTK_LABEL(label), PANGO_WRAP_WORD_CHAR);
  gtk_label_set_max_width_chars(GTK_LABEL(label), 1);
  gtk_label_set_selectable(GTK_LABEL(label), FALSE);
  // Screen readers (and the tests) find each label by what it is for.
  atk_object_set_description(gtk_widget_get_accessible(label), description);
  return label;
}

}  // namespace

WavePreview::WavePreview(WakeupPtr wakeup)
    : details_(common::LoadFileDetails, wakeup), player_(wakeup) {
  box_ = gtk_box_new(GTK_ORIENTATION_VERTICAL, 6);
  gtk_widget_set_size_request(box_, kPreviewWidth, -1);
  gtk_container_set_border_width(GTK_CONTAINER(box_), 6);
  title_ = Label("file name");
  gtk_label_set_line_wrap(GTK_LABEL(title_), FALSE);
  gtk_label_set_ellipsize(GTK_LABEL(title_), PANGO_ELLIPSIZE_MIDDLE);
  format_ = Label("WAVE format");
  waveform_ = gtk_drawing_area_new();
  gtk_widget_set_size_request(waveform_, kPreviewWidth - 12, kWaveformHeight);
  play_ = gtk_button_new_with_mnemonic("_Play");
  status_ = Label("playback");
  gtk_box_pack_start(GTK_BOX(box_), title_, FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(box_), format_, FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(box_), waveform_, FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(box_), play_, FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(box_), status_, FALSE, FALSE, 0);
  g_signal_connect(waveform_, "draw", G_CALLBACK(OnDraw), this);
  g_signal_connect(play_, "clicked", G_CALLBACK(OnPlayClicked), this);
  g_object_ref_sink(box_);  // ours until we drop it, whoever shows it
  gtk_widget_show_all(box_);
  Show("");
}

WavePreview::~WavePreview() {
  player_.Stop();
  g_object_unref(box_);
}

void WavePreview::Show(const std::string& path) {
  if (path == path_ && !path.empty()) return;
  path_ = path;
  shown_.reset();
  if (player_status_.playing && player_status_.path != path) player_.Stop();
  gtk_label_set_markup(GTK_LABEL(title_), ShowableMarkup(LastComponent(path)).c_str());
  gtk_label_set_text(GTK_LABEL(format_),
                     path.empty() ? "No file selected" : common::DetailsPendingText().c_str());
  gtk_label_set_text(GTK_LABEL(status_), "");
  gtk_widget_set_sensitive(play_, !path.empty());
  if (!path.empty()) details_.Want({}, path);
  gtk_widget_queue_draw(waveform_);
  TakeNews();  // details read before need no worker to say so
}

void WavePreview::TakeNews() {
  if (!path_.empty() && !shown_.has_value()) {
    std::optional<FileDetails> details = details_.Find(path_);
    if (details.has_value() && details->has_envelope) {
      shown_ = std::move(details);
      ShowDetails();
    }
  }
  const std::uint64_t generation = player_.generation();
  if (generation == player_seen_) return;
  player_seen_ = generation;
  const PlayerStatus status = player_.status();
  if (!status.problem.empty() && status.problem != player_status_.problem) {
    gtk_label_set_markup(GTK_LABEL(status_), ShowableMarkup(status.problem).c_str());
  }
  player_status_ = status;
  gtk_button_set_label(GTK_BUTTON(play_), status.playing ? "_Stop" : "_Play");
  gtk_widget_queue_draw(waveform_);
}

void WavePreview::ShowDetails() {
  const FileDetails& details = *shown_;
  std::string text = common::DetailsProblemText(details);
  if (text.empty()) {
    const std::string length = common::LengthText(details.format);
    text = (length.empty() ? "" : length + "  ") + common::FormatText(details.format);
  }
  if (details.is_folder()) text = common::FolderText();
  gtk_widget_set_sensitive(play_, details.is_regular());
  gtk_label_set_markup(GTK_LABEL(format_), ShowableMarkup(text).c_str());
  gtk_widget_queue_draw(waveform_);
}

void WavePreview::OnPlayClicked(GtkButton*, gpointer data) {
  auto* self = static_cast<WavePreview*>(data);
  if (self->player_status_.playing) {
    self->player_.Stop();
    return;
  }
  if (!SoundOutputAvailable()) {
    gtk_label_set_text(GTK_LABEL(self->status_), PlaybackNotBuiltInText().c_str());
    return;
  }
  if (self->path_.empty()) return;
  gtk_label_set_text(GTK_LABEL(self->status_), "");
  self->player_status_.problem.clear();
  self->player_.Play(self->path_);
}

// The peak envelope as bars around the middle line, and the play position.
gboolean WavePreview::OnDraw(GtkWidget* area, cairo_t* cr, gpointer data) {
  auto* self = static_cast<WavePreview*>(data);
  const double width = gtk_widget_get_allocated_width(area);
  const double height = gtk_widget_get_allocated_height(area);
  GtkStyleContext* style = gtk_widget_get_style_context(area);
  GdkRGBA color;
  gtk_style_context_get_color(style, gtk_style_context_get_state(style), &color);
  cairo_set_source_rgba(cr, color.red, color.green, color.blue, 0.25);
  cairo_rectangle(cr, 0, height / 2, width, 1);
  cairo_fill(cr);
  if (!self->shown_.has_value() || self->shown_->envelope.empty()) return FALSE;
  // The loudest channel of each slice.
  const common::Envelope& envelope = self->shown_->envelope;
  std::vector<float> peaks(static_cast<std::size_t>(envelope.slices), 0.0f);
  for (unsigned band = 0; band < envelope.bands; ++band) {
    for (int slice = 0; slice < envelope.slices; ++slice) {
      peaks[static_cast<std::size_t>(slice)] =
          std::max(peaks[static_cast<std::size_t>(slice)], envelope.at(band, slice));
    }
  }
  const double slice = width / static_cast<double>(peaks.size());
  cairo_set_source_rgba(cr, color.red, color.green, color.blue, 0.8);
  for (std::size_t i = 0; i < peaks.size(); ++i) {
    const double peak = std::clamp(static_cast<double>(peaks[i]), 0.0, 1.0) * (height / 2 - 1);
    cairo_rectangle(cr, i * slice, height / 2 - peak, std::max(1.0, slice - 1), 2 * peak + 1);
  }
  cairo_fill(cr);
  const PlayerStatus& status = self->player_status_;
  if (status.playing && status.path == self->path_) {
    cairo_set_source_rgba(cr, 0.85, 0.2, 0.1, 1.0);
    cairo_rectangle(cr, status.position * width, 0, 2, height);
    cairo_fill(cr);
  }
  return FALSE;
}

}  // namespace posix_dialog::desktop
