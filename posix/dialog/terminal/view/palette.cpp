// The colour of each look, and the monochrome it falls back to.
#include "terminal/view/palette.h"

#include <term.h>

#include <cstdlib>
#include <cstring>

namespace posix_dialog::terminal {
namespace {

constexpr short kDefault = -1;  // the terminal's own foreground or background
// Muted text: dim, which some terminals draw darker (no change on a light
// background), so italic too. A grey of the palette would vanish in themes
// whose "bright black" is their background.
constexpr attr_t kAside = A_DIM | A_ITALIC;

// One look. Foregrounds drawn on the terminal's own background are those
// that read on a light and on a dark one alike: red, blue (bright where
// there are 16 colours; bold elsewhere, which most terminals brighten) and
// magenta. Green, cyan and yellow vanish on white, so they only ever serve
// as a background under black.
struct Style {
  Look look;
  short foreground;
  short bright_foreground;  // with 16 colours or more
  short background;
  attr_t colour;  // attributes beside the colours
  attr_t mono;    // the whole look without colours
};

// clang-format off
constexpr Style kStyles[] = {
    {Look::kPlain,      kDefault,      kDefault,       kDefault,   0,           0},
    {Look::kFolder,     COLOR_BLUE,    COLOR_BLUE + 8, kDefault,   A_BOLD,      A_BOLD},
    {Look::kMuted,      kDefault,      kDefault,       kDefault,   kAside,      0},
    {Look::kSelection,  COLOR_BLACK,   COLOR_BLACK,    COLOR_CYAN, 0,           A_REVERSE},
    {Look::kEscaped,    COLOR_MAGENTA, COLOR_MAGENTA,  kDefault,   A_UNDERLINE, A_REVERSE},
    {Look::kCutMark,    kDefault,      kDefault,       kDefault,   A_DIM,       A_DIM},
    {Look::kHeader,     kDefault,      kDefault,       kDefault,   A_UNDERLINE, A_UNDERLINE},
    {Look::kInfo,       kDefault,      kDefault,       kDefault,   A_BOLD,      A_BOLD},
    {Look::kWarning,    COLOR_MAGENTA, COLOR_MAGENTA,  kDefault,   A_BOLD,      A_BOLD},
    {Look::kRefusal,    COLOR_RED,     COLOR_RED,      kDefault,   A_BOLD,      A_BOLD},
    {Look::kKeyName,    COLOR_BLACK,   COLOR_BLACK,    COLOR_CYAN, 0,           A_BOLD},
    {Look::kKeyLabel,   kDefault,      kDefault,       kDefault,   0,           A_DIM},
    {Look::kWave,       COLOR_BLUE,    COLOR_BLUE + 8, kDefault,   0,           0},
    {Look::kWavePlayed, COLOR_MAGENTA, COLOR_MAGENTA + 8, kDefault, 0,          0},
};
// clang-format on
constexpr int kLooks = sizeof(kStyles) / sizeof(kStyles[0]);

bool g_colour = false;

const Style& StyleOf(Look look) {
  for (const Style& style : kStyles) {
    if (style.look == look) return style;
  }
  return kStyles[0];
}

// Pair 0 is the terminal's own colours; each look that has colours gets
// the pair after its place in the table.
short PairOf(Look look) {
  for (int i = 0; i < kLooks; ++i) {
    if (kStyles[i].look == look) return static_cast<short>(i + 1);
  }
  return 0;
}

bool HasColours(const Style& style) {
  return style.foreground != kDefault || style.background != kDefault;
}

}  // namespace

bool WantColour(const char* no_color, int colours) {
  if (no_color != nullptr && *no_color != '\0') return false;
  return colours >= 8;
}

void StartPalette() {
  g_colour = false;
  // Asked before start_color(), which already paints the screen's own
  // colours white on black.
  if (!has_colors() || !WantColour(std::getenv("NO_COLOR"), tigetnum(const_cast<char*>("colors"))))
    return;
  // Without the terminal's own background as a colour, every cell would
  // get a black one: no colours rather than that.
  if (start_color() == ERR || use_default_colors() == ERR) return;
  for (const Style& style : kStyles) {
    if (!HasColours(style)) continue;
    const short foreground = COLORS >= 16 ? style.bright_foreground : style.foreground;
    init_pair(PairOf(style.look), foreground, style.background);
  }
  g_colour = true;
}

bool InColour() { return g_colour; }

attr_t SpecialLook(Look special, attr_t around) {
  if (special == Look::kCutMark) return around | A_DIM;
  if (!g_colour) return around ^ A_REVERSE;
  if (PAIR_NUMBER(around) == PairOf(Look::kSelection)) return around | A_UNDERLINE;
  return LookOf(Look::kEscaped) | (around & (A_BOLD | A_REVERSE));
}

attr_t LookOf(Look look) {
  const Style& style = StyleOf(look);
  if (!g_colour) return style.mono;
  attr_t attrs = style.colour;
  if (HasColours(style)) attrs |= COLOR_PAIR(PairOf(look));
  // Where bright colours come only with bold, a bright look asks for bold.
  if (COLORS < 16 && style.bright_foreground != style.foreground) attrs |= A_BOLD;
  return attrs;
}

attr_t OnSelection(Look look) {
  const attr_t bar = LookOf(Look::kSelection);
  if (!g_colour) return bar ^ StyleOf(look).mono;
  return bar | StyleOf(look).colour;
}

bool CanDrawBlocks(bool locale_shows_blocks, const char* terminal_name) {
  if (!locale_shows_blocks) return false;
  return terminal_name == nullptr || std::strncmp(terminal_name, "linux", 5) != 0;
}

}  // namespace posix_dialog::terminal
