// x11_probe: a small program of the platform's windows and controls for the
// X11 suite. On a display it shows a window and writes one line to stdout
// for everything a user did to it (the suite drives it with xdotool and
// reads the lines); headless, with --pictures DIR, it goes through the same
// states with the automation interface and saves the pictures the suite
// compares the display's screenshots with.
//
//   x11_probe                  on $DISPLAY, lines on stdout
//   x11_probe --headless --pictures DIR
//
// The window "Lumireel probe": an edit box, "&Greet" (says hello to what the
// box holds), a pad (presses, double clicks, capture, wheel, keys with their
// modifiers), "&Cells" (a popup of four cells at screen coordinates, picked
// with the pointer under capture), "&Owned..." (a window owned by the
// first, closed by its close box or by the desktop), "&Ask..." (a message
// box: a modal loop with the owner disabled), a list view of thirty rows
// (the wheel scrolls it) and a drop-down combo box (its list a popup).
#include <platform/platform.h>
#include <platform/automation/automation.h>
#include <platform/ui/display.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Child window ids. A control's notifications reach its parent's WM_COMMAND with the id in the low
// word of wParam, so MainProc and OwnedProc tell their buttons apart by these numbers, and
// GetDlgItem finds the controls again by them.
constexpr int kEdit = 10, kGreet = 11, kHello = 12, kPad = 13, kCells = 14, kOwned = 15, kOwnedOk = 16, kAsk = 17;
constexpr int kList = 18, kCombo = 19;
// MainProc posts this to itself on CBN_DROPDOWN, so the list is looked up after that notification
// has been handled.
constexpr UINT kComboOpened = WM_USER + 1;
constexpr int kCellSize = 30, kCellCount = 4;
const COLORREF kCellColours[kCellCount] = {RGB(200, 40, 40), RGB(40, 160, 40), RGB(40, 40, 200), RGB(230, 200, 30)};

// A null g_cells or g_owned means that window is not open. Each window's own WM_DESTROY branch
// resets its handle, so the value stays right whichever way the window was closed.
HWND g_main = nullptr, g_cells = nullptr, g_owned = nullptr;
int g_padClicks = 0;

void Log(const std::string& line) {
  // Flushed line by line, because stdout is block-buffered when it goes to a pipe and a reader
  // waiting for a line would not get it.
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

std::string TextOf(HWND window) { return qs::automation::WindowText(window).ToUtf8(); }

std::string Where(HWND window) {
  const POINT p = qs::automation::ScreenPoint(window);
  return std::to_string(p.x) + "," + std::to_string(p.y);
}

// Gives position, then size, not the four edges: left 350, top 10, right 540, bottom 130 becomes
// "350,10 190x120".
std::string Rect(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right - r.left) + "x" +
         std::to_string(r.bottom - r.top);
}

// The open list of the combo box: the pop-up window right below its box.
HWND ComboList(HWND combo) {
  // Probes two pixels in from the left edge and two below the bottom edge. When the list is
  // closed, that point may hit a child control or nothing; the WS_CHILD test and the null test
  // turn both into a null result.
  RECT box;
  GetWindowRect(combo, &box);
  HWND list = WindowFromPoint(POINT{box.left + 2, box.bottom + 2});
  return list != nullptr && (GetWindowLongW(list, GWL_STYLE) & WS_CHILD) == 0 ? list : nullptr;
}

// Each word brings its own leading space, so the result can be appended directly to a line; with
// no modifier held it is empty.
std::string Held(WPARAM keys) {
  std::string s;
  if ((keys & MK_SHIFT) != 0) s += " shift";
  if ((keys & MK_CONTROL) != 0) s += " control";
  return s;
}

// Takes r as edges and passes on position and size, measured over the whole window, borders
// included. For a child window the menu argument carries the control id; the top-level windows
// pass 0, which means no menu.
HWND Make(LPCWSTR cls, LPCWSTR text, DWORD style, DWORD exStyle, RECT r, HWND parent, int id) {
  return CreateWindowExW(exStyle, cls, text, style, r.left, r.top, r.right - r.left, r.bottom - r.top, parent,
                         reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
}

void Paint(HWND window, COLORREF background, const std::string& label) {
  PAINTSTRUCT ps;
  // BeginPaint also validates the update region; without it the system would keep sending
  // WM_PAINT.
  HDC dc = BeginPaint(window, &ps);
  RECT r;
  GetClientRect(window, &r);
  HBRUSH brush = CreateSolidBrush(background);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
  if (!label.empty()) {
    SetBkMode(dc, TRANSPARENT);
    const CString text = CString::FromUtf8(label);
    DrawTextW(dc, text.GetString(), text.GetLength(), &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
  EndPaint(window, &ps);
}

LRESULT CALLBACK PadProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Worked out for every message, but meaningful just for the button messages, whose lParam holds
  // client coordinates. The key, wheel and paint branches leave it out of their lines.
  const std::string at = std::to_string(GET_X_LPARAM(lParam)) + "," + std::to_string(GET_Y_LPARAM(lParam));
  switch (message) {
    case WM_LBUTTONDOWN:
      // A window of a custom class does not take the keyboard focus on a click by itself; without
      // this call the key and character messages would go elsewhere.
      SetFocus(window);
      SetCapture(window);
      ++g_padClicks;
      InvalidateRect(window, nullptr, TRUE);
      // Reports Shift from two sources, the flags in the message and the keyboard state, so a line
      // reading " shift shift-state" shows that both agree.
      Log("pad down " + at + Held(wParam) + ((GetKeyState(VK_SHIFT) & 0x8000) != 0 ? " shift-state" : ""));
      return 0;
    // The class has CS_DBLCLKS, so the second press of a double click arrives here instead of as
    // WM_LBUTTONDOWN. It neither raises the click count nor takes the capture, hence the release
    // after it is logged without " captured".
    case WM_LBUTTONDBLCLK: Log("pad dblclk " + at); return 0;
    case WM_LBUTTONUP:
      // The capture has to be read before ReleaseCapture gives it up.
      Log("pad up " + at + (GetCapture() == window ? " captured" : ""));
      ReleaseCapture();
      return 0;
    case WM_RBUTTONDOWN: Log("pad right " + at); return 0;
    case WM_MOUSEWHEEL: Log("pad wheel " + std::to_string(GET_WHEEL_DELTA_WPARAM(wParam))); return 0;
    // WM_KEYDOWN logs the virtual key code and WM_CHAR the character code: the A key without Shift
    // gives 65, then 97.
    case WM_KEYDOWN: Log("pad key " + std::to_string(wParam) + ((GetKeyState(VK_CONTROL) & 0x8000) != 0 ? " control" : "")); return 0;
    case WM_CHAR: Log("pad char " + std::to_string(wParam)); return 0;
    case WM_PAINT: Paint(window, RGB(255, 255, 255), "clicks " + std::to_string(g_padClicks)); return 0;
    default: return DefWindowProcW(window, message, wParam, lParam);
  }
}

int CellAt(HWND cells, POINT screen) {
  ScreenToClient(cells, &screen);
  RECT r;
  GetClientRect(cells, &r);
  // Needed before the division, which truncates toward zero: a point at x = -5 would otherwise
  // count as cell 0. Inside, x = 75 gives 75 / 30 = 2.
  if (!PtInRect(&r, screen)) return -1;
  return screen.x / kCellSize;
}

LRESULT CALLBACK CellsProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(window, &ps);
      for (int i = 0; i < kCellCount; ++i) {
        HBRUSH b = CreateSolidBrush(kCellColours[i]);
        // Leaves a two-pixel margin inside each cell, so cell 1 is filled from x = 32 up to, but
        // not including, 58. The margin still counts as part of the cell in CellAt.
        RECT cell{i * kCellSize + 2, 2, (i + 1) * kCellSize - 2, kCellSize - 2};
        FillRect(dc, &cell, b);
        DeleteObject(b);
      }
      EndPaint(window, &ps);
      return 0;
    }
    case WM_LBUTTONUP: {
      // The capture brings every release here, inside or out.
      POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      ClientToScreen(window, &p);
      // Must come before DestroyWindow, since CellAt needs the live window to convert the point.
      // Inside or out, one release closes the popup.
      const int cell = CellAt(window, p);
      Log(cell >= 0 ? "cells pick " + std::to_string(cell) : std::string("cells dismissed"));
      DestroyWindow(window);
      return 0;
    }
    case WM_DESTROY:
      if (GetCapture() == window) ReleaseCapture();
      g_cells = nullptr;
      return 0;
    default: return DefWindowProcW(window, message, wParam, lParam);
  }
}

void OpenCells(HWND button) {
  RECT r;
  GetWindowRect(button, &r);
  // The two extra pixels make room for the one-pixel border on each side, leaving a client area of
  // 120 x 30 for four cells.
  g_cells = Make(u"QsProbeCells", u"Probe cells", WS_POPUP | WS_BORDER, WS_EX_TOOLWINDOW,
                 RECT{r.left, r.bottom, r.left + kCellCount * kCellSize + 2, r.bottom + kCellSize + 2}, g_main, 0);
  // Shown without activation, so the main window stays the active one while the popup is up.
  ShowWindow(g_cells, SW_SHOWNA);
  SetCapture(g_cells);
  Log("cells open at " + Where(g_cells));
  for (int i = 0; i < kCellCount; ++i) {
    // The centre of the cell in client coordinates, for example (75, 15) for cell 2, then
    // converted to the screen position that is logged.
    POINT p{i * kCellSize + kCellSize / 2, kCellSize / 2};
    p = qs::automation::ScreenPoint(g_cells, p);
    Log("cell " + std::to_string(i) + " at " + std::to_string(p.x) + "," + std::to_string(p.y));
  }
}

// The OK button destroys the window directly; the close box sends WM_CLOSE, which DefWindowProcW
// answers with DestroyWindow. Both end in WM_DESTROY, where the closing is logged once.
LRESULT CALLBACK OwnedProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      if (LOWORD(wParam) == kOwnedOk && HIWORD(wParam) == BN_CLICKED) DestroyWindow(window);
      return 0;
    case WM_DESTROY:
      Log("owned closed");
      g_owned = nullptr;
      return 0;
    default: return DefWindowProcW(window, message, wParam, lParam);
  }
}

void OpenOwned() {
  if (g_owned != nullptr) return;
  // For a WS_POPUP window the parent argument names the owner: the window stays above g_main and
  // is destroyed along with it.
  g_owned = Make(u"QsProbeOwned", u"Probe owned", WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME,
                 RECT{160, 200, 400, 320}, g_main, 0);
  HWND ok = Make(u"Button", u"OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, RECT{80, 50, 160, 74},
                 g_owned, kOwnedOk);
  ShowWindow(g_owned, SW_SHOW);
  UpdateWindow(g_owned);
  Log("owned open ok at " + Where(ok));
}

LRESULT CALLBACK MainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND: {
      const int id = LOWORD(wParam), code = HIWORD(wParam);
      if (id == kGreet && code == BN_CLICKED) {
        const std::string text = TextOf(GetDlgItem(window, kEdit));
        SetWindowTextW(GetDlgItem(window, kHello), CString::FromUtf8("Hello, " + text).GetString());
        Log("greet " + text);
      } else if (id == kCells && code == BN_CLICKED) {
        // For a control's notification lParam is the control's handle, here the button under which
        // the popup opens.
        OpenCells(reinterpret_cast<HWND>(lParam));
      } else if (id == kOwned && code == BN_CLICKED) {
        OpenOwned();
      } else if (id == kCombo && code == CBN_DROPDOWN) {
        PostMessageW(window, kComboOpened, 0, 0);  // placed once the box has opened it
      } else if (id == kCombo && code == CBN_SELCHANGE) {
        Log("combo " + std::to_string(SendMessageW(GetDlgItem(window, kCombo), CB_GETCURSEL, 0, 0)));
      } else if (id == kAsk && code == BN_CLICKED) {
        Log("asking");
        // MessageBoxW runs its own message loop and returns after the answer, so "asking" is
        // written while the box is still to come and this line afterwards, with 1 for OK or 2 for
        // Cancel.
        Log("answer " + std::to_string(MessageBoxW(window, u"Go on with the probe?", u"Probe question", MB_OKCANCEL)));
      }
      return 0;
    }
    case kComboOpened: {
      HWND combo = GetDlgItem(window, kCombo);
      HWND list = ComboList(combo);
      // The list can be gone again by the time the posted message arrives; then no line is
      // written.
      if (list == nullptr) return 0;
      RECT r;
      GetWindowRect(list, &r);
      const int item = static_cast<int>(SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0));
      Log("combo list at " + Rect(r) + " item " + std::to_string(item));
      return 0;
    }
    case WM_ACTIVATEAPP: Log(std::string("activateapp ") + (wParam != 0 ? "1" : "0")); return 0;
    case WM_MOVE: Log("moved " + std::to_string(GET_X_LPARAM(lParam)) + "," + std::to_string(GET_Y_LPARAM(lParam))); return 0;
    // Ends the GetMessageW loop in main, which then logs "bye".
    case WM_DESTROY:
      Log("closed");
      PostQuitMessage(0);
      return 0;
    default: return DefWindowProcW(window, message, wParam, lParam);
  }
}

void Register(LPCWSTR name, WNDPROC proc, int colour, UINT style) {
  WNDCLASSW wc{};
  wc.style = style;
  wc.lpfnWndProc = proc;
  // Window classes accept a system colour index plus one in place of a brush; the one keeps index
  // 0 apart from a null brush.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(colour + 1));
  wc.lpszClassName = name;
  RegisterClassW(&wc);
}

// Registers the classes before creating windows of them, fills the controls, shows the window and
// then logs where everything is. "ready" comes last, so a reader that has seen it already has all
// the positions.
void CreateMain() {
  Register(u"QsProbe", MainProc, COLOR_BTNFACE, 0);
  Register(u"QsProbePad", PadProc, COLOR_WINDOW, CS_DBLCLKS);
  Register(u"QsProbeCells", CellsProc, COLOR_BTNFACE, 0);
  Register(u"QsProbeOwned", OwnedProc, COLOR_BTNFACE, 0);
  g_main = Make(u"QsProbe", u"Lumireel probe", WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME,
                RECT{100, 80, 660, 320}, nullptr, 0);
  HWND edit = Make(u"Edit", u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0,
                   RECT{10, 10, 220, 32}, g_main, kEdit);
  HWND greet = Make(u"Button", u"&Greet", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, RECT{230, 9, 340, 33}, g_main, kGreet);
  Make(u"Static", u"Nobody greeted yet", WS_CHILD | WS_VISIBLE, 0, RECT{10, 42, 340, 62}, g_main, kHello);
  HWND pad = Make(u"QsProbePad", u"", WS_CHILD | WS_VISIBLE | WS_BORDER, 0, RECT{10, 72, 220, 182}, g_main, kPad);
  HWND cells = Make(u"Button", u"&Cells", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, RECT{230, 72, 340, 96}, g_main, kCells);
  HWND owned = Make(u"Button", u"&Owned...", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, RECT{230, 106, 340, 130}, g_main, kOwned);
  HWND ask = Make(u"Button", u"&Ask...", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, RECT{230, 140, 340, 164}, g_main, kAsk);
  HWND list = Make(u"SysListView32", u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT, 0,
                   RECT{350, 10, 540, 130}, g_main, kList);
  // A list-view object for the handle for as long as the rows go in (the
  // handle's own stand-in is a plain CWnd, which is no CListCtrl).
  CListCtrl rows;
  rows.Attach(list);
  rows.InsertColumn(0, u"Row", LVCFMT_LEFT, 160);
  for (int i = 0; i < 30; ++i) rows.InsertItem(i, CString::FromUtf8("Row " + std::to_string(i + 1)).GetString());
  // Detached before rows goes out of scope, because a CWnd that still holds a handle destroys the
  // window in its destructor.
  rows.Detach();
  HWND combo = Make(u"ComboBox", u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0,
                    RECT{350, 140, 540, 260}, g_main, kCombo);
  // The style has no CBS_SORT, so the entries keep this order and Blue has index 2.
  for (LPCWSTR colour : {u"Red", u"Green", u"Blue", u"Grün"}) SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(colour));
  // Setting the selection by message sends no CBN_SELCHANGE, so no "combo" line appears at start.
  SendMessageW(combo, CB_SETCURSEL, 0, 0);
  ShowWindow(g_main, SW_SHOW);
  UpdateWindow(g_main);
  RECT r;
  GetWindowRect(list, &r);
  Log("rect list " + Rect(r));
  Log("at list " + Where(list));
  Log("at combo " + Where(combo));
  Log("at edit " + Where(edit));
  Log("at greet " + Where(greet));
  Log("at pad " + Where(pad));
  Log("at cells " + Where(cells));
  Log("at owned " + Where(owned));
  Log("at ask " + Where(ask));
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  Log("work area " + std::to_string(work.left) + "," + std::to_string(work.top) + " " +
      std::to_string(work.right - work.left) + "x" + std::to_string(work.bottom - work.top));
  Log(std::string("ready ") + QsDisplayKind() + " " + std::to_string(GetSystemMetrics(SM_CXSCREEN)) + "x" +
      std::to_string(GetSystemMetrics(SM_CYSCREEN)) + " dpi " + std::to_string(GetDeviceCaps(nullptr, LOGPIXELSX)));
}

// The states the suite takes screenshots of, reached as the suite's
// xdotool steps reach them (same order, same places).
int Pictures(const std::string& folder) {
  using namespace qs::automation;
  CreateMain();
  PumpUntilIdle();
  auto save = [&](HWND window, const char* name) {
    const std::string path = folder + "/" + name + ".png";
    if (!SaveScreenshot(window, path.c_str())) {
      std::fprintf(stderr, "x11_probe: cannot write %s\n", path.c_str());
      return false;
    }
    return true;
  };
  bool ok = save(g_main, "start");
  Click(GetDlgItem(g_main, kEdit));
  Type(u"Grüße, λ €");
  Click(GetDlgItem(g_main, kGreet));
  // save stands before && so that a picture is still attempted after an earlier one failed; ok
  // remembers the failure for the exit code.
  ok = save(g_main, "greeted") && ok;
  HWND list = GetDlgItem(g_main, kList);
  ok = save(list, "list") && ok;
  Wheel(ScreenPoint(list), -WHEEL_DELTA);
  ok = save(list, "list-scrolled") && ok;
  // Scrolls back by the same notch, so the list is at its top again in the later pictures.
  Wheel(ScreenPoint(list), WHEEL_DELTA);
  HWND combo = GetDlgItem(g_main, kCombo);
  Click(combo);
  HWND dropped = ComboList(combo);
  ok = dropped != nullptr && save(dropped, "combo-list") && ok;
  if (dropped != nullptr) {
    const int item = static_cast<int>(SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0));
    // Aims at the middle of the third row, below a one-pixel border: with rows 16 high, y is 1 +
    // 32 + 8 = 41, which picks Blue.
    Click(ScreenPoint(dropped, POINT{20, 1 + 2 * item + item / 2}));
  }
  Click(GetDlgItem(g_main, kCells));
  ok = g_cells != nullptr && save(g_cells, "cells") && ok;
  Click(ScreenPoint(g_cells, POINT{2 * kCellSize + kCellSize / 2, kCellSize / 2}));
  Click(GetDlgItem(g_main, kOwned));
  ok = g_owned != nullptr && save(g_owned, "owned") && ok;
  Click(GetDlgItem(g_owned, kOwnedOk));
  // Has to be set up before the click on Ask, whose handler blocks in MessageBoxW until the box is
  // answered. The callback saves the picture and presses Enter, which chooses the default button,
  // OK, and lets the click finish.
  WhenIdle([&] {
    HWND box = WaitForWindow(u"Probe question");
    ok = box != nullptr && save(box, "question") && ok;
    PressKey(VK_RETURN);
  });
  Click(GetDlgItem(g_main, kAsk));
  DestroyWindow(g_main);
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  bool headless = false;
  std::string pictures;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--headless") == 0) {
      // A --pictures without a folder after it falls through to the usage message and exit code 2.
      headless = true;
    } else if (std::strcmp(argv[i], "--pictures") == 0 && i + 1 < argc) {
      pictures = argv[++i];
    } else {
      std::fprintf(stderr, "usage: x11_probe [--headless] [--pictures DIR]\n");
      return 2;
    }
  }
  CString error;
  // The display is chosen before any window is created; a failure ends the program with the reason
  // and exit code 1.
  if (!QsChooseDisplay(headless ? TRUE : FALSE, &error)) {
    std::fprintf(stderr, "x11_probe: %s\n", error.ToUtf8().c_str());
    return 1;
  }
  if (!pictures.empty()) {
    // Tests the display actually in use, not the headless flag.
    if (std::strcmp(QsDisplayKind(), "headless") != 0) {
      std::fprintf(stderr, "x11_probe: pictures are taken headless (--headless)\n");
      return 2;
    }
    return Pictures(pictures);
  }
  CreateMain();
  MSG msg;
  // GetMessageW returns 0 for WM_QUIT, which ends the loop. TranslateMessage is what turns key
  // presses into the WM_CHAR messages that the pad logs.
  while (GetMessageW(&msg, nullptr, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  Log("bye");
  return 0;
}
