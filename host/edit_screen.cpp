/*
 * Settles which screen is used and, for the headless one, applies the resolution asked for. The
 * number is read and range-checked before a display is chosen; that it clashes with a real display
 * can be told only afterwards.
 */
#include "host/edit_screen.h"

#include "host/command.h"

#include <platform/platform.h>
#include <platform/ui/display.h>

#include <cstring>

const OptionSpec kDpiOption{"dpi", 0, "N", "the headless screen's resolution in dots per inch (default 96)"};

EditScreen ChooseEditScreen(const CommandLine& line, bool headlessAsked) {
  // 0 means that --dpi was not given, which is unambiguous because 48 is the lowest value
  // accepted.
  const int dpi = line.Has("dpi") ? static_cast<int>(ReadWholeNumber("--dpi", line.Value("dpi"), 48, 480)) : 0;
  CString error;
  if (!QsChooseDisplay(headlessAsked ? TRUE : FALSE, &error)) {
    throw CommandError{kExitFailure, error.ToUtf8() + " (use --headless or --script FILE to edit without it)"};
  }
  const EditScreen screen = std::strcmp(QsDisplayKind(), "headless") == 0 ? EditScreen::kHeadless : EditScreen::kDisplay;
  if (dpi > 0) {
    if (screen == EditScreen::kDisplay) {
      throw CommandError{kExitUsage, "is for the headless screen (with --headless or --script); a display has its own",
                         "--dpi", true};
    }
    // A screen of that resolution is as much larger in pixels.
    QsSetSystemMetric(SM_CXSCREEN, MulDiv(GetSystemMetrics(SM_CXSCREEN), dpi, 96));
    QsSetSystemMetric(SM_CYSCREEN, MulDiv(GetSystemMetrics(SM_CYSCREEN), dpi, 96));
    QsSetDeviceCap(LOGPIXELSX, dpi);
    QsSetDeviceCap(LOGPIXELSY, dpi);
  }
  return screen;
}
