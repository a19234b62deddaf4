// Starting a program that outlives the call and is never waited for: the
// desktop's opener. It runs in a grandchild process, so no child is left
// for this process to reap, with its standard input, output and error on
// /dev/null: nothing it or the programs it starts print reaches the terminal.
// The arguments go to the program as they are, with no shell between.
#pragma once

#include <string>
#include <vector>

namespace qs::commdlg {

// False when the program could not be started (not found, not runnable).
bool StartDetached(const std::vector<std::string>& argv);

}  // namespace qs::commdlg
