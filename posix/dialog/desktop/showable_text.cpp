// Escaping for labels, by GLib's idea of UTF-8 and character types.
#include "desktop/showable_text.h"

#include <glib.h>

#include <cstdio>

namespace posix_dialog::desktop {
namespace {

void AppendEscaped(const char* bytes, std::size_t count, const MarkColours& colours,
                   std::string* out) {
  *out +=
      "<span background=\"" + colours.background + "\" foreground=\"" + colours.foreground + "\">";
  for (std::size_t i = 0; i < count; ++i) {
    char escaped[5];
    std::snprintf(escaped, sizeof(escaped), "\\x%02X", static_cast<unsigned char>(bytes[i]));
    *out += escaped;
  }
  *out += "</span>";
}

bool Combining(GUnicodeType type) {
  return type == G_UNICODE_SPACING_MARK || type == G_UNICODE_NON_SPACING_MARK ||
         type == G_UNICODE_ENCLOSING_MARK;
}

bool Hidden(gunichar c, bool reveal_combining) {
  const GUnicodeType type = g_unichar_type(c);
  if (reveal_combining && Combining(type)) return true;
  return type == G_UNICODE_CONTROL || type == G_UNICODE_FORMAT ||
         type == G_UNICODE_LINE_SEPARATOR || type == G_UNICODE_PARAGRAPH_SEPARATOR;
}

}  // namespace

std::string ShowableMarkup(const std::string& bytes, const MarkColours& colours,
                           bool reveal_combining) {
  std::string out;
  const char* at = bytes.data();
  const char* end = at + bytes.size();
  while (at < end) {
    const gunichar c = g_utf8_get_char_validated(at, end - at);
    if (c == static_cast<gunichar>(-1) || c == static_cast<gunichar>(-2) || c == 0) {
      AppendEscaped(at, 1, colours, &out);  // not UTF-8 here: this byte alone
      ++at;
      continue;
    }
    const char* next = g_utf8_next_char(at);
    if (Hidden(c, reveal_combining)) {
      AppendEscaped(at, static_cast<std::size_t>(next - at), colours, &out);
    } else {
      gchar* escaped = g_markup_escape_text(at, next - at);
      out += escaped;
      g_free(escaped);
    }
    at = next;
  }
  return out;
}

}  // namespace posix_dialog::desktop
