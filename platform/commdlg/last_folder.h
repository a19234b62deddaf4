// The folder in which the open dialog last chose a file, remembered for the
// user from one run to the next, so the next open dialog starts there as
// the desktop's does. It is kept in the user's state folder (XDG_STATE_HOME,
// else ~/.local/state) as lumireel/last-folder: one native absolute path in
// UTF-8 on one line, replaced whole on each choice.
#pragma once

#include <string>

namespace qs::commdlg {

// The remembered folder; "" when none is remembered, when the state cannot
// be read, or when the folder is no longer there.
std::string RememberedFolder();
// Remembers `folder` (native, absolute). Failing to write is not an error
// of the dialog: the next one starts in the current folder instead.
void RememberFolder(const std::string& folder);

}  // namespace qs::commdlg
