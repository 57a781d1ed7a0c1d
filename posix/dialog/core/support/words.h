// Putting names and reasons into a message whose words may be translated:
// the pattern says where each goes ("%s" in turn, or "%1$s", "%2$s" where a
// language puts them in another order).
#pragma once

#include <initializer_list>
#include <string>

namespace posix_dialog {

// `pattern` with each "%s" replaced by the next of `values`, and "%N$s" by
// value N (from 1); "%%" is a percent sign. A placeholder with no value
// left is dropped.
std::string Fill(const std::string& pattern, std::initializer_list<std::string> values);

// `text` in single quotes, so that a leading or trailing space shows.
inline std::string Quoted(const std::string& text) { return "'" + text + "'"; }

}  // namespace posix_dialog
