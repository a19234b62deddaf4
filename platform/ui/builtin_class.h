// How a built-in control becomes a window class: its own file pair holds its
// window procedure and one static registrar,
//
//   LRESULT CALLBACK ButtonProc(HWND, UINT, WPARAM, LPARAM);
//   static const qs::ui::BuiltInClass kButtonClass{
//       u"Button", ButtonProc, CS_DBLCLKS | CS_PARENTDC, COLOR_BTNFACE + 1};
//
// and nothing else needs to change: CreateWindowExW (and so dialogs from
// templates) finds the class by its name, ignoring case. A control keeps its
// per-window state as ControlData, set with SetControlData when it handles
// WM_NCCREATE; it goes with the window.
//
// This header is all a control or a dialog class sees of the window layer
// besides the public window API: the layer's records stay private to it.
#pragma once

#include <platform/ui/window.h>

#include <cstddef>
#include <memory>
#include <string_view>

namespace qs::ui {

// What a built-in control keeps per window (its items, its state); deleted
// with the window record, after WM_NCDESTROY.
struct ControlData {
  virtual ~ControlData() = default;
};

// The names reserved for the built-in controls; a reserved name whose
// control is not registered creates no window.
bool IsReservedClassName(LPCWSTR name);

class BuiltInClass {
 public:
  BuiltInClass(LPCWSTR name, WNDPROC proc, UINT style, int background /* COLOR_x + 1, or 0 */,
               int windowExtra = 0, LPCWSTR cursor = nullptr);
};

void SetControlData(HWND window, std::unique_ptr<ControlData> data);
ControlData* GetControlData(HWND window);
template <class T>
T* ControlDataAs(HWND window) {
  return dynamic_cast<T*>(GetControlData(window));
}

// Copies as much of the text as fits with its terminating zero into a
// buffer of `size` units, as WM_GETTEXT and the controls' item queries
// answer; the units copied, the zero not counted (0 for no buffer or a size
// that is not positive, as a message structure's signed count may be).
int CopyText(std::u16string_view text, LPWSTR buffer, std::ptrdiff_t size);

// True while SetFocus activates the top-level window of the control it is
// giving the focus to: a WM_ACTIVATE handler then leaves the focus alone,
// since it goes on to that control at once.
bool IsActivatingForFocus();

}  // namespace qs::ui
