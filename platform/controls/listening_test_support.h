// For the tests of the list view, the header and the up-down control: a
// parent window that records in words what its controls tell it (WM_NOTIFY
// with the details, WM_VSCROLL and WM_HSCROLL) and may refuse what they ask,
// a plain window that takes the focus and typed text (somewhere else to
// click; a buddy), and pixels read at client points.
#pragma once

#include "platform/controls/control_test_support.h"

#include <map>
#include <string>
#include <vector>

namespace qs::testing {

// What the parent heard, one line each: "NM_DBLCLK item 2", "UDN_DELTAPOS 5 +1"...
struct Heard {
  std::vector<std::string> lines;
  std::map<UINT, LRESULT> answers;  // by notification code; 0 otherwise
  // Lines starting with `prefix`.
  std::vector<std::string> Only(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& l : lines) {
      if (l.compare(0, prefix.size(), prefix) == 0) out.push_back(l);
    }
    return out;
  }
};

inline Heard& TheHeard() {
  static Heard heard;
  return heard;
}

// Names and details of the notifications the tests look for; others by number.
inline std::string DescribeNotify(const NMHDR* note) {
  const auto item = [&] { return std::to_string(reinterpret_cast<const NMLISTVIEW*>(note)->iItem); };
  const auto headerItem = [&] {
    const auto* h = reinterpret_cast<const NMHEADERW*>(note);
    std::string s = std::to_string(h->iItem);
    if (h->pitem != nullptr && (h->pitem->mask & HDI_WIDTH) != 0) s += " width " + std::to_string(h->pitem->cxy);
    return s;
  };
  switch (note->code) {
    case LVN_ITEMCHANGED: {
      const auto* n = reinterpret_cast<const NMLISTVIEW*>(note);
      return "LVN_ITEMCHANGED " + item() + " " + std::to_string(n->uOldState) + "->" + std::to_string(n->uNewState);
    }
    case LVN_INSERTITEM: return "LVN_INSERTITEM " + item();
    case LVN_DELETEITEM: return "LVN_DELETEITEM " + item();
    case LVN_DELETEALLITEMS: return "LVN_DELETEALLITEMS";
    case LVN_COLUMNCLICK: return "LVN_COLUMNCLICK " + std::to_string(reinterpret_cast<const NMLISTVIEW*>(note)->iSubItem);
    case LVN_ITEMACTIVATE: return "LVN_ITEMACTIVATE " + item();
    case LVN_KEYDOWN: return "LVN_KEYDOWN " + std::to_string(reinterpret_cast<const NMLVKEYDOWN*>(note)->wVKey);
    case NM_CLICK:
    case NM_DBLCLK: {
      const auto* n = reinterpret_cast<const NMITEMACTIVATE*>(note);
      return std::string(note->code == NM_CLICK ? "NM_CLICK " : "NM_DBLCLK ") + std::to_string(n->iItem) + " sub " +
             std::to_string(n->iSubItem) + " keys " + std::to_string(n->uKeyFlags);
    }
    case NM_SETFOCUS: return "NM_SETFOCUS";
    case NM_KILLFOCUS: return "NM_KILLFOCUS";
    case HDN_BEGINTRACKW: return "HDN_BEGINTRACK " + headerItem();
    case HDN_TRACKW: return "HDN_TRACK " + headerItem();
    case HDN_ENDTRACKW: return "HDN_ENDTRACK " + headerItem();
    case HDN_ITEMCHANGINGW: return "HDN_ITEMCHANGING " + headerItem();
    case HDN_ITEMCHANGEDW: return "HDN_ITEMCHANGED " + headerItem();
    case HDN_ITEMCLICKW: return "HDN_ITEMCLICK " + headerItem();
    case HDN_DIVIDERDBLCLICKW: return "HDN_DIVIDERDBLCLICK " + headerItem();
    case UDN_DELTAPOS: {
      const auto* n = reinterpret_cast<const NMUPDOWN*>(note);
      return "UDN_DELTAPOS " + std::to_string(n->iPos) + (n->iDelta >= 0 ? " +" : " ") + std::to_string(n->iDelta);
    }
    default: return "code " + std::to_string(static_cast<int>(note->code));
  }
}

inline LRESULT CALLBACK ListeningProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NOTIFY: {
      const auto* note = reinterpret_cast<const NMHDR*>(lParam);
      TheHeard().lines.push_back(DescribeNotify(note));
      const auto it = TheHeard().answers.find(note->code);
      return it != TheHeard().answers.end() ? it->second : 0;
    }
    case WM_VSCROLL:
    case WM_HSCROLL:
      TheHeard().lines.push_back(std::string(message == WM_VSCROLL ? "WM_VSCROLL " : "WM_HSCROLL ") +
                                 std::to_string(LOWORD(wParam)) + " " +
                                 std::to_string(static_cast<short>(HIWORD(wParam))));
      return 0;
    default: return DefWindowProcW(window, message, wParam, lParam);
  }
}

inline LPCWSTR ListeningClass() {
  static const LPCWSTR name = [] {
    WNDCLASSW wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = ListeningProc;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = u"QsTestListening";
    RegisterClassW(&wc);
    return wc.lpszClassName;
  }();
  return name;
}

// A visible top-level window (popup, no frame) that listens to its children.
inline HWND MakeListeningTop(RECT r) {
  TheHeard() = Heard{};
  return CreateWindowExW(0, ListeningClass(), u"parent", WS_POPUP | WS_VISIBLE, r.left, r.top, r.right - r.left,
                         r.bottom - r.top, nullptr, nullptr, nullptr, nullptr);
}

inline HWND MakeControl(HWND parent, LPCWSTR className, DWORD style, RECT r, int id, DWORD exStyle = 0) {
  return CreateWindowExW(exStyle, className, u"", WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left,
                         r.bottom - r.top, parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
}

// A plain window that keeps a text, takes the focus when clicked and types
// at its end, as a simple edit box would: somewhere else to click, and a
// buddy for up-down tests.
inline LRESULT CALLBACK FocusableProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_LBUTTONDOWN) SetFocus(window);
  if (message == WM_GETDLGCODE) return DLGC_WANTCHARS;
  if (message == WM_KEYDOWN) TheHeard().lines.push_back("buddy key " + std::to_string(wParam));
  if (message == WM_SETTEXT) InvalidateRect(window, nullptr, TRUE);
  if (message == WM_CHAR) {
    // Typed characters go at the end; Backspace takes the last one away.
    CString text = qs::automation::WindowText(window);
    if (wParam == 0x08) {
      if (!text.IsEmpty()) text.Delete(text.GetLength() - 1);
    } else if (wParam >= 0x20) {
      text += static_cast<WCHAR>(wParam);
    }
    SetWindowTextW(window, text.GetString());
    return 0;
  }
  if (message == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    RECT r;
    GetClientRect(window, &r);
    r.left += 2;
    HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    const CString text = qs::automation::WindowText(window);
    DrawTextW(dc, text.GetString(), text.GetLength(), &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    SelectObject(dc, old);
    EndPaint(window, &ps);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

inline HWND MakeFocusable(HWND parent, RECT r, int id, LPCWSTR text = u"") {
  static const LPCWSTR name = [] {
    WNDCLASSW wc{};
    wc.lpfnWndProc = FocusableProc;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = u"QsTestFocusable";
    RegisterClassW(&wc);
    return wc.lpszClassName;
  }();
  return CreateWindowExW(WS_EX_CLIENTEDGE, name, text, WS_CHILD | WS_VISIBLE | WS_TABSTOP, r.left, r.top,
                         r.right - r.left, r.bottom - r.top, parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                         nullptr, nullptr);
}

// What a user sees now of the top-level window a window is in, read at
// points of that window's client area.
class ClientPixels {
 public:
  explicit ClientPixels(HWND window)
      : m_window(window), m_root(GetAncestor(window, GA_ROOT)), m_picture((qs::automation::PumpUntilIdle(), m_root)) {
    GetWindowRect(m_root, &m_rootRect);
  }
  COLORREF At(POINT client) const {
    ClientToScreen(m_window, &client);
    return m_picture.At(client.x - m_rootRect.left, client.y - m_rootRect.top);
  }

 private:
  HWND m_window;
  HWND m_root;
  Picture m_picture;
  RECT m_rootRect{};
};

inline COLORREF ClientPixel(HWND window, POINT client) { return ClientPixels(window).At(client); }

}  // namespace qs::testing
