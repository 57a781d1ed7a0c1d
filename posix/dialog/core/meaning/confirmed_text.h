// What a confirmed text means, for every front-end: the one place that
// decides whether Enter, Open or a double-click opens a folder, filters
// the list, picks a file, or leaves the dialog open saying why. It follows
// the platform's Open dialog, and differs where ours is better on purpose
// (the default extension honoured beside a file without one; a completion
// the field offers is taken unless what was typed names something).
#pragma once

#include <string>
#include <vector>

#include "files/regular_file.h"
#include "files/status.h"

namespace posix_dialog {

using common::FileFacts;
using common::Status;

// The text confirmed, as the front-end has it.
struct ConfirmedText {
  // What the field shows, an offered completion included; or the name of
  // the entry picked in the list.
  std::string shown;
  // What the person typed of it: `shown` without the offered completion.
  std::string typed;
  // `shown` is an entry's name, picked in the list: it is taken as it is
  // (no quotes stripped, no "~", no pattern), since it names that entry.
  bool picked = false;
};

// What the request asks of a confirmed name.
struct NameRules {
  std::string default_extension;  // without the dot; empty for none
  bool must_exist = false;
  std::string home;  // what a leading "~" stands for
};

struct Meaning {
  enum Kind {
    kNothing,     // nothing to act on: the dialog stays as it is, without a word
    kOpenFolder,  // open the folder `path`
    kFilter,      // show only what `pattern` matches: in the folder `path`
                  // (opened first), or in the folder shown when `path` is empty
    kPick,        // the file `path`, absolute, spelled as stored
    kStay,        // the dialog stays open; `message` says why
    kAsk,         // the file `path` is there but cannot be read (`message`
                  // says why): it is picked only when confirmed again
  };
  Kind kind = kNothing;
  std::string path;
  std::string pattern;
  std::string message;
};

// The file system as the rules ask it; tests hand in a table.
class NameLookup {
 public:
  virtual ~NameLookup() = default;
  // What `path` names, links followed.
  virtual FileFacts Probe(const std::string& path) const = 0;
  // The names in `folder`, for a spelling that differs in case or
  // normalization.
  virtual Status List(const std::string& folder, std::vector<std::string>* names) const = 0;
  // Whether the regular file `path` opens for reading: ok, or the system's
  // reason.
  virtual Status CanRead(const std::string& path) const = 0;
};

// The real file system.
const NameLookup& SystemLookup();

// What `text`, confirmed in `folder` (absolute), means. In order:
//  - a blank text that was not picked means nothing;
//  - what was typed is taken instead of an offered completion when it
//    names something itself, as typed or with the default extension
//    ("kick" beside kick.wav and kicks/ is kick.wav);
//  - one pair of quotes around the whole is stripped; "~" and "~/..." are
//    home; a relative path is taken in `folder`;
//  - an existing folder opens; an existing file is picked, even when its
//    name holds '*' or '?'; a file that will not open for reading is
//    asked about (kAsk): the platform's dialog takes it without a word,
//    and a caller may want it all the same, but the person should know;
//    a FIFO, device or socket (or a link to one), a broken link and a path
//    the system will not say anything about are refused with the reason;
//  - otherwise a last component with '*' or '?' is a filter, in the folder
//    before it when there is one;
//  - a name without an extension takes the default one when that file
//    exists;
//  - with no exact spelling, the one entry that differs only in letter
//    case or Unicode normalization is taken as stored (the one that differs
//    only in normalization, when several differ in case); several name
//    them and stay;
//  - a pasted path the terminal did not mark as a paste (quoted, escaped,
//    file://) is taken as decoded when that names something;
//  - a missing file stays open when the rules want it to exist;
//  - a path holding a control byte is refused: the result is one line.
// Touches the file system: run it on a worker.
Meaning InterpretConfirmedText(const ConfirmedText& text, const std::string& folder,
                               const NameRules& rules, const NameLookup& lookup);

}  // namespace posix_dialog
