/*
 * Turns one parsed step into an action on the window in front. PrepareStep picks a helper by the
 * step's kind; the helper looks up its target and hands back a function, or an empty one with the
 * reason in `why`. The caller runs that function later, after queuing the next step, because the
 * action may open a dialog in which that step has to run. Screenshots are the exception: the
 * picture is written during preparation and the action does nothing. Pointer and menu steps are
 * passed on to PointerStep and MenuStep.
 */
#include "host/edit_step_actions.h"

#include "host/edit_pointer_steps.h"

#include <platform/automation/automation.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>

namespace {

namespace automation = qs::automation;

std::string Quoted(const CString& text) { return "\"" + text.ToUtf8() + "\""; }

// "#1239" is looked up as id 1239, while a lone "#" has no digits and is searched for as text.
// std::stoi throws on text without a leading number, so this relies on the parser having checked
// the id.
HWND FindTarget(HWND front, const std::string& target) {
  if (target.size() > 1 && target[0] == '#') return automation::FindShownControlById(front, std::stoi(target.substr(1)));
  return automation::FindShownControl(front, CString::FromUtf8(target));
}

std::function<void()> Click(const EditStep& step, HWND front, std::string& why) {
  HWND control = FindTarget(front, step.target);
  // A button drawn inside a window (a toolbar's), named as its tooltip.
  QsPart button;
  // Real controls come first; a drawn button is tried only when none matches. A "#ID" target skips
  // this, since parts are searched by name.
  if (control == nullptr && step.target.rfind('#', 0) != 0) {
    const CString name = CString::FromUtf8(step.target);
    if (HWND owner = automation::FindShownPart(front, QS_PART_BUTTON, name.GetString(), &button)) {
      // The action outlives this call, so it holds copies instead of references to the step.
      const bool twice = step.doubleClick;
      const unsigned modifiers = step.modifiers;
      return [owner, button, twice, modifiers] {
        if (twice) {
          automation::DoubleClickPart(owner, button, modifiers);
        } else {
          automation::ClickPart(owner, button, modifiers);
        }
      };
    }
  }
  if (control == nullptr) {
    why = "no control " + Quoted(CString::FromUtf8(step.target)) + " in " + DescribeWindow(front);
    return nullptr;
  }
  // Refusing here stops the script at this line with a reason, where a click on a disabled control
  // would simply do nothing.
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
// before clicking it, and gives the row as the list shows it; false when
// the row cannot be shown there.
bool ShowRow(HWND list, int row, QsPart& part) {
  // FALSE asks for the whole row, not just part of it. The pump lets the scrolling finish before
  // the row's rectangle is read; otherwise it could be the old position.
  SendMessageW(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
  automation::PumpUntilIdle();
  if (!automation::FindPartAt(list, QS_PART_ROW, row, &part)) return false;
  // The row counts as shown when its centre lies in the client area. A row from y 100 to 120 has
  // its centre at 110, so a client area 115 high passes and one 105 high does not.
  const POINT centre{(part.rect.left + part.rect.right) / 2, (part.rect.top + part.rect.bottom) / 2};
  RECT client{};
  GetClientRect(list, &client);
  return PtInRect(&client, centre) != FALSE;
}

std::function<void()> Rows(const EditStep& step, HWND front, std::string& why) {
  HWND list = automation::FindShownControlByClass(front, u"SysListView32");
  if (list == nullptr) {
    why = "no list in " + DescribeWindow(front);
    return nullptr;
  }
  const int count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  // All rows are checked before any is clicked, so a bad last row leaves the selection as it was.
  // The check itself already scrolls the list. Rows count from 0: with three rows, 2 is the last
  // and 3 is refused.
  for (int row : step.rows) {
    QsPart part;
    if (row >= count) {
      why = "the list has no row " + std::to_string(row) + " (it has " + std::to_string(count) + ", from 0)";
      return nullptr;
    }
    if (!ShowRow(list, row, part)) {
      why = "row " + std::to_string(row) + " cannot be scrolled into view";
      return nullptr;
    }
  }
  // Each row is brought into view just before it is clicked: the first
  // alone, then each further one added with Ctrl held.
  const bool twice = step.kind == EditStep::kDoubleClickRow;
  return [list, rows = step.rows, twice] {
    for (size_t i = 0; i < rows.size(); ++i) {
      QsPart part;
      // The rectangle is looked up afresh, because bringing the other rows into view may have
      // moved this one since the check.
      ShowRow(list, rows[i], part);
      if (twice) {
        automation::DoubleClickPart(list, part);
        return;
      }
      // A person takes longer between two rows than a double click lasts,
      // and scrolling may bring the next row under the pointer.
      if (i > 0) automation::Advance(GetDoubleClickTime() + 1);
      automation::ClickPart(list, part, i == 0 ? automation::kNone : automation::kControl);
    }
  };
}

std::function<void()> Key(const EditStep& step) {
  const unsigned key = step.key, modifiers = step.modifiers;
  // Only plain Alt with a letter or digit goes to PressAlt; Alt+F4 or Alt+Shift+A is pressed as an
  // ordinary key. The cast works because the virtual-key codes of A to Z and 0 to 9 equal their
  // character codes.
  if (modifiers == automation::kAlt && ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))) {
    return [key] { automation::PressAlt(static_cast<WCHAR>(key)); };
  }
  return [key, modifiers] { automation::PressKey(key, modifiers); };
}

std::function<void()> Tab(const EditStep& step, HWND front, std::string& why) {
  const CString wanted = CString::FromUtf8(step.target);
  QsPart tab;
  if (HWND tabs = automation::FindShownPart(front, QS_PART_TAB, wanted, &tab)) {
    return [tabs, tab] { automation::ClickPart(tabs, tab); };
  }
  // With no name given, this search takes any tab control, to tell a wrong caption from a window
  // without tabs and to list the captions there are.
  HWND tabs = automation::FindShownPart(front, QS_PART_TAB, nullptr, nullptr);
  if (tabs == nullptr) {
    why = "no tabs in " + DescribeWindow(front);
    return nullptr;
  }
  std::string list;
  for (const QsPart& t : automation::Parts(tabs, QS_PART_TAB)) {
    list += (list.empty() ? "" : ", ") + Quoted(automation::ShownText(t.name));
  }
  why = "no tab " + Quoted(wanted) + " in " + DescribeWindow(front) + " (its tabs: " + list + ")";
  return nullptr;
}

// The file-name box, found as a person finds it: by its label.
HWND FileNameBox(HWND dialog) {
  QsPart box;
  // The part's own window is returned, not the one FindShownPart gives, as the box is what gets
  // clicked and typed into.
  return automation::FindShownPart(dialog, QS_PART_BOX, u"File name:", &box) != nullptr ? box.window : nullptr;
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
    // A single path is typed without quotes around it, so only a list of names has to refuse them.
    if (step.files.size() > 1 && f.find('"') != std::string::npos) {
      why = shown + " holds a quote, which cannot stand in the dialog's list of several names";
      return nullptr;
    }
    std::error_code error;
    // Relative names start from the process's current folder. Normalising folds ".." by text
    // alone, so "x/../a.png" and "b.png" end up with the same parent and pass the folder
    // comparison below.
    const fs::path absolute = fs::absolute(fs::path(f), error);
    if (error) {
      why = "cannot tell where " + shown + " is: " + error.message();
      return nullptr;
    }
    paths.push_back(absolute.lexically_normal());
  }
  // front() needs at least one path; the parser refuses a files step without names.
  const fs::path folder = paths.front().parent_path();
  for (const fs::path& p : paths) {
    if (p.parent_path() != folder) {
      why = "the files must be in one folder, as the dialog takes several names from one folder";
      return nullptr;
    }
  }
  // One file by its full path; several by going to their folder and naming each in quotes.
  std::vector<CString> entries;
  // For /p/a.png alone the one entry is that path. With /p/b.png as well, the entries are /p and
  // then "a.png" "b.png", each name in its quotes.
  if (paths.size() == 1) {
    entries.push_back(CString::FromUtf8(paths.front().string()));
  } else {
    entries.push_back(CString::FromUtf8(folder.string()));
    CString names;
    for (const fs::path& p : paths) names += CString::FromUtf8("\"" + p.filename().string() + "\" ");
    entries.push_back(names);
  }
  // Every entry is confirmed with Return, so the folder is entered before the names are typed.
  // Ctrl+A selects what the box still holds, so the new text replaces it.
  return [box, entries] {
    for (const CString& text : entries) {
      automation::Click(box);
      automation::PressKey('A', automation::kControl);
      automation::Type(text);
      automation::PressKey(VK_RETURN);
    }
  };
}

bool IsPopup(HWND window) {
  // WS_CAPTION is two bits, border and dialog frame. The comparison asks for the popup bit with
  // both of them clear, so a popup with only a border does not count.
  return (static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)) & (WS_POPUP | WS_CAPTION)) == WS_POPUP;
}

// The colour popup's cells, as the popup says where they are; empty (and
// why) when the window in front has none.
std::vector<QsPart> PopupCells(HWND front, std::string& why) {
  std::vector<QsPart> cells = automation::Parts(front, QS_PART_CELL);
  if (cells.empty()) why = "no colour popup is open (" + DescribeWindow(front) + " is in front)";
  return cells;
}

std::function<void()> ClickCell(HWND popup, const QsPart& cell) {
  return [popup, cell] { automation::ClickPart(popup, cell); };
}

std::function<void()> PickCell(const EditStep& step, HWND front, std::string& why) {
  const std::vector<QsPart> cells = PopupCells(front, why);
  if (cells.empty()) return nullptr;
  for (const QsPart& cell : cells) {
    // The cell is matched by the index it reports, not by its place in the list.
    if (cell.index == step.cell) return ClickCell(front, cell);
  }
  // The empty list has returned above, so the subtraction cannot wrap; 140 cells give "0 to 139".
  why = "the popup's cells are 0 to " + std::to_string(cells.size() - 1);
  return nullptr;
}

// The cell a user sees in that colour, read from the popup as painted.
int CellShowing(HWND popup, const std::vector<QsPart>& cells, COLORREF colour) {
  HBITMAP picture = QsCopyWindowBitmap(popup);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, picture);
  RECT window{};
  GetWindowRect(popup, &window);
  int found = -1;
  for (size_t i = 0; i < cells.size() && found < 0; ++i) {
    // The point is in screen coordinates but the picture starts at the window's corner. With the
    // window at (300, 200), the point (310, 220) is read from pixel (10, 20). The first matching
    // cell wins.
    const POINT c = automation::PartPoint(popup, cells[i]);
    if (GetPixel(dc, c.x - window.left, c.y - window.top) == colour) found = static_cast<int>(i);
  }
  // The bitmap has to be out of the device context before it is deleted, as GDI does not delete a
  // selected one.
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(picture);
  return found;
}

std::function<void()> PickColour(const EditStep& step, HWND front, std::string& why) {
  const std::vector<QsPart> cells = PopupCells(front, why);
  if (cells.empty()) return nullptr;
  if (!step.target.empty()) {
    // By the colour's name, as its tooltip shows it, in any case.
    const CString name = CString::FromUtf8(step.target);
    for (const QsPart& cell : cells) {
      if (automation::ShownText(cell.name).CompareNoCase(name) == 0) return ClickCell(front, cell);
    }
    why = "no cell of the colour popup is called " + Quoted(name);
    return nullptr;
  }
  const int found = CellShowing(front, cells, step.colour);
  if (found < 0) {
    // Eight characters hold "#", six digits and the closing null.
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%02X%02X%02X", GetRValue(step.colour), GetGValue(step.colour),
                  GetBValue(step.colour));
    why = std::string("no cell of the colour popup shows ") + hex;
    return nullptr;
  }
  return ClickCell(front, cells[static_cast<size_t>(found)]);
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
    // The first window sets the box instead of widening it: a union with the initial zeros would
    // always stretch to the screen's top left corner.
    if (!any) {
      box = r;
      any = true;
    } else {
      box = RECT{std::min(box.left, r.left), std::min(box.top, r.top), std::max(box.right, r.right),
                 std::max(box.bottom, r.bottom)};
    }
  }
  // Clipping keeps the pixel reads below inside the screen's picture: a dialog from x -20 to 300
  // is saved from 0 to 300. One wholly off the screen leaves an empty box and is reported.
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
  // The callback fills one row at a time, three bytes a pixel with red first. Coordinates are
  // relative to the box: with box.left at 100, x 2 is read from column 102 and stored in bytes 6
  // to 8.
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
  // The length test comes first because size() - 4 would wrap for a shorter name. "sheet" becomes
  // "sheet.png"; the comparison minds case, so "a.PNG" becomes "a.PNG.png".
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
  // The picture is already written, but an empty function would mean failure to the caller, so a
  // callable that does nothing is returned.
  return [] {};
}

}  // namespace

std::string DescribeWindow(HWND window) {
  const CString caption = automation::WindowText(window);
  if (!caption.IsEmpty()) return "the dialog " + Quoted(caption);
  if (IsPopup(window)) return "a popup window";
  return "a window without a caption";
}

// An empty result means the step cannot be done and `why` tells the reason. Preparing is not free
// of effects: it may scroll a list, pump messages or write a picture.
std::function<void()> PrepareStep(const EditStep& step, HWND front, const StepContext& context, std::string& why) {
  switch (step.kind) {
    case EditStep::kClick: return Click(step, front, why);
    case EditStep::kSelectRows:
    case EditStep::kDoubleClickRow: return Rows(step, front, why);
    // Typing and keys name no target, so nothing is looked up and these two cannot fail here.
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
  // Each kind returns from the switch, so only a value outside the enumeration gets here.
  why = "unknown step";
  return nullptr;
}
