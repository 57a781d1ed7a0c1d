// The POSIX layer's dialog window: only the state a hook can reach through its
// window handle.
#pragma once

#include "base_types.h"

struct DialogWindow {
  LONG_PTR message_result = 0;  // the DWLP_MSGRESULT slot
};
