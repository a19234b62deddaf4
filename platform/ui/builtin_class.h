// How a built-in control becomes a window class: its own file pair holds its
// window procedure and one static registrar,
//
//   LRESULT CALLBACK ButtonProc(HWND, UINT, WPARAM, LPARAM);
//   static const qs::ui::BuiltInClass kButtonClass{
//       u"Button", ButtonProc, CS_DBLCLKS | CS_PARENTDC, COLOR_BTNFACE + 1};
//
// and nothing else needs to change: CreateWindowExW (and so dialogs from
// templates) finds the class by its name, ignoring case. A control keeps its
// per-window state as ControlData (window_record.h), set with
// SetControlData when it handles WM_NCCREATE; it goes with the window.
#pragma once

#include <platform/ui/window.h>

#include <memory>

namespace qs::ui {

struct ControlData;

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

}  // namespace qs::ui
