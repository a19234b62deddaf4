// Carries out an edit script (host/edit_script.h) as a user at the headless
// screen would: each step waits until the dialog in front has nothing left
// to do (the automation's idle turn of its modal loop), then acts on it with
// the pointer or the keys. A step that opens a dialog (Add..., Browse...)
// lets the next step run inside that dialog.
//
// The runner never decides what the dialogs do; it only reports how the
// script went: every step ran and no dialog was left open, or the line where
// it stopped and why (no such control, no dialog open any more, the script
// ended with a dialog still open). When it stops early it closes what is
// open, as Cancel would, so the editor gives nothing back.
#pragma once

#include "host/edit_script.h"

#include <platform/platform.h>

#include <functional>
#include <string>
#include <vector>

class EditScriptRunner {
 public:
  struct Setup {
    std::string scriptName;     // the script's file ("s.txt"); empty without a script
    std::string screenshotDir;  // native; empty: screenshots are refused
    HWND hostWindow = nullptr;  // the host's own window, which is no dialog
    // A window of the host's that the steps act on as on a dialog (the
    // design window, whose points are those of `pointerArea`). When the
    // steps are done with it in front, the runner closes it (unsaved
    // changes dropped); the run goes on while it is open.
    HWND workspace = nullptr;
    HWND pointerArea = nullptr;
    std::function<bool(std::vector<POINT>& points, std::string& why)> showPoints = nullptr;  // StepContext's
  };

  EditScriptRunner(std::vector<EditStep> steps, Setup setup);
  EditScriptRunner(const EditScriptRunner&) = delete;
  EditScriptRunner& operator=(const EditScriptRunner&) = delete;

  // Queues the first step for the first idle turn of the dialog about to open.
  void Start();
  // After the call that ran the dialog returned: empty when the script ran
  // to its end and closed every dialog, else "FILE:LINE: what happened".
  // Drops whatever the script left queued.
  std::string Finish();
  // The pictures written, in order.
  const std::vector<std::string>& Screenshots() const { return m_screenshots; }

 private:
  void RunStep(size_t index);
  void Fail(int line, const std::string& message);
  void CloseFront();

  std::vector<EditStep> m_steps;
  Setup m_setup;
  size_t m_next = 0;  // the step queued to run next
  std::string m_failure;
  int m_closeTurns = 0;
  std::vector<std::string> m_screenshots;
  std::string m_lateFailure;  // what a step found wrong after it began
  int m_lateLine = 0;
};
