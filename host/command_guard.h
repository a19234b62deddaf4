// The last guard around everything qshost does. A command reports what it
// expects to go wrong as a CommandError; whatever else is thrown (a standard
// exception such as std::bad_alloc or std::filesystem::filesystem_error, a
// platform exception, anything at all) is caught here and becomes one line in
// the message form and exit status 1, instead of an abort with a core dump.
#pragma once

#include <functional>

// Runs `body` and gives its status; anything it throws gives 1 after one
// line on standard error ("qshost COMMAND: unexpected failure: WHAT").
int RunGuarded(const std::function<int()>& body);
