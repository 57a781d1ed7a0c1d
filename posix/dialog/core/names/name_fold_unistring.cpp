// Folding with libunistring: normalization and full case folding as the
// Unicode standard defines them.
#include <unicase.h>
#include <uninorm.h>
#include <unistr.h>

#include <cstdlib>

#include "core/names/name_fold.h"
#include "core/support/ascii.h"

namespace posix_dialog {
namespace {

// Folds or composes a name through libunistring, after checks that settle the simple cases. ASCII
// names and invalid UTF-8 skip the library, and a failed library call gives the same answer as
// those do. A result goes through Taken, which copies it into a string and frees the buffer.
const std::uint8_t* Bytes(const std::string& text) {
  return reinterpret_cast<const std::uint8_t*>(text.data());
}

std::string AsciiLowered(std::string text) {
  for (char& c : text) c = static_cast<char>(AsciiLower(c));
  return text;
}

// Takes a result libunistring allocated.
std::string Taken(std::uint8_t* result, std::size_t length) {
  std::string text(reinterpret_cast<const char*>(result), length);
  std::free(result);
  return text;
}

}  // namespace

std::string FoldName(const std::string& name) {
  if (IsAscii(name) || u8_check(Bytes(name), name.size()) != nullptr) return AsciiLowered(name);
  std::size_t length = 0;
  // The null result buffer makes the library allocate one, which Taken must free. The null
  // language leaves out language-specific rules, such as the Turkish dotless i.
  std::uint8_t* folded =
      u8_casefold(Bytes(name), name.size(), nullptr, UNINORM_NFC, nullptr, &length);
  if (folded == nullptr) return AsciiLowered(name);
  return Taken(folded, length);
}

std::string ComposedName(const std::string& name) {
  if (IsAscii(name) || u8_check(Bytes(name), name.size()) != nullptr) return name;
  std::size_t length = 0;
  std::uint8_t* composed = u8_normalize(UNINORM_NFC, Bytes(name), name.size(), nullptr, &length);
  if (composed == nullptr) return name;
  return Taken(composed, length);
}

}  // namespace posix_dialog
