// Escaping for labels, by GLib's idea of UTF-8 and character types.
#include "desktop/showable_text.h"

#include <glib.h>

#include <cstdio>

namespace posix_dialog::desktop {
namespace {

bool Combining(GUnicodeType type) {
  return type == G_UNICODE_SPACING_MARK || type == G_UNICODE_NON_SPACING_MARK ||
         type == G_UNICODE_ENCLOSING_MARK;
}

// Decides by Unicode category, so U+202E, a format character, is hidden and comes out as
// \xE2\x80\xAE. Combining marks count only on request: "e" followed by U+0301 then reads
// e\xCC\x81.
bool Hidden(gunichar c, bool reveal_combining) {
  const GUnicodeType type = g_unichar_type(c);
  if (reveal_combining && Combining(type)) return true;
  return type == G_UNICODE_CONTROL || type == G_UNICODE_FORMAT ||
         type == G_UNICODE_LINE_SEPARATOR || type == G_UNICODE_PARAGRAPH_SEPARATOR;
}

// Walks `bytes`, handing each character to `shown` and each byte or
// character that must not reach the screen as it is to `escaped`.
template <typename Shown, typename Escaped>
void Walk(const std::string& bytes, bool reveal_combining, Shown shown, Escaped escaped) {
  const char* at = bytes.data();
  const char* end = at + bytes.size();
  while (at < end) {
    // The remaining length keeps GLib from reading past the end when a sequence is cut short; -1
    // means invalid and -2 incomplete.
    const gunichar c = g_utf8_get_char_validated(at, end - at);
    if (c == static_cast<gunichar>(-1) || c == static_cast<gunichar>(-2) || c == 0) {
      escaped(at, 1);  // not UTF-8 here: this byte alone
      // Moving on a single byte lets decoding pick up again at the next valid character.
      ++at;
      continue;
    }
    const char* next = g_utf8_next_char(at);
    const auto count = static_cast<std::size_t>(next - at);
    if (Hidden(c, reveal_combining)) {
      escaped(at, count);
    } else {
      shown(at, count);
    }
    at = next;
  }
}

std::string EscapedBytes(const char* bytes, std::size_t count) {
  std::string out;
  for (std::size_t i = 0; i < count; ++i) {
    // Exactly a backslash, x, two digits and the terminator. Without the unsigned cast, a negative
    // char would print as FFFFFFE2 and be cut to \xFF.
    char escaped[5];
    std::snprintf(escaped, sizeof(escaped), "\\x%02X", static_cast<unsigned char>(bytes[i]));
    out += escaped;
  }
  return out;
}

}  // namespace

std::string ShowableMarkup(const std::string& bytes, const MarkColours& colours,
                           bool reveal_combining) {
  std::string out;
  Walk(
      bytes, reveal_combining,
      [&out](const char* at, std::size_t count) {
        // Takes an explicit count because the character is not null-terminated within the string;
        // the copy is ours to free.
        gchar* escaped = g_markup_escape_text(at, static_cast<gssize>(count));
        out += escaped;
        g_free(escaped);
      },
      [&out, &colours](const char* at, std::size_t count) {
        // The colours enter the markup unescaped, so they must be plain colour values. The escaped
        // bytes hold only backslashes, x and hex digits, which need no markup escaping.
        out += "<span background=\"" + colours.background + "\" foreground=\"" +
               colours.foreground + "\">" + EscapedBytes(at, count) + "</span>";
      });
  return out;
}

// Leaves & and < as they are, so the result must not be passed on as markup. Combining marks stay
// unescaped.
std::string ShowableText(const std::string& bytes) {
  std::string out;
  Walk(
      bytes, false, [&out](const char* at, std::size_t count) { out.append(at, count); },
      [&out](const char* at, std::size_t count) { out += EscapedBytes(at, count); });
  return out;
}

}  // namespace posix_dialog::desktop
