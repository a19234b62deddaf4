// The steps of an edit script that act at points and on menus: click-at,
// double-click-at and drag at points of the window in front (its client
// area, or the page of the design window), and `menu File > Save`, which
// opens the bar item and chooses the item of its pop-up as a pointer does.
#pragma once

#include "host/edit_step_actions.h"

std::function<void()> PointerStep(const EditStep& step, HWND front, const StepContext& context, std::string& why);
// The item is looked for once the pop-up shows; one that is not there or is
// grayed closes the menu and leaves its reason in context.lateFailure.
std::function<void()> MenuStep(const EditStep& step, HWND front, const StepContext& context, std::string& why);

// A menu item's text as shown, for finding it: "&Save\tCtrl+S" is "Save".
std::string MenuLabel(const CString& text);
