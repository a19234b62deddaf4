// What ShellExecuteW was asked to open while the headless backend runs
// (where it starts nothing): for tests, which see what a user's desktop
// would have opened. Not part of <platform/platform.h>.
#pragma once

#include <platform/core/cstring.h>

#include <vector>

namespace qs::automation {

struct ShellRequest {
  CString operation;   // as given ("" for none)
  CString file;        // as given, in the module's form
  CString parameters;
  CString directory;
  int showCommand = 0;
  CString target;      // what the desktop would be handed: a native path or the web address
  INT_PTR result = 0;  // what ShellExecuteW returned
};

// Every request since the last ClearShellRequests, oldest first.
QS_API std::vector<ShellRequest> ShellRequests();
QS_API void ClearShellRequests();

}  // namespace qs::automation
