// Decoding of escape sequences: ECMA-48 CSI and SS3 shapes, string
// controls (OSC, DCS, APC, PM), and Alt as an Esc prefix.
#include "terminal/session/escape_sequences.h"

namespace posix_dialog::terminal {
namespace {

bool IsCsiFinal(wchar_t c) { return c >= 0x40 && c <= 0x7E; }
bool IsCsiInner(wchar_t c) { return c >= 0x20 && c <= 0x3F; }  // parameters, intermediates

Sequence Known(Key found, Key* key) {
  *key = found;
  return Sequence::kKey;
}

// The final letters that CSI and SS3 sequences share for the cursor keys.
Sequence CursorKey(wchar_t c, Key* key) {
  switch (c) {
    case L'A': return Known(Key::kUp, key);
    case L'B': return Known(Key::kDown, key);
    case L'C': return Known(Key::kRight, key);
    case L'D': return Known(Key::kLeft, key);
    case L'H': return Known(Key::kHome, key);
    case L'F': return Known(Key::kEnd, key);
    default: return Sequence::kIgnored;
  }
}

// xterm, rxvt, the Linux console and tmux disagree on Home, End and friends;
// accept each of their forms. Modifiers (";5") are ignored: Ctrl-End is End.
Sequence DecodeCsi(const std::wstring& body, Key* key) {
  const wchar_t final_char = body.back();
  const std::wstring params = body.substr(0, body.size() - 1);
  const std::wstring first = params.substr(0, params.find(L';'));
  if (final_char == L'~') {
    if (first == L"200") return Sequence::kPasteStart;
    if (first == L"1" || first == L"7") return Known(Key::kHome, key);
    if (first == L"4" || first == L"8") return Known(Key::kEnd, key);
    if (first == L"3") return Known(Key::kDelete, key);
    if (first == L"5") return Known(Key::kPageUp, key);
    if (first == L"6") return Known(Key::kPageDown, key);
    return Sequence::kIgnored;
  }
  if (!params.empty() && params != L"1" && params.rfind(L"1;", 0) != 0) return Sequence::kIgnored;
  if (params == L"1;3" && final_char == L'A') return Known(Key::kParent, key);  // Alt-Up
  return CursorKey(final_char, key);
}

Sequence DecodeSs3(wchar_t c, Key* key) {
  if (c == L'M') return Known(Key::kEnter, key);  // keypad Enter
  return CursorKey(c, key);
}

}  // namespace

Sequence DecodeAfterEscape(const std::wstring& after, Key* key) {
  if (after.empty()) return Sequence::kIncomplete;
  const wchar_t lead = after[0];
  switch (lead) {
    case L'[': {
      if (after.size() < 2) return Sequence::kIncomplete;
      for (std::size_t i = 1; i + 1 < after.size(); ++i) {
        if (!IsCsiInner(after[i])) return Sequence::kIgnored;  // malformed: drop what came
      }
      const wchar_t last = after.back();
      if (IsCsiInner(last)) return Sequence::kIncomplete;
      if (!IsCsiFinal(last)) return Sequence::kIgnored;
      return DecodeCsi(after.substr(1), key);
    }
    case L'O': return after.size() < 2 ? Sequence::kIncomplete : DecodeSs3(after[1], key);
    case L']':
    case L'P':
    case L'_':
    case L'^': {
      // A string control ends with BEL or with ST (Esc \).
      const std::size_t n = after.size();
      if (after.back() == L'\a') return Sequence::kIgnored;
      if (n >= 2 && after[n - 2] == 0x1B && after[n - 1] == L'\\') return Sequence::kIgnored;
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

void AppendPasted(wchar_t wc, std::wstring* out) {
  if (wc < 0x20 || wc == 0x7F || (wc >= 0x80 && wc < 0xA0)) return;
  *out += wc;
}

}  // namespace posix_dialog::terminal
