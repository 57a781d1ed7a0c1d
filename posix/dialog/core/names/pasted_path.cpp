// Reading pasted paths: shell quoting, backslash escapes and file URIs.
#include "core/names/pasted_path.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "core/support/ascii.h"

namespace posix_dialog {
namespace {

// What shells escape with a backslash when they write a path (bash's
// printf %q, completion, file managers' "copy as path").
bool IsShellSpecial(char c) { return c != '\0' && std::strchr(" \t!\"#$&'()*,;<>?[\\]^`{|}~", c); }

// The word that `text` is in shell syntax, or nullopt when it is not one
// word (an unquoted space, an unclosed quote). With `strict`, a backslash
// outside quotes must escape a special character: "back\slash.wav" is a
// name of its own, not shell text.
std::optional<std::string> ShellWord(const std::string& text, bool strict) {
  std::string word;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\'') {
      const std::size_t close = text.find('\'', i + 1);
      if (close == std::string::npos) return std::nullopt;
      word.append(text, i + 1, close - i - 1);
      i = close;
    } else if (c == '"') {
      // Inside double quotes a backslash escapes only these.
      for (++i; i < text.size() && text[i] != '"'; ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && std::strchr("\"\\$`", text[i + 1])) ++i;
        word += text[i];
      }
      if (i == text.size()) return std::nullopt;
    } else if (c == '\\') {
      if (i + 1 == text.size() || (strict && !IsShellSpecial(text[i + 1]))) return std::nullopt;
      word += text[++i];
    } else if (c == ' ' || c == '\t') {
      return std::nullopt;
    } else {
      word += c;
    }
  }
  return word;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The path of a file URI, or nullopt when `text` is none. A '%' that
// starts no escape stays as it is.
std::optional<std::string> UriPath(const std::string& text) {
  constexpr char kScheme[] = "file://";
  constexpr std::size_t kSchemeLength = sizeof(kScheme) - 1;
  if (text.size() <= kSchemeLength) return std::nullopt;
  if (!StartsWithIgnoringCase(text, kScheme)) return std::nullopt;
  const std::size_t path_start = text.find('/', kSchemeLength);  // after the host, if any
  if (path_start == std::string::npos) return std::nullopt;
  std::string path;
  for (std::size_t i = path_start; i < text.size(); ++i) {
    const int high = text[i] == '%' && i + 2 < text.size() ? HexValue(text[i + 1]) : -1;
    const int low = high >= 0 ? HexValue(text[i + 2]) : -1;
    if (low >= 0) {
      path += static_cast<char>(high * 16 + low);
      i += 2;
    } else {
      path += text[i];
    }
  }
  return path;
}

// The lines of `text` that hold more than spaces, at LF, CR LF or CR.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    if (line.find_first_not_of(" \t") != std::string::npos) lines.push_back(line);
    if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ++end;
    start = end + 1;
  }
  return lines;
}

// The shell words of one line of dropped files, each quoted or escaped
// and each an absolute path; empty when the line is anything else (a name
// with spaces of its own stays whole).
std::vector<std::string> DroppedWords(const std::string& line) {
  std::vector<std::string> words;
  std::size_t at = line.find_first_not_of(" \t");
  while (at != std::string::npos) {
    // A word ends at the first unquoted, unescaped space.
    std::size_t end = at;
    char quote = 0;
    for (; end < line.size(); ++end) {
      const char c = line[end];
      if (quote != 0) {
        if (c == quote) quote = 0;
      } else if (c == '\'' || c == '"') {
        quote = c;
      } else if (c == '\\') {
        ++end;
      } else if (c == ' ' || c == '\t') {
        break;
      }
    }
    const std::string word = line.substr(at, end - at);
    const std::optional<std::string> path = ShellWord(word, true);
    if (!path.has_value() || path->empty() || path->front() != '/' || *path == word) return {};
    words.push_back(word);
    at = line.find_first_not_of(" \t", std::min(end, line.size()));
  }
  return words;
}

}  // namespace

PastedFiles SplitPastedFiles(const std::string& pasted) {
  std::vector<std::string> lines = Lines(pasted);
  if (!lines.empty() && lines.front() == "x-special/nautilus-clipboard") lines.erase(lines.begin());
  if (lines.size() > 1 && (lines.front() == "copy" || lines.front() == "cut") &&
      StartsWithIgnoringCase(lines[1], "file://")) {
    lines.erase(lines.begin());
  }
  if (lines.size() != 1) return {lines.empty() ? "" : lines.front(), lines.size()};
  const std::vector<std::string> words = DroppedWords(lines.front());
  if (words.size() > 1) return {words.front(), words.size()};
  // One line: as pasted, but for the line breaks around it.
  return {pasted.find_first_of("\r\n") == std::string::npos ? pasted : lines.front(), 1};
}

std::string PastedPath(const std::string& pasted) {
  const std::size_t first = pasted.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return pasted;
  const std::size_t last = pasted.find_last_not_of(" \t\r\n");
  // A space the trim took that a backslash escaped belongs to the name.
  const std::size_t end = last + 1 < pasted.size() && pasted[last] == '\\' ? last + 2 : last + 1;
  const std::string text = pasted.substr(first, end - first);

  if (std::optional<std::string> path = UriPath(text)) return *path;
  const bool quoted = text[0] == '\'' || text[0] == '"';
  if (quoted || text.find('\\') != std::string::npos) {
    if (std::optional<std::string> word = ShellWord(text, !quoted)) return *word;
  }
  if (text[0] == '/') return text;
  return pasted;
}

}  // namespace posix_dialog
