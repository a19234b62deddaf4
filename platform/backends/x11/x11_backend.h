// The X11 backend: the window layer's top-level windows as windows on an X
// display, for a person at a desktop.
//
// - Surfaces of kind Window are windows the window manager knows: the
//   caption as title (WM_NAME and _NET_WM_NAME), WM_DELETE_WINDOW as the
//   close request, transient for their owner's window, of a fixed size and
//   without the manager's decoration (the layer draws its own frame, so the
//   pictures are the layer's). Popup surfaces are override-redirect windows
//   at the screen coordinates the layer gives.
// - Present copies only the damaged part of the raster (MIT-SHM where the
//   server offers it, XPutImage otherwise); exposures are answered from the
//   copy the backend keeps.
// - Input: pointer motion, buttons and the wheel with the held modifiers
//   (double clicks are the layer's, judged on the times the server stamped);
//   keys through key symbols to virtual keys, text through the input method
//   (XIM, Xutf8LookupString) as UTF-16 characters; SetCapture grabs the
//   pointer; focus hand-over sets the input focus; the application losing
//   the input focus to another client is DeactivateApp.
// - The screen's size from the X screen, its DPI from Xft.dpi when set,
//   told once, when the display is opened.
// - The clock is CLOCK_MONOTONIC.
//
// This header holds no X types: the backend is made through the function
// below and used through the contract.
#pragma once

#include "platform/backends/backend.h"

#include <memory>
#include <string>

namespace qs::backend {

struct ScreenInfo {
  int width = 0;
  int height = 0;
  int dpiX = 96;
  int dpiY = 96;
  // What the desktop leaves to windows (_NET_WORKAREA: the screen less its
  // panels); the whole screen without a manager that says.
  Rect workArea;
};

// Connects to the display (null: the DISPLAY variable's) and says what its
// screen is in *screen; null and a one-line reason in *error when it cannot
// be opened or used.
std::unique_ptr<Backend> OpenX11Backend(const char* displayName, ScreenInfo* screen, std::string* error);

}  // namespace qs::backend
