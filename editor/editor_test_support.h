// For the editor's tests: the host's window that owns the property sheet, a
// slideshow object, and the acts of a user on the dialogs in front (through
// the automation interface only). Each test leaves no window, drawing object
// or device context behind (UiTest checks).
//
//   Edit([&] {                       // runs when the sheet waits for input
//     SelectRows({1, 3});
//     Press(u"Move Up");
//     Press(u"OK");
//   });                              // returns when the sheet has closed
#pragma once

#include "controls/test_fonts.h"
#include "extension/extension.h"
#include "res/resource.h"
#include "platform/testing/ui_test_support.h"

#include <platform/commdlg/dlgs.h>
#include <platform/commdlg/shell_requests.h>
#include <platform/automation/automation.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace editor_test {

namespace automation = qs::automation;

// The dialog a user faces now.
inline HWND Front() { return automation::ActiveTopLevel(); }
inline std::string FrontCaption() { return automation::WindowText(Front()).ToUtf8(); }

inline HWND Control(int id) { return automation::FindShownControlById(Front(), id); }

// Clicks the shown control with that text (mnemonic or not) in the front dialog.
inline void Press(LPCWSTR text, unsigned modifiers = automation::kNone) {
  HWND control = automation::FindShownControl(Front(), text);
  ASSERT_NE(control, nullptr) << CString(text).ToUtf8() << " in " << FrontCaption();
  automation::Click(control, modifiers);
}

inline void PressId(int id, unsigned modifiers = automation::kNone) {
  HWND control = Control(id);
  ASSERT_NE(control, nullptr) << "control " << id << " in " << FrontCaption();
  automation::Click(control, modifiers);
}

// Clicks into an edit box, replaces its text by typing, as a user would.
inline void TypeOver(HWND box, LPCWSTR text) {
  ASSERT_NE(box, nullptr) << "no such box in " << FrontCaption();
  automation::Click(box);
  automation::PressKey('A', automation::kControl);
  automation::PressKey(VK_DELETE);
  automation::Type(text);
}
inline void TypeInto(int id, LPCWSTR text) { TypeOver(Control(id), text); }

inline std::string TextOf(int id) { return automation::WindowText(Control(id)).ToUtf8(); }

// The open dialog in front: its "File name" box and its list of files.
inline HWND FileNameBox() { return Control(edt1); }
inline HWND FileList() { return Control(lst1); }

inline void TypeFileName(LPCWSTR text) { TypeOver(FileNameBox(), text); }

// The sheet's tab with that caption.
inline void ShowTab(LPCWSTR caption) {
  QsPart tab;
  HWND tabs = automation::FindShownPart(Front(), QS_PART_TAB, caption, &tab);
  ASSERT_NE(tabs, nullptr) << "no tab " << CString(caption).ToUtf8();
  automation::ClickPart(tabs, tab);
}

using qs::testing::CloseBox;

// --- The Images page's list ---
inline HWND ImageList() { return Control(IDC_IMAGE_LIST); }

inline int RowCount() { return static_cast<int>(SendMessageW(ImageList(), LVM_GETITEMCOUNT, 0, 0)); }

inline std::string Cell(int row, int column) {
  WCHAR text[512] = {0};
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = text;
  item.cchTextMax = 512;
  SendMessageW(ImageList(), LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  return CString(text).ToUtf8();
}

// Each row's four columns joined by "|", as the page files them.
inline std::vector<std::string> Rows() {
  std::vector<std::string> rows;
  for (int r = 0; r < RowCount(); ++r) rows.push_back(Cell(r, 0) + "|" + Cell(r, 1) + "|" + Cell(r, 2) + "|" + Cell(r, 3));
  return rows;
}

inline UINT RowState(int row) {
  return static_cast<UINT>(SendMessageW(ImageList(), LVM_GETITEMSTATE, static_cast<WPARAM>(row),
                                        LVIS_SELECTED | LVIS_FOCUSED));
}

inline POINT RowPoint(int row) {
  RECT r{LVIR_LABEL, 0, 0, 0};
  SendMessageW(ImageList(), LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Clicks the first row, then Ctrl+clicks the others.
inline void SelectRows(std::initializer_list<int> rows) {
  bool first = true;
  for (int row : rows) {
    automation::Click(ImageList(), RowPoint(row), first ? automation::kNone : automation::kControl);
    first = false;
  }
}

inline std::vector<int> SelectedRows() {
  std::vector<int> selected;
  for (int r = 0; r < RowCount(); ++r) {
    if ((RowState(r) & LVIS_SELECTED) != 0) selected.push_back(r);
  }
  return selected;
}

// A text array of the given records.
inline void Fill(CStringArray& array, std::initializer_list<const char*> records) {
  array.SetSize(0, -1);
  for (const char* r : records) array.Add(CString::FromUtf8(r));
}

inline std::vector<std::string> Records(const CStringArray& array) {
  std::vector<std::string> out;
  for (INT_PTR i = 0; i < array.GetSize(); ++i) out.push_back(array[i].ToUtf8());
  return out;
}

class EditorTest : public qs::testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), u"Quillsite", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 1024,
                              768, nullptr, nullptr));
    object = new CQuillsiteExtension;
  }
  void TearDown() override {
    delete object;
    host.DestroyWindow();
    UiTest::TearDown();
  }
  // Opens the property sheet; `script` acts on it once it waits for input and
  // must close it. Returns when Properties does.
  void Edit(std::function<void()> script) {
    automation::WhenIdle(std::move(script));
    object->Properties(host.m_hWnd);
    EXPECT_EQ(automation::PendingScripts(), 0) << "a step was left for a dialog that never came";
    EXPECT_TRUE(IsWindowEnabled(host.m_hWnd)) << "the host's window is enabled again";
  }

  CWnd host;
  CQuillsiteExtension* object = nullptr;
};

}  // namespace editor_test
