// The messages that keep the dialog open after a name is confirmed.
#include "core/request/confirmation.h"

#include <cstring>

#include "core/names/path_text.h"

namespace posix_dialog {

// Decides what the dialog does after a name's check, and words the reason when it stays open.
// Verdicts other than kConfirm return at once; a name to confirm goes on to OfferPath, whose
// answer settles the outcome.
std::string Quoted(const std::string& text) { return "'" + text + "'"; }

Conclusion Conclude(const Resolution& resolution, const std::string& typed,
                    RequestExchange* exchange) {
  switch (resolution.verdict) {
    // Quotes the resolved path, not the typed text, because the control byte may sit in the
    // folder's part.
    case Verdict::kInvalidPath:
      return {Conclusion::kStay, "",
              "The path is not valid: it holds a control character: " + Quoted(resolution.path)};
    case Verdict::kMissing: return {Conclusion::kStay, "", "File does not exist: " + Quoted(typed)};
    case Verdict::kInaccessible:
      return {Conclusion::kStay, "",
              "Cannot open " + Quoted(typed) + ": " + std::strerror(resolution.error)};
    case Verdict::kOpenFolder: return {Conclusion::kOpenFolder, resolution.path, ""};
    case Verdict::kConfirm: break;
  }
  switch (exchange->OfferPath(resolution.path)) {
    case Offer::kAccepted: return {Conclusion::kAccepted, "", ""};
    case Offer::kRefused:
      // Names just the file: "/a/b.wav" shows as 'b.wav'.
      return {Conclusion::kStay, "",
              "This name was not accepted: " + Quoted(LastComponent(resolution.path))};
    // The limit shown is one below the capacity: with a capacity of 260, at most 259 bytes.
    case Offer::kTooLong:
      // The user did choose a file; ending with nothing would hide why.
      return {Conclusion::kStay, "",
              "The path is too long: " + std::to_string(resolution.path.size()) +
                  " bytes; at most " + std::to_string(exchange->capacity() - 1) + "."};
  }
  // Reached when the offer's answer is none of the cases above; the dialog then stays open with no
  // message.
  return {Conclusion::kStay, "", ""};
}

}  // namespace posix_dialog
