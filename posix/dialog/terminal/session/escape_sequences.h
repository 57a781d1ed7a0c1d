// What the bytes from the terminal mean, for what the terminal library does
// not decode itself: unknown function keys, Alt with a key, the brackets of
// a paste, and characters as UTF-8 bytes. Pure: no terminal.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

#include "terminal/keys/keys.h"

namespace posix_dialog::terminal {

enum class Sequence {
  kIncomplete,  // more bytes may follow; on a timeout, see below
  kKey,         // a key the dialog knows: *key says which
  kIgnored,     // a whole sequence the dialog does not use: drop it
  kPasteStart,  // the terminal starts a bracketed paste
};

// Decodes `after`, the bytes that followed an Esc so far. An Esc with
// nothing after it within the wait is the Esc key itself; an incomplete
// sequence cut off by the wait is ignored. A byte that cannot belong to the
// sequence begun ends it as kIgnored: the sequence is dropped with it.
Sequence DecodeAfterEscape(const std::string& after, Key* key);

// How long an Esc with nothing after it waits before it is the Esc key: slow
// links deliver an arrow as Esc, then "[B" 100 ms later; measured, 150 ms
// reads such splits up to 145 ms and ends the dialog 152 ms after a lone Esc.
constexpr std::chrono::milliseconds kLoneEscapeWait{150};
// How long a sequence whose start has come waits for each further byte
// before it is dropped as cut off.
constexpr std::chrono::milliseconds kSequenceGap{1000};

// What follows an Esc, gathered as it arrives, however far apart its bytes
// come: a slow link splits sequences anywhere. An Esc with nothing after it
// (or only more Escs) for kLoneEscapeWait is the Esc key; a sequence begun
// is completed, however late its rest, up to kSequenceGap between bytes,
// and then dropped, never typed. Pure: the caller reads and keeps the time.
class EscapeReader {
 public:
  using Clock = std::chrono::steady_clock;

  // An Esc arrived at `now`: reading what follows starts over.
  void Start(Clock::time_point now);

  // True from Start() until the sequence is decoded, dropped or timed out.
  bool reading() const { return reading_; }

  // True while nothing but Escs followed the Esc.
  bool alone() const { return after_.find_first_not_of('\x1b') == std::string::npos; }

  // Takes one character that followed, at `now`: a byte, or a UTF-8
  // character's bytes. Returns kIncomplete while more may follow (until
  // deadline()); else the sequence as DecodeAfterEscape says, and reading
  // ends. An Esc that the sequence begun cannot hold ends it and starts the
  // next one (ECMA-48): a cut-off sequence never hides a paste's start.
  Sequence Add(const std::string& character, Clock::time_point now, Key* key);

  // When the wait for the next byte runs out, while reading.
  Clock::time_point deadline() const;

  // The wait ran out: reading ends. Returns true, with *key = Key::kEscape,
  // when the Esc came alone (or pressed twice); false when what came was a
  // cut-off sequence, which is dropped.
  bool Expire(Key* key);

  // Stops reading and drops what came: a key the terminal library decoded
  // itself cut the sequence off.
  void Abandon();

 private:
  bool reading_ = false;
  std::string after_;
  bool too_long_ = false;   // after_ was cut down: the sequence is dropped at its end
  Clock::time_point last_;  // when the last byte came
};

// The bytes of a UTF-8 character that starts with `lead`: 2 to 4 for a lead
// byte, else 1 (ASCII, or a byte that starts no character).
std::size_t Utf8Length(unsigned char lead);

// True for a UTF-8 continuation byte (10xxxxxx).
inline bool IsContinuationByte(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// True when `bytes` (one character's bytes, or a single byte) is a control
// character: C0, DEL, or C1 written in UTF-8 (U+0080 to U+009F). A byte
// that is not valid UTF-8 is no control character: it is part of a name.
bool IsControlCharacter(const std::string& bytes);

// Collects a bracketed paste, byte by byte as it arrives after its start,
// until its end marker (Esc [ 2 0 1 ~). Only the marker ends it: an Esc
// inside the paste that starts no marker is dropped, and what follows it
// is text, so a stray Esc cannot hide the real end.
class PasteCollector {
 public:
  // Keeps the first `max_bytes` bytes of the paste; the rest is read and
  // dropped (overflowed() says so).
  explicit PasteCollector(std::size_t max_bytes) : max_bytes_(max_bytes) {}

  // Takes the next byte. Returns true once the end marker is complete: the
  // paste is whole and no more bytes belong to it.
  bool Add(unsigned char byte);

  // The pasted text: every byte kept (invalid UTF-8 included) except the
  // control characters, line breaks (CR, LF) aside: they part the files of
  // a paste of several, and are never keys. Bytes held as a possible end
  // marker when the paste was cut off count as text.
  std::string Text() const;

  // True when the paste was longer than max_bytes.
  bool overflowed() const { return overflowed_; }

 private:
  void Keep(unsigned char byte);

  std::size_t max_bytes_;
  std::string bytes_;
  std::size_t matched_ = 0;  // bytes of the end marker seen last, held back
  bool overflowed_ = false;
};

}  // namespace posix_dialog::terminal
