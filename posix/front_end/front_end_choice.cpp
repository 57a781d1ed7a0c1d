// The front-end order, from the environment.
#include "front_end/front_end_choice.h"

#include <cstdlib>
#include <cstring>

namespace posix_dialog {
namespace {

// Turns the choice text and whether a display is named into an ordered list of front-ends; an
// environment variable that is set but empty counts as unset.
bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

}  // namespace

std::vector<FrontEnd> FrontEndsToTry(const char* choice, bool display_named) {
  // A null choice matches no value, so it falls through to the automatic order.
  const auto is = [choice](const char* value) {
    return choice != nullptr && std::strcmp(choice, value) == 0;
  };
  if (is("terminal")) return {FrontEnd::kTerminal};
  if (is("desktop")) return {FrontEnd::kDesktop, FrontEnd::kTerminal};
  if (display_named) return {FrontEnd::kTerminal, FrontEnd::kDesktop};
  return {FrontEnd::kTerminal};
}

bool DisplayNamed() { return Set("WAYLAND_DISPLAY") || Set("DISPLAY"); }

}  // namespace posix_dialog
