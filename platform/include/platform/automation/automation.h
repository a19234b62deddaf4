// The automation interface: how a test (or a script) acts as a user of the
// headless screen. Every action goes in as input a display would deliver:
// pointer moves, button presses and key strokes enter the same queue, so hit
// testing, capture, focus, double-click detection and the controls' own
// handling all run as for a person. Nothing here calls a handler directly.
//
// Actions are queued and then carried out by pumping messages until the
// application is idle (nothing queued, nothing to paint, no timer due), so
// when an action returns, its effects are there to be looked at. An action
// that opens a modal dialog (DoModal) returns only when that dialog closes;
// to act inside it, queue a script first with WhenIdle: the modal loop runs
// it when it has nothing else to do, and the script answers the dialog
// through its controls, like a person.
//
//   qs::automation::WhenIdle([] {
//     using namespace qs::automation;
//     HWND dlg = WaitForWindow(u"Image");          // the dialog's caption
//     Type(u"C:\\pics\\beach.jpg");                // into the focused edit box
//     Click(FindControl(dlg, u"OK"));
//   });
//   dialog.DoModal();                              // returns IDOK
//
// The clock is virtual: time passes only through Advance (timers fire in
// order of their due time as it passes), which makes double clicks, held
// repeat and tooltips repeatable. Works with the headless backend only.
//
// What a window shows that is no window of its own (a tab, a list's row, a
// colour cell) is found as one of its named parts (<platform/ui/parts.h>),
// which the window itself says where they are:
//
//   QsPart style;
//   if (FindPart(tabs, QS_PART_TAB, u"Style", &style)) ClickPart(tabs, style);
//
// Automation sits on top of the platform: it drives windows, controls,
// dialogs and the common dialogs from outside, and nothing of the platform
// below it depends on it.
#pragma once

#include <platform/core/cstring.h>
#include <platform/ui/parts.h>
#include <platform/ui/window.h>

#include <functional>
#include <vector>

namespace qs::automation {

// Keys held during a pointer action.
enum Modifiers : unsigned { kNone = 0, kShift = 1, kControl = 2, kAlt = 4 };

// --- Finding windows ---
// A visible top-level window whose caption is `caption`, topmost first; null when none.
QS_API HWND FindTopLevel(LPCWSTR caption);
// The topmost visible, enabled top-level window (the one a user would face),
// or null. Windows that never take the activation (WS_EX_NOACTIVATE: a
// tooltip, a combo box's open list) are passed over.
QS_API HWND ActiveTopLevel();
// The first descendant (parents before children, in creation order) whose
// text is `text`, compared as shown (an "&" that marks a mnemonic is left
// out, so "Add..." finds "&Add..."; the exact text matches as well).
QS_API HWND FindControl(HWND parent, LPCWSTR text);
QS_API HWND FindControlById(HWND parent, int id);
// The n-th (from 0) descendant of the class.
QS_API HWND FindControlByClass(HWND parent, LPCWSTR className, int index = 0);
// The same among the controls a user can see: hidden windows and everything
// inside them are passed over (the controls of a property sheet's hidden
// pages, say).
QS_API HWND FindShownControl(HWND parent, LPCWSTR text);
QS_API HWND FindShownControlById(HWND parent, int id);
QS_API HWND FindShownControlByClass(HWND parent, LPCWSTR className, int index = 0);
// Pumps until a visible top-level window with that caption is there;
// null when none comes (nothing left to do).
QS_API HWND WaitForWindow(LPCWSTR caption);

// --- The pointer ---
// Points are on the screen; a window's point is its client coordinates
// mapped to the screen (the centre when none is given).
QS_API POINT ScreenPoint(HWND window);
QS_API POINT ScreenPoint(HWND window, POINT client);
QS_API void MoveTo(POINT screen);
QS_API void MoveTo(HWND window);
QS_API void Press(POINT screen, unsigned modifiers = kNone);
QS_API void Release(POINT screen, unsigned modifiers = kNone);
// Move, press and release at the point.
QS_API void Click(POINT screen, unsigned modifiers = kNone);
QS_API void Click(HWND window, unsigned modifiers = kNone);
QS_API void Click(HWND window, POINT client, unsigned modifiers = kNone);
// Two clicks in quick succession (no time passes between them).
QS_API void DoubleClick(POINT screen, unsigned modifiers = kNone);
QS_API void DoubleClick(HWND window, unsigned modifiers = kNone);
// Press at `from`, move to `to` in a few steps, release there.
QS_API void Drag(POINT from, POINT to, unsigned modifiers = kNone);
QS_API void RightClick(POINT screen);
// Turns the wheel at the point: `delta` in WHEEL_DELTA steps, positive away
// from the user.
QS_API void Wheel(POINT screen, int delta);

// --- The keyboard ---
// Down and up of a virtual key (VK_TAB, VK_RETURN, VK_ESCAPE, VK_LEFT, 'A'),
// with the modifiers held around it.
QS_API void PressKey(unsigned virtualKey, unsigned modifiers = kNone);
QS_API void KeyDown(unsigned virtualKey);
QS_API void KeyUp(unsigned virtualKey);
// Alt + letter, the mnemonic of a control ("&Add..." is Alt+A).
QS_API void PressAlt(WCHAR letter);
// Types each character as the key that gives it (with Shift where a
// keyboard needs it; characters with no key come as VK_PACKET).
QS_API void Type(LPCWSTR text);

// --- Application state ---
// Another application takes the activation (WM_ACTIVATEAPP FALSE), and
// this one gets it back.
QS_API void SwitchToOtherApplication();
QS_API void ReturnToApplication();
// Lets the virtual clock run on, firing timers as their time comes.
QS_API void Advance(UINT milliseconds);

// --- Running ---
// Handles everything queued until the application is idle. Outside every
// modal loop the temporary wrappers are freed then, as the message loop does.
QS_API void PumpUntilIdle();
// Queues a script for the next time a modal loop becomes idle (first
// queued, first run; each runs once). A script may itself queue more and
// open further dialogs.
QS_API void WhenIdle(std::function<void()> script);
QS_API int PendingScripts();
// Drops queued scripts and input, and says whether a modal loop ran out of
// input with nothing left to act (it then ended with -1 rather than wait for
// ever); tests call it between cases.
QS_API bool Reset();
QS_API bool Starved();

// --- Named parts ---
// The window's parts of the kind (QS_PART_TAB, ...; null for every kind);
// with shownOnly only those at least partly in view (a long list's rows on
// its page). Empty for a window without parts.
QS_API std::vector<QsPart> Parts(HWND window, LPCWSTR kind = nullptr, bool shownOnly = false);
// The first part of the kind whose name is `name` as shown (an "&" that
// marks a mnemonic left out; the exact text matches as well).
QS_API bool FindPart(HWND window, LPCWSTR kind, LPCWSTR name, QsPart* found);
// The part of the kind with that index (a row's number, a cell's).
QS_API bool FindPartAt(HWND window, LPCWSTR kind, int index, QsPart* found);
// The first of `parent` and its shown descendants (parents before children)
// with a part of the kind named `name` (null: any part of the kind), found
// as FindPart finds it; null when none has one.
QS_API HWND FindShownPart(HWND parent, LPCWSTR kind, LPCWSTR name, QsPart* found);
// Where a click on the part goes: its centre, on the screen.
QS_API POINT PartPoint(HWND window, const QsPart& part);
QS_API void ClickPart(HWND window, const QsPart& part, unsigned modifiers = kNone);
QS_API void DoubleClickPart(HWND window, const QsPart& part, unsigned modifiers = kNone);

// --- Reading what a user sees ---
QS_API CString WindowText(HWND window);
// A text as a label shows it: "&&" is one "&", a single "&" marks the next
// letter and is left out ("&Add..." shows "Add...").
QS_API CString ShownText(const CString& text);
// The caption of a tab control's tab (from 0); empty when there is no such tab.
QS_API CString TabText(HWND tabs, int index);
// The window as last painted (or the whole screen, window null) as PNG.
QS_API bool SaveScreenshot(HWND window, const char* nativePath);

}  // namespace qs::automation
