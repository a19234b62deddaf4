// The module's compiled resources (the standard binary .res form), embedded
// at build time from res/lumireel.rc. The module hands them to the platform
// when it registers itself; the bytes live as long as the module is loaded.
#pragma once

#include <cstddef>

extern const unsigned char g_lumireelResources[];
extern const std::size_t g_lumireelResourcesSize;
