/*
 * Lets the platform pick the display, then asks which kind it got, since the headless one can
 * result without having been asked for.
 */
#include "host/edit_screen.h"

#include "host/command.h"

#include <platform/platform.h>
#include <platform/ui/display.h>

#include <cstring>

EditScreen ChooseEditScreen(bool headlessAsked) {
  CString error;
  if (!QsChooseDisplay(headlessAsked ? TRUE : FALSE, &error)) {
    throw CommandError{kExitFailure, error.ToUtf8() + " (use --headless or --script FILE to edit without it)"};
  }
  return std::strcmp(QsDisplayKind(), "headless") == 0 ? EditScreen::kHeadless : EditScreen::kDisplay;
}
