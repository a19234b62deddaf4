// Moving a top-level window by its caption, as the system's move loop does:
// a press on the caption (WM_NCLBUTTONDOWN with HTCAPTION) becomes SC_MOVE,
// and the window follows the pointer, which it holds in the capture, until
// the button goes up. Painting and timers go on meanwhile; other pointer
// and key input waits. WM_ENTERSIZEMOVE and WM_EXITSIZEMOVE frame the loop.
#include "platform/ui/window_record.h"

#include <platform/ui/input.h>

namespace qs::ui {

void MoveByCaption(HWND window, POINT start) {
  WindowRecord* w = Find(window);
  if (w == nullptr || w->IsChild()) return;
  const RECT from = w->rect;
  SendMessageW(window, WM_ENTERSIZEMOVE, 0, 0);
  SetCapture(window);
  MSG msg;
  while (IsWindow(window) && GetCapture() == window) {
    if (!GetMessageW(&msg, nullptr, 0, 0)) {
      PostQuitMessage(static_cast<int>(msg.wParam));  // for the loop outside
      break;
    }
    const bool pointer = msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST;
    const bool key = msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST;
    if (msg.hwnd == window && (msg.message == WM_MOUSEMOVE || msg.message == WM_LBUTTONUP)) {
      // Where the pointer was as the message was made.
      SetWindowPos(window, nullptr, from.left + msg.pt.x - start.x, from.top + msg.pt.y - start.y, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      if (msg.message == WM_LBUTTONUP) break;
      continue;
    }
    if (pointer || key) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  if (IsWindow(window) && GetCapture() == window) ReleaseCapture();
  if (IsWindow(window)) SendMessageW(window, WM_EXITSIZEMOVE, 0, 0);
}

}  // namespace qs::ui
