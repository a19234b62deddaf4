// The one place that picks the backend.
#include <platform/ui/display.h>

#include <platform/draw/sysinfo.h>
#include <platform/ui/window.h>

#include "platform/backends/backend.h"
#include "platform/backends/x11/x11_backend.h"

#include <cstdlib>
#include <string>

BOOL QsChooseDisplay(BOOL headless, CString* error) {
  // Once: a later call keeps the screen the windows are on.
  static bool chosen = false;
  if (chosen) return TRUE;
  const char* display = std::getenv("DISPLAY");
  if (headless || display == nullptr || *display == '\0') {
    chosen = true;
    return TRUE;
  }
  std::string why;
  qs::backend::ScreenInfo screen;
  std::unique_ptr<qs::backend::Backend> x11 = qs::backend::OpenX11Backend(nullptr, &screen, &why);
  if (!x11) {
    if (error != nullptr) *error = CString::FromUtf8(why.c_str());
    return FALSE;
  }
  qs::backend::Install(std::move(x11));
  chosen = true;
  // The layer's facts describe the screen the windows are on.
  QsSetSystemMetric(SM_CXSCREEN, screen.width);
  QsSetSystemMetric(SM_CYSCREEN, screen.height);
  QsSetDeviceCap(LOGPIXELSX, screen.dpiX);
  QsSetDeviceCap(LOGPIXELSY, screen.dpiY);
  const RECT work{screen.workArea.left, screen.workArea.top, screen.workArea.right, screen.workArea.bottom};
  QsSetWorkArea(&work);
  return TRUE;
}

const char* QsDisplayKind() { return qs::backend::Current().Name(); }
