// The clipboard the process's controls share for cut, copy and paste of
// text. It lives as long as the process and is not the desktop's: a display
// backend may connect it to the system clipboard later.
#pragma once

#include <string>

namespace qs::controls {

void SetClipboardText(std::u16string text);
const std::u16string& ClipboardText();

}  // namespace qs::controls
