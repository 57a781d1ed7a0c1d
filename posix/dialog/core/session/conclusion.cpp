// A picked file offered to the hook; the messages that keep the dialog open.
#include "core/session/conclusion.h"

#include "core/names/path_text.h"
#include "core/support/words.h"
#include "i18n.h"

namespace posix_dialog {

Conclusion Conclude(const Meaning& meaning, RequestExchange* exchange) {
  Conclusion conclusion;
  switch (meaning.kind) {
    case Meaning::kNothing: return conclusion;
    case Meaning::kOpenFolder:
      conclusion.kind = Conclusion::kOpenFolder;
      conclusion.folder = meaning.path;
      return conclusion;
    case Meaning::kFilter:
      conclusion.kind = Conclusion::kFilter;
      conclusion.folder = meaning.path;
      conclusion.pattern = meaning.pattern;
      return conclusion;
    case Meaning::kStay:
      conclusion.kind = Conclusion::kStay;
      conclusion.message = meaning.message;
      return conclusion;
    case Meaning::kAsk:
      conclusion.kind = Conclusion::kAsk;
      conclusion.message = meaning.message;
      return conclusion;
    case Meaning::kPick: break;
  }
  conclusion.kind = Conclusion::kStay;
  switch (exchange->OfferPath(meaning.path)) {
    case Offer::kAccepted: conclusion.kind = Conclusion::kAccepted; break;
    case Offer::kRefused:
      conclusion.message =
          // TRANSLATORS: %s is the file's name, in quotes.
          Fill(_("This name was not accepted: %s"), {Quoted(LastComponent(meaning.path))});
      break;
    case Offer::kTooLong:
      // The user did choose a file; ending with nothing would hide why.
      conclusion.message =
          // TRANSLATORS: %1$s is the path's length, %2$s the most there is room for, in bytes.
          Fill(_("The path is too long: %1$s bytes; at most %2$s."),
               {std::to_string(meaning.path.size()), std::to_string(exchange->capacity() - 1)});
      break;
  }
  return conclusion;
}

}  // namespace posix_dialog
