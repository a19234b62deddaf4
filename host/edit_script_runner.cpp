#include "host/edit_script_runner.h"

#include "host/edit_step_actions.h"

#include <platform/automation/automation.h>

#ifndef IDCANCEL
#define IDCANCEL 2
#endif

namespace {

// Each dialog closing takes one turn; more than this means one would not close.
constexpr int kMaxCloseTurns = 64;

}  // namespace

EditScriptRunner::EditScriptRunner(std::vector<EditStep> steps, Setup setup)
    : m_steps(std::move(steps)), m_setup(std::move(setup)) {}

void EditScriptRunner::Start() {
  m_next = 0;
  qs::automation::WhenIdle([this] { RunStep(0); });
}

void EditScriptRunner::RunStep(size_t index) {
  if (!m_failure.empty()) return;
  if (!m_lateFailure.empty()) {
    Fail(m_lateLine, m_lateFailure);
    return;
  }
  // A step that opened a menu chooses from it in the turn it queued: let it.
  if (QsOpenMenuWindow() != nullptr && qs::automation::PendingScripts() > 0) {
    qs::automation::WhenIdle([this, index] { RunStep(index); });
    return;
  }
  HWND front = qs::automation::ActiveTopLevel();
  if (front == nullptr || front == m_setup.hostWindow) return;  // the dialogs are gone; Finish tells
  if (index >= m_steps.size() && front == m_setup.workspace) {
    m_next = index;
    DestroyWindow(front);  // done with the window: it closes as it is
    return;
  }
  if (index >= m_steps.size()) {
    const std::string where = DescribeWindow(front);
    if (m_steps.empty()) {
      Fail(0, "nobody acts on " + where + ": without a display, give the steps with --script FILE");
    } else {
      Fail(m_steps.back().line, "the script ends here with " + where + " still open");
    }
    return;
  }
  const EditStep& step = m_steps[index];
  StepContext context{m_setup.hostWindow, m_setup.screenshotDir, &m_screenshots, m_setup.workspace,
                      m_setup.pointerArea, &m_lateFailure, m_setup.showPoints};
  m_lateLine = step.line;
  std::string why;
  std::function<void()> act = PrepareStep(step, front, context, why);
  if (!act) {
    Fail(step.line, step.verb + ": " + why);
    return;
  }
  // Queued before acting: if the action opens a dialog, the next step runs in it.
  m_next = index + 1;
  qs::automation::WhenIdle([this, index] { RunStep(index + 1); });
  act();
}

void EditScriptRunner::Fail(int line, const std::string& message) {
  // The script's file is the name the command's message gives.
  m_failure = line > 0 ? "line " + std::to_string(line) + ": " + message : message;
  CloseFront();
}

// Ends the dialog in front as Cancel would, one dialog a turn, until only the
// host's window is left.
void EditScriptRunner::CloseFront() {
  HWND front = qs::automation::ActiveTopLevel();
  if (front == nullptr || front == m_setup.hostWindow || ++m_closeTurns > kMaxCloseTurns) return;
  if (QsOpenMenuWindow() != nullptr) {
    EndMenu();
    qs::automation::WhenIdle([this] { CloseFront(); });
    return;
  }
  if (front == m_setup.workspace) {
    DestroyWindow(front);
    return;
  }
  qs::automation::WhenIdle([this] { CloseFront(); });
  CWnd* modal = CWnd::FromHandlePermanent(front);
  if (modal != nullptr && (modal->m_nFlags & WF_MODALLOOP) != 0) {
    modal->EndModalLoop(IDCANCEL);
  } else {
    qs::automation::PressKey(VK_ESCAPE);  // a popup or a dropped list
  }
}

std::string EditScriptRunner::Finish() {
  std::string result = m_failure;
  if (result.empty() && m_next < m_steps.size()) {
    const EditStep& step = m_steps[m_next];
    result = "line " + std::to_string(step.line) + ": " + step.verb + ": no " +
             (m_setup.workspace != nullptr ? "window" : "dialog") + " is open" +
             (m_next > 0 ? " any more (the last one closed at line " + std::to_string(m_steps[m_next - 1].line) + ")"
                         : "");
  }
  if (qs::automation::Reset() && result.empty()) {
    result = "a dialog waited for input the script did not give";
  }
  return result;
}
