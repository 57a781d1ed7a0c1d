// Everything the program uses of the Windows API, for hosts without it.
// Only src/platform.h includes this.
#pragma once

#include "base_types.h"
#include "dialog_api.h"
#include "kernel_api.h"
#include "window_api.h"
