// What each step of an edit script does to the window in front: finding its
// target first (so a step that finds nothing acts on nothing) and then acting
// through the automation interface, as a user's pointer and keys would.
#pragma once

#include "host/edit_script.h"

#include <platform/platform.h>

#include <functional>
#include <string>
#include <vector>

struct StepContext {
  HWND hostWindow;                         // the host's own window, left out of pictures of the dialogs
  std::string screenshotDir;               // native; empty: no screenshots
  std::vector<std::string>* screenshots;   // each picture written is added
  HWND workspace = nullptr;                // a window of the host's that steps act on (the design window)
  HWND pointerArea = nullptr;              // where its points are: its page
  std::string* lateFailure = nullptr;      // what a step found wrong after it began (a menu's item)
  // Turns the workspace's points into client points of `pointerArea`,
  // scrolled into view; false with why not. Unset: the points are client points.
  std::function<bool(std::vector<POINT>& points, std::string& why)> showPoints = nullptr;
};

// The action of `step` on `front`, or an empty function with `why` filled
// when its target is not there. Steps that open nothing (screenshot) are
// done here already and give an action that does nothing more.
std::function<void()> PrepareStep(const EditStep& step, HWND front, const StepContext& context, std::string& why);

// `the dialog "Image"`, or what the window is when it has no caption.
std::string DescribeWindow(HWND window);
