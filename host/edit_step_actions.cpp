#include "host/edit_step_actions.h"

#include "host/edit_pointer_steps.h"

#include <platform/ui/automation.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>

namespace {

namespace automation = qs::automation;

// The open dialog's file-name box: edt1, or the edit of combo box cmb13.
constexpr int kFileNameEdit = 0x480;
constexpr int kFileNameCombo = 0x47C;
// The colour popup's grid: 14 square cells a row, its edge's width around.
constexpr int kPopupColumns = 14;
constexpr int kPopupCells = 140;

std::string Quoted(const CString& text) { return "\"" + text.ToUtf8() + "\""; }

CString ShownText(const CString& text) {
  CString shown;
  for (int i = 0; i < text.GetLength(); ++i) {
    if (text.GetAt(i) == u'&' && i + 1 < text.GetLength()) ++i;
    shown += text.GetAt(i);
  }
  return shown;
}

HWND FindTarget(HWND front, const std::string& target) {
  if (target.size() > 1 && target[0] == '#') return automation::FindShownControlById(front, std::stoi(target.substr(1)));
  return automation::FindShownControl(front, CString::FromUtf8(target));
}

std::function<void()> Click(const EditStep& step, HWND front, std::string& why) {
  HWND control = FindTarget(front, step.target);
  if (control == nullptr) {
    why = "no control " + Quoted(CString::FromUtf8(step.target)) + " in " + DescribeWindow(front);
    return nullptr;
  }
  if (!IsWindowEnabled(control)) {
    why = Quoted(CString::FromUtf8(step.target)) + " is disabled in " + DescribeWindow(front);
    return nullptr;
  }
  const bool twice = step.doubleClick;
  const unsigned modifiers = step.modifiers;
  return [control, twice, modifiers] {
    if (twice) {
      automation::DoubleClick(control, modifiers);
    } else {
      automation::Click(control, modifiers);
    }
  };
}

// Scrolls the list until the row is in view, as a person scrolls to a row
// before clicking it, and gives the centre of the row's text in the list's
// client area; false when the row cannot be shown there.
bool ShowRow(HWND list, int row, POINT& point) {
  SendMessageW(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
  automation::PumpUntilIdle();
  RECT r{LVIR_LABEL, 0, 0, 0};
  if (SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r)) == 0) return false;
  point = POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  RECT client{};
  GetClientRect(list, &client);
  return PtInRect(&client, point) != FALSE;
}

std::function<void()> Rows(const EditStep& step, HWND front, std::string& why) {
  HWND list = automation::FindShownControlByClass(front, u"SysListView32");
  if (list == nullptr) {
    why = "no list in " + DescribeWindow(front);
    return nullptr;
  }
  const int count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  for (int row : step.rows) {
    POINT p{};
    if (row >= count) {
      why = "the list has no row " + std::to_string(row) + " (it has " + std::to_string(count) + ", from 0)";
      return nullptr;
    }
    if (!ShowRow(list, row, p)) {
      why = "row " + std::to_string(row) + " cannot be scrolled into view";
      return nullptr;
    }
  }
  // Each row is brought into view just before it is clicked: the first
  // alone, then each further one added with Ctrl held.
  const bool twice = step.kind == EditStep::kDoubleClickRow;
  return [list, rows = step.rows, twice] {
    for (size_t i = 0; i < rows.size(); ++i) {
      POINT p{};
      ShowRow(list, rows[i], p);
      if (twice) {
        automation::DoubleClick(automation::ScreenPoint(list, p));
        return;
      }
      // A person takes longer between two rows than a double click lasts,
      // and scrolling may bring the next row under the pointer.
      if (i > 0) automation::Advance(GetDoubleClickTime() + 1);
      automation::Click(list, p, i == 0 ? automation::kNone : automation::kControl);
    }
  };
}

std::function<void()> Key(const EditStep& step) {
  const unsigned key = step.key, modifiers = step.modifiers;
  if (modifiers == automation::kAlt && ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))) {
    return [key] { automation::PressAlt(static_cast<WCHAR>(key)); };
  }
  return [key, modifiers] { automation::PressKey(key, modifiers); };
}

std::function<void()> Tab(const EditStep& step, HWND front, std::string& why) {
  HWND tabs = automation::FindShownControlByClass(front, u"SysTabControl32");
  if (tabs == nullptr) {
    why = "no tabs in " + DescribeWindow(front);
    return nullptr;
  }
  const CString wanted = CString::FromUtf8(step.target);
  const int count = static_cast<int>(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0));
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) {
    const CString name = automation::TabText(tabs, i);
    names.push_back(Quoted(ShownText(name)));
    if (name.Compare(wanted) != 0 && ShownText(name).Compare(wanted) != 0) continue;
    RECT r{};
    SendMessageW(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
    const POINT centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    return [tabs, centre] { automation::Click(tabs, centre); };
  }
  std::string list;
  for (const std::string& n : names) list += (list.empty() ? "" : ", ") + n;
  why = "no tab " + Quoted(wanted) + " in " + DescribeWindow(front) + (list.empty() ? "" : " (its tabs: " + list + ")");
  return nullptr;
}

HWND FileNameBox(HWND dialog) {
  if (HWND edit = automation::FindShownControlById(dialog, kFileNameEdit)) return edit;
  if (HWND combo = automation::FindShownControlById(dialog, kFileNameCombo)) {
    HWND inner = GetWindow(combo, GW_CHILD);
    return inner != nullptr ? inner : combo;
  }
  // As a person finds it: the box after its label.
  if (HWND label = automation::FindShownControl(dialog, u"File name:")) return GetWindow(label, GW_HWNDNEXT);
  return nullptr;
}

std::function<void()> Files(const EditStep& step, HWND front, std::string& why) {
  HWND box = FileNameBox(front);
  if (box == nullptr) {
    why = DescribeWindow(front) + " is no file dialog (it has no file name box)";
    return nullptr;
  }
  namespace fs = std::filesystem;
  std::vector<fs::path> paths;
  for (const std::string& f : step.files) {
    // What no user could type into the dialog finds nothing, like a missing control.
    const std::string shown = Quoted(CString::FromUtf8(f));
    if (f.empty()) {
      why = "an empty file name, which a file dialog cannot take";
      return nullptr;
    }
    if (f.find('\\') != std::string::npos) {
      why = shown + " holds \"\\\", which the dialog reads as a folder separator";
      return nullptr;
    }
    if (step.files.size() > 1 && f.find('"') != std::string::npos) {
      why = shown + " holds a quote, which cannot stand in the dialog's list of several names";
      return nullptr;
    }
    std::error_code error;
    const fs::path absolute = fs::absolute(fs::path(f), error);
    if (error) {
      why = "cannot tell where " + shown + " is: " + error.message();
      return nullptr;
    }
    paths.push_back(absolute.lexically_normal());
  }
  const fs::path folder = paths.front().parent_path();
  for (const fs::path& p : paths) {
    if (p.parent_path() != folder) {
      why = "the files must be in one folder, as the dialog takes several names from one folder";
      return nullptr;
    }
  }
  // One file by its full path; several by going to their folder and naming each in quotes.
  std::vector<CString> entries;
  if (paths.size() == 1) {
    entries.push_back(CString::FromUtf8(paths.front().string()));
  } else {
    entries.push_back(CString::FromUtf8(folder.string()));
    CString names;
    for (const fs::path& p : paths) names += CString::FromUtf8("\"" + p.filename().string() + "\" ");
    entries.push_back(names);
  }
  return [box, entries] {
    for (const CString& text : entries) {
      automation::Click(box);
      automation::PressKey('A', automation::kControl);
      automation::Type(text);
      automation::PressKey(VK_RETURN);
    }
  };
}

// The popup's cell geometry: its edge around a grid as wide as the popup.
struct PopupGrid {
  int gap = 2;
  int cell = 18;
};

PopupGrid GridOf(HWND popup) {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  PopupGrid g;
  const double factor = dpi / 96.0;
  g.gap = static_cast<int>(GetSystemMetrics(SM_CXEDGE) * (factor < 1.1 ? 1.0 : factor) + 0.5);
  RECT client{};
  GetClientRect(popup, &client);
  g.cell = (client.right - 2 * g.gap) / kPopupColumns;
  return g;
}

POINT CellCentre(const PopupGrid& g, int cell) {
  return POINT{g.gap + (cell % kPopupColumns) * g.cell + g.cell / 2, g.gap + (cell / kPopupColumns) * g.cell + g.cell / 2};
}

bool IsPopup(HWND window) {
  return (static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)) & (WS_POPUP | WS_CAPTION)) == WS_POPUP;
}

std::function<void()> PickCell(const EditStep& step, HWND front, std::string& why) {
  if (!IsPopup(front)) {
    why = "no colour popup is open (" + DescribeWindow(front) + " is in front)";
    return nullptr;
  }
  if (step.cell >= kPopupCells) {
    why = "the popup's cells are 0 to " + std::to_string(kPopupCells - 1);
    return nullptr;
  }
  const POINT centre = CellCentre(GridOf(front), step.cell);
  return [front, centre] { automation::Click(front, centre); };
}

std::function<void()> PickColour(const EditStep& step, HWND front, std::string& why) {
  if (!IsPopup(front)) {
    why = "no colour popup is open (" + DescribeWindow(front) + " is in front)";
    return nullptr;
  }
  // The cell a user sees in that colour, read from the popup as painted.
  const PopupGrid grid = GridOf(front);
  HBITMAP picture = QsCopyWindowBitmap(front);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, picture);
  RECT window{};
  GetWindowRect(front, &window);
  POINT origin{0, 0};
  ClientToScreen(front, &origin);
  int found = -1;
  for (int cell = 0; cell < kPopupCells && found < 0; ++cell) {
    const POINT c = CellCentre(grid, cell);
    if (GetPixel(dc, c.x + origin.x - window.left, c.y + origin.y - window.top) == step.colour) found = cell;
  }
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(picture);
  if (found < 0) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%02X%02X%02X", GetRValue(step.colour), GetGValue(step.colour),
                  GetBValue(step.colour));
    why = std::string("no cell of the colour popup shows ") + hex;
    return nullptr;
  }
  const POINT centre = CellCentre(grid, found);
  return [front, centre] { automation::Click(front, centre); };
}

// The part of the screen that the visible windows other than the host's
// cover: a dialog with the popups open over it.
bool SaveDialogsPicture(HWND hostWindow, const std::string& path, std::string& why) {
  RECT box{0, 0, 0, 0};
  bool any = false;
  for (HWND w = GetTopWindow(nullptr); w != nullptr; w = GetWindow(w, GW_HWNDNEXT)) {
    if (w == hostWindow || !IsWindowVisible(w)) continue;
    RECT r{};
    GetWindowRect(w, &r);
    if (!any) {
      box = r;
      any = true;
    } else {
      box = RECT{std::min(box.left, r.left), std::min(box.top, r.top), std::max(box.right, r.right),
                 std::max(box.bottom, r.bottom)};
    }
  }
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  box = RECT{std::max<LONG>(0, box.left), std::max<LONG>(0, box.top), std::min<LONG>(width, box.right),
             std::min<LONG>(height, box.bottom)};
  if (!any || box.right <= box.left || box.bottom <= box.top) {
    why = "no dialog is on the screen";
    return false;
  }
  HBITMAP screen = QsCopyWindowBitmap(nullptr);
  if (screen == nullptr) {
    why = "the screen cannot be copied";
    return false;
  }
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, screen);
  const int written = QsWritePngRows(path.c_str(), box.right - box.left, box.bottom - box.top,
                                     [&](int y, std::uint8_t* rgb) {
                                       for (int x = 0; x < box.right - box.left; ++x) {
                                         const COLORREF c = GetPixel(dc, box.left + x, box.top + y);
                                         rgb[3 * x] = GetRValue(c);
                                         rgb[3 * x + 1] = GetGValue(c);
                                         rgb[3 * x + 2] = GetBValue(c);
                                       }
                                     },
                                     &why);
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(screen);
  return written == 0;
}

std::function<void()> Screenshot(const EditStep& step, HWND front, const StepContext& context, std::string& why) {
  if (context.screenshotDir.empty()) {
    why = "give a folder for the pictures with --screenshots DIR";
    return nullptr;
  }
  std::string name = step.target;
  if (name.size() < 4 || name.compare(name.size() - 4, 4, ".png") != 0) name += ".png";
  const std::string path = (std::filesystem::path(context.screenshotDir) / name).string();
  automation::PumpUntilIdle();  // painted as the user sees it
  std::string reason;
  bool saved = false;
  if (step.area == EditStep::kDialogs) {
    saved = SaveDialogsPicture(context.hostWindow, path, reason);
  } else if (HBITMAP picture = QsCopyWindowBitmap(step.area == EditStep::kScreen ? nullptr : front)) {
    saved = QsSaveBitmapPng(picture, path.c_str(), &reason) != FALSE;
    DeleteObject(picture);
  } else {
    reason = "the window cannot be copied";
  }
  if (!saved) {
    why = "cannot write " + path + ": " + reason;
    return nullptr;
  }
  context.screenshots->push_back(path);
  return [] {};
}

}  // namespace

std::string DescribeWindow(HWND window) {
  const CString caption = automation::WindowText(window);
  if (!caption.IsEmpty()) return "the dialog " + Quoted(caption);
  if (IsPopup(window)) return "a popup window";
  return "a window without a caption";
}

std::function<void()> PrepareStep(const EditStep& step, HWND front, const StepContext& context, std::string& why) {
  switch (step.kind) {
    case EditStep::kClick: return Click(step, front, why);
    case EditStep::kSelectRows:
    case EditStep::kDoubleClickRow: return Rows(step, front, why);
    case EditStep::kType: return [text = step.text] { automation::Type(text); };
    case EditStep::kKey: return Key(step);
    case EditStep::kTab: return Tab(step, front, why);
    case EditStep::kFiles: return Files(step, front, why);
    case EditStep::kPickCell: return PickCell(step, front, why);
    case EditStep::kPickColour: return PickColour(step, front, why);
    case EditStep::kScreenshot: return Screenshot(step, front, context, why);
    case EditStep::kClickAt:
    case EditStep::kDrag: return PointerStep(step, front, context, why);
    case EditStep::kMenu: return MenuStep(step, front, context, why);
  }
  why = "unknown step";
  return nullptr;
}
