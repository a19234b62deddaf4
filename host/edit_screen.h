// Where `qshost edit` and `qshost design` show their windows, chosen once
// before the host's window exists:
// - the headless screen, with --headless or --script (a script acts only on
//   the headless screen), or when there is no display (DISPLAY unset): a
//   script acts on the dialogs, or nobody does and they close at once with
//   nothing changed;
// - the X display otherwise, where a person uses the dialogs.
// The headless screen is 1024 x 768 at 96 dpi; --dpi N gives it that
// resolution, and as many more pixels (1536 x 1152 at 144). A display's
// resolution is its own.
#pragma once

#include "host/command_line.h"

enum class EditScreen { kHeadless, kDisplay };

extern const OptionSpec kDpiOption;  // --dpi N

// Throws CommandError: status 1 when a display is named but cannot be opened,
// 2 when --dpi is given for a display or is no resolution (48 to 480).
EditScreen ChooseEditScreen(const CommandLine& line, bool headlessAsked);
