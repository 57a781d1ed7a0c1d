// What a confirmed name leads to once its checks are done: the dialog ends
// with it, opens it as a folder, or stays open saying why, in the same
// words whichever front-end shows them.
#pragma once

#include <string>

#include "core/names/name_resolution.h"
#include "core/request/request_exchange.h"

namespace posix_dialog {

struct Conclusion {
  enum Kind {
    kAccepted,    // the hook took the path: lpstrFile holds it, the dialog ends
    kOpenFolder,  // `folder` is to be opened
    kStay,        // the dialog stays open; `message` says why, the name quoted
  };
  Kind kind;
  std::string folder;
  std::string message;
};

// Acts on the check of `typed` (as the user typed or picked it): a file to
// confirm is offered to the hook through `exchange`.
Conclusion Conclude(const Resolution& resolution, const std::string& typed,
                    RequestExchange* exchange);

// `text` in single quotes, so that a leading or trailing space shows.
std::string Quoted(const std::string& text);

}  // namespace posix_dialog
