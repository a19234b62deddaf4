// The module's own instance handle: the file this code was loaded from, which
// is not the host's (AfxGetInstanceHandle names the program). Null before
// the module's start-up and after its shut-down.
#pragma once

#include <platform/platform.h>

HINSTANCE LumireelModuleInstance();
