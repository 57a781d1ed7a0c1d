// Fuzzes the naming rule and the hook: random path and fallback bytes, random
// messages and notification codes. Each text sits in a buffer of exactly its
// size, so a read past its NUL is caught; the verdict must agree with a plain
// reference written here.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "dialog_window.h"
#include "file_ok_hook.h"
#include "should_refuse_file.h"

namespace {

// Index of the last `byte` in `text`, or npos.
std::size_t LastIndex(const std::string& text, char byte) {
  std::size_t found = std::string::npos;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == byte) found = i;
  }
  return found;
}

bool ReferenceRefuses(const std::string* path, const std::string* fallback) {
  std::string tail;
  const std::size_t slash = path != nullptr ? LastIndex(*path, kPathSeparator) : std::string::npos;
  if (slash != std::string::npos) {
    tail = path->substr(slash);
  } else if (fallback != nullptr) {
    tail = *fallback;
  } else {
    return true;
  }
  const std::size_t dot = LastIndex(tail, '.');
  if (dot == std::string::npos) return true;
  std::string extension = tail.substr(dot);
  for (char& c : extension) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return extension == ".lnk";
}

// A NUL-ended copy in a heap block of exactly its size.
std::vector<char> Exact(const std::string& text) {
  std::vector<char> bytes(text.begin(), text.end());
  bytes.push_back('\0');
  bytes.shrink_to_fit();
  return bytes;
}

std::string TextWithoutNul(FuzzedDataProvider& data) {
  std::string text = data.ConsumeRandomLengthString(300);
  text.erase(std::remove(text.begin(), text.end(), '\0'), text.end());
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  FuzzedDataProvider data(bytes, size);
  const bool has_path = data.ConsumeBool();
  const bool has_fallback = data.ConsumeBool();
  const std::string path = TextWithoutNul(data);
  const std::string fallback = TextWithoutNul(data);
  std::vector<char> path_bytes = Exact(path);
  std::vector<char> fallback_bytes = Exact(fallback);
  char* path_text = has_path ? path_bytes.data() : nullptr;
  char* fallback_text = has_fallback ? fallback_bytes.data() : nullptr;

  const bool expected =
      ReferenceRefuses(has_path ? &path : nullptr, has_fallback ? &fallback : nullptr);
  if (ShouldRefuseFile(path_text, fallback_text) != expected) std::abort();

  const UINT message = data.ConsumeBool() ? WM_NOTIFY : data.ConsumeIntegral<UINT>();
  const UINT code = data.ConsumeBool() ? CDN_FILEOK : data.ConsumeIntegral<UINT>();
  OPENFILENAMEA request{};
  request.lpstrFile = path_text;
  OFNOTIFYA notify{};
  notify.hdr.code = code;
  notify.lpOFN = data.ConsumeBool() ? &request : nullptr;
  notify.pszFile = fallback_text;
  DialogWindow window;
  window.message_result = 42;

  const UINT_PTR answer = FileOkHook(&window, message, 0, reinterpret_cast<LPARAM>(&notify));
  if (message != WM_NOTIFY || code != CDN_FILEOK) {
    if (answer != 0 || window.message_result != 42) std::abort();
    return 0;
  }
  const bool refuses = ReferenceRefuses(notify.lpOFN != nullptr && has_path ? &path : nullptr,
                                        has_fallback ? &fallback : nullptr);
  if (answer != (refuses ? 1u : 0u) || window.message_result != static_cast<LONG_PTR>(answer))
    std::abort();
  return 0;
}
