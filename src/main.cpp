// wavepick: asks for one WAVE file and prints the choice as one line.
#include <cstdio>

#include "open_request.h"
#include "outcome.h"
#include "platform.h"

int main() {
  OPENFILENAMEA request;
  char file[MAX_PATH];
  FillOpenRequest(&request, file);
  const BOOL chosen = GetOpenFileNameA(&request);
  WriteOutcome(stdout, chosen, file);
  return 0;
}
