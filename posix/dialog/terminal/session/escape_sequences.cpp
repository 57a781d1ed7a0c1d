// Decoding of escape sequences (ECMA-48 CSI and SS3 shapes, string
// controls: OSC, DCS, APC, PM; Alt as an Esc prefix), UTF-8 characters and
// bracketed pastes.
#include "terminal/session/escape_sequences.h"

namespace posix_dialog::terminal {
namespace {

constexpr char kPasteEnd[] = "\x1b[201~";
// No key sends more after its Esc.
constexpr std::size_t kMaxSequence = 4096;
constexpr std::size_t kPasteEndLength = sizeof(kPasteEnd) - 1;

// U+0080 to U+009F in UTF-8.
bool IsC1(char first, char second) {
  const unsigned char next = static_cast<unsigned char>(second);
  return static_cast<unsigned char>(first) == 0xC2 && next >= 0x80 && next < 0xA0;
}

bool IsCsiFinal(char c) { return c >= 0x40 && c <= 0x7E; }
bool IsCsiInner(char c) { return c >= 0x20 && c <= 0x3F; }  // parameters, intermediates

Sequence Known(Key found, Key* key) {
  *key = found;
  return Sequence::kKey;
}

// The final letters that CSI and SS3 sequences share for the cursor keys.
Sequence CursorKey(char c, Key* key) {
  switch (c) {
    case 'A': return Known(Key::kUp, key);
    case 'B': return Known(Key::kDown, key);
    case 'C': return Known(Key::kRight, key);
    case 'D': return Known(Key::kLeft, key);
    case 'H': return Known(Key::kHome, key);
    case 'F': return Known(Key::kEnd, key);
    default: return Sequence::kIgnored;
  }
}

// xterm, rxvt, the Linux console and tmux disagree on Home, End and friends;
// accept each of their forms. Modifiers (";5") are ignored: Ctrl-End is End.
Sequence DecodeCsi(const std::string& body, Key* key) {
  const char final_char = body.back();
  const std::string params = body.substr(0, body.size() - 1);
  const std::string first = params.substr(0, params.find(';'));
  if (final_char == '~') {
    if (first == "200") return Sequence::kPasteStart;
    if (first == "1" || first == "7") return Known(Key::kHome, key);
    if (first == "4" || first == "8") return Known(Key::kEnd, key);
    if (first == "3") return Known(Key::kDelete, key);
    if (first == "5") return Known(Key::kPageUp, key);
    if (first == "6") return Known(Key::kPageDown, key);
    return Sequence::kIgnored;
  }
  if (!params.empty() && params != "1" && params.rfind("1;", 0) != 0) return Sequence::kIgnored;
  if (params == "1;3" && final_char == 'A') return Known(Key::kParent, key);  // Alt-Up
  return CursorKey(final_char, key);
}

Sequence DecodeSs3(char c, Key* key) {
  if (c == 'M') return Known(Key::kEnter, key);  // keypad Enter
  return CursorKey(c, key);
}

}  // namespace

Sequence DecodeAfterEscape(const std::string& after, Key* key) {
  if (after.empty()) return Sequence::kIncomplete;
  const char lead = after[0];
  switch (lead) {
    case '[': {
      if (after.size() < 2) return Sequence::kIncomplete;
      for (std::size_t i = 1; i + 1 < after.size(); ++i) {
        if (!IsCsiInner(after[i])) return Sequence::kIgnored;  // malformed: drop what came
      }
      const char last = after.back();
      if (IsCsiInner(last)) return Sequence::kIncomplete;
      if (!IsCsiFinal(last)) return Sequence::kIgnored;
      return DecodeCsi(after.substr(1), key);
    }
    case 'O': return after.size() < 2 ? Sequence::kIncomplete : DecodeSs3(after[1], key);
    case ']':
    case 'P':
    case '_':
    case '^': {
      // A string control ends with BEL or with ST (Esc \).
      const std::size_t n = after.size();
      if (after.back() == '\a') return Sequence::kIgnored;
      if (n >= 2 && after[n - 2] == 0x1B && after[n - 1] == '\\') return Sequence::kIgnored;
      return Sequence::kIncomplete;
    }
    case 0x1B:
      // Esc Esc: Alt with a function key on some terminals (Esc Esc [ A).
      if (after.size() == 1) return Sequence::kIncomplete;
      switch (DecodeAfterEscape(after.substr(1), key)) {
        case Sequence::kIncomplete: return Sequence::kIncomplete;
        case Sequence::kKey:
          if (*key == Key::kUp) return Known(Key::kParent, key);
          return Sequence::kIgnored;
        default: return Sequence::kIgnored;
      }
    case 0x7F:
    case 0x08: return Known(Key::kDeleteWord, key);  // Alt-Backspace
    default: return Sequence::kIgnored;              // Alt with a character key
  }
}

void EscapeReader::Start(Clock::time_point now) {
  reading_ = true;
  after_.clear();
  too_long_ = false;
  last_ = now;
}

Sequence EscapeReader::Add(const std::string& character, Clock::time_point now, Key* key) {
  last_ = now;
  if (character == "\x1b" && DecodeAfterEscape(after_ + character, key) == Sequence::kIgnored) {
    Start(now);
    return Sequence::kIncomplete;
  }
  after_ += character;
  if (after_.size() > kMaxSequence) {
    // No key sends so much: the sequence is dropped, but read to its end.
    // Its kind shows in its first bytes, its end in its last.
    after_.erase(2, after_.size() - 4);
    too_long_ = true;
  }
  const Sequence sequence = DecodeAfterEscape(after_, key);
  if (sequence == Sequence::kIncomplete) return sequence;
  reading_ = false;
  return too_long_ ? Sequence::kIgnored : sequence;
}

EscapeReader::Clock::time_point EscapeReader::deadline() const {
  return last_ + (alone() && !too_long_ ? kLoneEscapeWait : kSequenceGap);
}

bool EscapeReader::Expire(Key* key) {
  reading_ = false;
  if (!alone() || too_long_) return false;
  *key = Key::kEscape;
  return true;
}

void EscapeReader::Abandon() { reading_ = false; }

std::size_t Utf8Length(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 1;
}

bool IsControlCharacter(const std::string& bytes) {
  if (bytes.size() == 1) {
    const unsigned char byte = static_cast<unsigned char>(bytes[0]);
    return byte < 0x20 || byte == 0x7F;
  }
  return bytes.size() == 2 && IsC1(bytes[0], bytes[1]);
}

bool PasteCollector::Add(unsigned char byte) {
  if (byte == static_cast<unsigned char>(kPasteEnd[matched_])) {
    if (++matched_ < kPasteEndLength) return false;
    matched_ = 0;  // the marker is no text
    return true;
  }
  // Not the marker after all: what was held back is text. The marker has
  // no Esc but its first byte, so only an Esc can start it again.
  for (std::size_t i = 0; i < matched_; ++i) Keep(static_cast<unsigned char>(kPasteEnd[i]));
  matched_ = 0;
  if (byte == 0x1B) {
    matched_ = 1;
  } else {
    Keep(byte);
  }
  return false;
}

void PasteCollector::Keep(unsigned char byte) {
  if (bytes_.size() < max_bytes_) {
    bytes_ += static_cast<char>(byte);
  } else {
    overflowed_ = true;
  }
}

std::string PasteCollector::Text() const {
  std::string held = bytes_;
  held.append(kPasteEnd, matched_);
  std::string text;
  for (std::size_t i = 0; i < held.size(); ++i) {
    const unsigned char byte = static_cast<unsigned char>(held[i]);
    // Line breaks stay: they part the files of a paste of several.
    if ((byte < 0x20 && byte != '\n' && byte != '\r') || byte == 0x7F) continue;
    if (i + 1 < held.size() && IsC1(held[i], held[i + 1])) {
      ++i;  // C1 in UTF-8
      continue;
    }
    text += held[i];
  }
  return text;
}

}  // namespace posix_dialog::terminal
