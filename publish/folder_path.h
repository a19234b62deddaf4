// CreateFolderPath: makes every folder along a module path ("\" separated),
// outermost first. Folders that exist already, or cannot be made, are passed
// over; the result is that of creating the last one.
#pragma once

#include <platform/platform.h>

BOOL CreateFolderPath(LPCWSTR path);
