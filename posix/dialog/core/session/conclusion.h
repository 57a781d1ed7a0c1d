// What a confirmed text leads to once its meaning is known: the dialog
// ends with a file the hook accepted, opens a folder, filters its list, or
// stays open saying why, in the same words whichever front-end shows them.
#pragma once

#include <string>

#include "core/meaning/confirmed_text.h"
#include "core/session/request_exchange.h"

namespace posix_dialog {

struct Conclusion {
  enum Kind {
    kNothing,     // nothing to do: the dialog stays as it is
    kAccepted,    // the hook took the path: lpstrFile holds it, the dialog ends
    kOpenFolder,  // `folder` is to be opened
    kFilter,      // the list shows what `pattern` matches, in `folder` (opened
                  // first) or, when that is empty, in the folder shown
    kStay,        // the dialog stays open; `message` says why, the name quoted
    kAsk,         // the dialog stays open: `message` says why the file may not
                  // be what the person wants; the front-end adds how to take it
                  // anyway (confirming the same again, which the hook then gets)
  };
  Kind kind = kNothing;
  std::string folder;
  std::string pattern;
  std::string message;
};

// Acts on `meaning`: a file picked is offered to the hook through
// `exchange`; the rest is handed on (kAsk as kAsk: see ConfirmCheck for
// the answer).
Conclusion Conclude(const Meaning& meaning, RequestExchange* exchange);

}  // namespace posix_dialog
