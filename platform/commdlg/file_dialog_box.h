// The open dialog's content and behaviour, apart from the window that hosts
// it: its template, and what happens when the user goes through folders,
// picks a file type, selects files, types a name and presses Open or
// Cancel. The host (a dialog made from FileDialogTemplate) hands it
// WM_INITDIALOG, WM_COMMAND, WM_NOTIFY and WM_DRAWITEM and ends the dialog
// when Result() says so.
//
// Looks like the desktop's classic open dialog: "Look in" with the folders
// from the root down to the current one and an Up One Level button, the file
// list (name, size, type, date; folders first), "File name", "Files of type"
// from the filter, Open and Cancel, and "Open as read-only" unless
// OFN_HIDEREADONLY. Selecting files in the list puts their names into the
// file-name box (several as "a.jpg" "b.jpg"); double-clicking a folder, the
// Up button, a folder chosen in "Look in" or a folder path typed and Open all
// go there. What Open does with typed text is InterpretOpen's.
#pragma once

#include <platform/commdlg/commdlg.h>
#include <platform/commdlg/dlgs.h>
#include <platform/core/cstring.h>

#include "platform/commdlg/common_dialog_host.h"
#include "platform/commdlg/dialog_template_writer.h"
#include "platform/commdlg/file_filter.h"
#include "platform/commdlg/folder_listing.h"

#include <string>
#include <vector>

namespace qs::commdlg {

// The controls' ids (those of the desktop's open dialog, <platform/commdlg/dlgs.h>).
enum FileDialogId : int {
  kFileReadOnly = chx1,
  kFileList = lst1,
  kFileTypes = cmb1,
  kFileLookIn = cmb2,
  kFileName = edt1,
  kFileTypesLabel = stc2,
  kFileNameLabel = stc3,
  kFileLookInLabel = stc4,
  kFileUp = 40961,        // the toolbar's Up One Level
};

// What the dialog chooses: files to open, a name to save under (a name that
// need not exist; with OFN_OVERWRITEPROMPT an existing one is replaced only
// when the user says so), or a folder (the list shows folders only, and
// Select Folder takes the one selected, typed, or else the one shown).
enum class FileDialogMode { kOpen, kSave, kFolder };

DialogTemplateWriter FileDialogTemplate(DWORD flags, FileDialogMode mode = FileDialogMode::kOpen);

class FileDialogBox : public DialogContent {
 public:
  enum Outcome { kOpen, kAccepted, kCancelled, kTooSmall };

  explicit FileDialogBox(OPENFILENAMEW& ofn, FileDialogMode mode = FileDialogMode::kOpen);

  HWND OnInit(HWND dialog) override;
  bool OnCommand(WORD id, WORD code) override;
  // Returns what the dialog answers the notification with.
  LRESULT OnNotify(const NMHDR* header) override;
  bool OnDrawItem(const DRAWITEMSTRUCT* item) override;
  // Its boxes ("Look in", "File name", "Files of type"), each named by its
  // label as the label holds it ("File &name:").
  bool OnGetParts(QsPartQuery& query) override;
  bool Done() const override { return m_outcome != kOpen; }
  Outcome Result() const { return m_outcome; }

 private:
  HWND Item(int id) const;
  void Navigate(const std::string& folder);
  void FillList();
  void SelectionToName();
  int FirstSelected() const;
  std::vector<CString> SelectedFileNames() const;
  void Open();
  void ChooseFolder(const CString& typed);
  bool MayReplace(const std::string& folder, const CString& name);
  void Accept(const std::string& folder, const std::vector<CString>& names);
  void Refuse();

  OPENFILENAMEW& m_ofn;
  FileDialogMode m_mode;
  HWND m_dialog = nullptr;
  std::vector<FileType> m_types;
  int m_type = -1;
  CString m_pattern;  // a typed pattern shown instead of the type's
  std::string m_folder;
  std::vector<FolderEntry> m_entries;
  std::vector<std::string> m_chain;
  CString m_selectionText;  // what the list's selection put into the name box
  Outcome m_outcome = kOpen;
};

}  // namespace qs::commdlg
