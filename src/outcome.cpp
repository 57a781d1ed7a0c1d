// Formats the outcome line.
#include "outcome.h"

void WriteOutcome(std::FILE* out, int chosen, const char* path) {
  // The path is an argument, never the format: '%' in a name stays literal.
  if (chosen) {
    std::fprintf(out, "filename: '%s'\n", path);
  } else {
    std::fprintf(out, "canceled\n");
  }
}
