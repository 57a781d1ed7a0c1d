// The one line that reports how the dialog ended.
#pragma once

#include <cstdio>

// Writes "filename: '<path>'\n" when `chosen` is nonzero, else "canceled\n",
// to `out`. The path's bytes go out unchanged. Write errors are not reported:
// the exit status does not depend on them.
void WriteOutcome(std::FILE* out, int chosen, const char* path);
