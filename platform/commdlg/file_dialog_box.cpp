// The open dialog: layout and behaviour.
#include "platform/commdlg/file_dialog_box.h"

#include <platform/controls/button.h>
#include <platform/controls/combobox.h>
#include <platform/controls/edit.h>
#include <platform/controls/listctrl.h>
#include <platform/controls/static.h>
#include <platform/core/crt.h>
#include <platform/core/fileops.h>
#include <platform/dialogs/message_box.h>
#include <platform/draw/devicecontext.h>
#include <platform/draw/sysinfo.h>

#include <algorithm>

#include "platform/commdlg/extended_error.h"
#include "platform/commdlg/file_names.h"
#include "platform/commdlg/last_folder.h"
#include "platform/commdlg/native_paths.h"
#include "platform/commdlg/open_choice.h"

namespace qs::commdlg {
namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr short kWidth = 320;

// Folders are kept as native UTF-8 paths inside the dialog; this makes the form that is shown and
// handed back to the caller.
CString ModuleForm(const std::string& native) { return QsModulePath(CString::FromUtf8(native)); }

void AddColumn(HWND list, int index, LPCWSTR title, int width, int format) {
  LVCOLUMNW c{};
  c.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_SUBITEM;
  c.fmt = format;
  c.cx = width;
  c.pszText = const_cast<LPWSTR>(title);
  c.iSubItem = index;
  SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&c));
}

void SetSubItem(HWND list, int item, int sub, const CString& text) {
  LVITEMW lv{};
  lv.iSubItem = sub;
  lv.pszText = const_cast<LPWSTR>(text.GetString());
  SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&lv));
}

// The Up One Level picture: a yellow folder with an arrow going up out of it.
void DrawUpButton(const DRAWITEMSTRUCT& d) {
  RECT r = d.rcItem;
  const bool pressed = (d.itemState & ODS_SELECTED) != 0;
  const bool disabled = (d.itemState & ODS_DISABLED) != 0;
  FillRect(d.hDC, &r, GetSysColorBrush(COLOR_BTNFACE));
  RECT edge = r;
  DrawEdge(d.hDC, &edge, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
  // A pressed button shifts its picture one pixel right and down.
  const int cx = (r.left + r.right) / 2 + (pressed ? 1 : 0);
  const int cy = (r.top + r.bottom) / 2 + (pressed ? 1 : 0);
  const COLORREF line = disabled ? GetSysColor(COLOR_GRAYTEXT) : RGB(0, 0, 0);
  HBRUSH folder = CreateSolidBrush(disabled ? GetSysColor(COLOR_BTNFACE) : RGB(255, 220, 100));
  HPEN pen = CreatePen(PS_SOLID, 1, line);
  HGDIOBJ oldPen = SelectObject(d.hDC, pen);
  HGDIOBJ oldBrush = SelectObject(d.hDC, folder);
  Rectangle(d.hDC, cx - 7, cy - 2, cx + 6, cy + 6);      // the folder's body
  Rectangle(d.hDC, cx - 7, cy - 4, cx - 2, cy - 1);      // its tab
  // The brush is deselected before it is deleted, since GDI objects must not be deleted while
  // selected into a device context.
  SelectObject(d.hDC, oldBrush);
  DeleteObject(folder);
  HPEN arrow = CreatePen(PS_SOLID, 1, disabled ? GetSysColor(COLOR_GRAYTEXT) : RGB(0, 128, 0));
  SelectObject(d.hDC, arrow);
  for (int w = 0; w < 2; ++w) {  // the shaft, two pixels wide
    MoveToEx(d.hDC, cx + 2 + w, cy + 3, nullptr);
    LineTo(d.hDC, cx + 2 + w, cy - 7);
  }
  for (int i = 0; i < 4; ++i) {  // the head
    // LineTo leaves out its end point, so the rows of the head are 2, 4, 6 and 8 pixels wide from
    // the tip down.
    MoveToEx(d.hDC, cx + 2 - i, cy - 7 + i, nullptr);
    LineTo(d.hDC, cx + 4 + i, cy - 7 + i);
  }
  // Puts the original pen back first, so that neither of the two pens made here is selected when
  // deleted.
  SelectObject(d.hDC, oldPen);
  DeleteObject(arrow);
  DeleteObject(pen);
  if ((d.itemState & ODS_FOCUS) != 0) {
    RECT focus{r.left + 3, r.top + 3, r.right - 3, r.bottom - 3};
    DrawFocusRect(d.hDC, &focus);
  }
}

}  // namespace

// One layout serves all three modes. The order of the Add calls is the tab order, and a label has
// to come right before its box for its Alt+letter to reach that box. The read-only check box
// appears only when opening without OFN_HIDEREADONLY, and makes the dialog 180 units high instead
// of 166.
DialogTemplateWriter FileDialogTemplate(DWORD flags, FileDialogMode mode) {
  const bool readOnly = (flags & OFN_HIDEREADONLY) == 0 && mode == FileDialogMode::kOpen;
  LPCWSTR caption = mode == FileDialogMode::kSave ? u"Save As" : mode == FileDialogMode::kFolder ? u"Select Folder" : u"Open";
  DialogTemplateWriter t(WS_POPUP | WS_CAPTION | WS_SYSMENU | kDsModalFrame | kDs3dLook, caption, kWidth,
                         readOnly ? 180 : 166);
  t.Add(u"Static", mode == FileDialogMode::kSave ? u"Save &in:" : u"Look &in:", kFileLookInLabel,
        kChild | SS_CENTERIMAGE, 7, 5, 36, 12);
  // For a drop-down list the height of 150 includes the opened list, not just the closed box.
  t.Add(u"ComboBox", u"", kFileLookIn, kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 46, 5, 244, 150);
  t.Add(u"Button", u"Up One Level", kFileUp, kChild | WS_TABSTOP | BS_OWNERDRAW, 294, 4, 19, 14);
  const DWORD listStyle = kChild | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER |
                          ((flags & OFN_ALLOWMULTISELECT) != 0 ? 0 : LVS_SINGLESEL);
  t.Add(u"SysListView32", u"", kFileList, listStyle, 7, 23, kWidth - 14, 102, WS_EX_CLIENTEDGE);
  t.Add(u"Static", mode == FileDialogMode::kFolder ? u"F&older:" : u"File &name:", kFileNameLabel,
        kChild | SS_CENTERIMAGE, 7, 131, 52, 12);
  t.Add(u"Edit", u"", kFileName, kChild | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 62, 131, 190, 12);
  // Folder mode has no type controls, so Item(kFileTypes) is null there.
  if (mode != FileDialogMode::kFolder) {
    t.Add(u"Static", u"Files of &type:", kFileTypesLabel, kChild | SS_CENTERIMAGE, 7, 148, 52, 12);
    t.Add(u"ComboBox", u"", kFileTypes, kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 62, 148, 190, 100);
  }
  LPCWSTR ok = mode == FileDialogMode::kSave ? u"&Save" : mode == FileDialogMode::kFolder ? u"Select Folder" : u"&Open";
  t.Add(u"Button", ok, IDOK, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 258, 130, 55, 14);
  t.Add(u"Button", u"Cancel", IDCANCEL, kChild | WS_TABSTOP | BS_PUSHBUTTON, 258, 147, 55, 14);
  if (readOnly) {
    t.Add(u"Button", u"Open as &read-only", kFileReadOnly, kChild | WS_TABSTOP | BS_AUTOCHECKBOX, 62, 165, 120, 10);
  }
  return t;
}

FileDialogBox::FileDialogBox(OPENFILENAMEW& ofn, FileDialogMode mode) : m_ofn(ofn), m_mode(mode) {}

HWND FileDialogBox::Item(int id) const { return GetDlgItem(m_dialog, id); }

// Reports the labelled boxes as parts named by their labels. The index advances for a box that is
// left out as well, so the name box is 1 whether or not the look-in box was asked for.
bool FileDialogBox::OnGetParts(QsPartQuery& query) {
  static constexpr struct {
    int label, box;
  } kBoxes[] = {{kFileLookInLabel, kFileLookIn}, {kFileNameLabel, kFileName}, {kFileTypesLabel, kFileTypes}};
  RECT client{};
  GetClientRect(m_dialog, &client);
  int index = 0;
  for (const auto& b : kBoxes) {
    HWND label = Item(b.label), box = Item(b.box);
    if (label == nullptr || box == nullptr || !IsWindowVisible(box) || !query.Wants(QS_PART_BOX, index)) {
      ++index;
      continue;
    }
    const int length = GetWindowTextLengthW(label);
    CString name;
    GetWindowTextW(label, name.GetBuffer(length + 1), length + 1);
    // Passing -1 makes the string find its own length from the terminator that GetWindowTextW
    // wrote.
    name.ReleaseBuffer(-1);
    RECT r{};
    GetWindowRect(box, &r);
    // Maps the rectangle from screen to dialog coordinates by treating it as two points.
    MapWindowPoints(nullptr, m_dialog, reinterpret_cast<POINT*>(&r), 2);
    query.Add(QS_PART_BOX, name, index++, r, client, box);
  }
  return true;
}

HWND FileDialogBox::OnInit(HWND dialog) {
  // Has to come first, because Item looks controls up through m_dialog.
  m_dialog = dialog;
  LPCWSTR caption = m_mode == FileDialogMode::kSave     ? u"Save As"
                    : m_mode == FileDialogMode::kFolder ? u"Select Folder"
                                                        : u"Open";
  SetWindowTextW(dialog, m_ofn.lpstrTitle != nullptr && *m_ofn.lpstrTitle != 0 ? m_ofn.lpstrTitle : caption);

  const HWND list = Item(kFileList);
  SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
  RECT client{};
  GetClientRect(list, &client);
  // The name takes what the others leave, room kept for a scroll bar.
  const int size = 60, type = 90, date = 125;
  // With a client 500 wide and a 17-pixel scroll bar, the name column gets 500 - 60 - 90 - 125 -
  // 17 = 208. It is never narrower than 80, even if the list then has to scroll sideways.
  const int name = std::max<int>(client.right - size - type - date - GetSystemMetrics(SM_CXVSCROLL), 80);
  AddColumn(list, 0, u"Name", name, LVCFMT_LEFT);
  AddColumn(list, 1, u"Size", size, LVCFMT_RIGHT);
  AddColumn(list, 2, u"Type", type, LVCFMT_LEFT);
  AddColumn(list, 3, u"Date Modified", date, LVCFMT_LEFT);

  m_types = ParseFilter(m_ofn.lpstrFilter);
  for (const FileType& type : m_types) {
    SendMessageW(Item(kFileTypes), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(type.name.GetString()));
  }
  if (!m_types.empty()) {
    // nFilterIndex counts from 1 and m_type from 0, so 2 selects m_types[1]. Zero or an index past
    // the end falls back to the first type.
    m_type = m_ofn.nFilterIndex >= 1 && m_ofn.nFilterIndex <= m_types.size() ? static_cast<int>(m_ofn.nFilterIndex) - 1 : 0;
    SendMessageW(Item(kFileTypes), CB_SETCURSEL, static_cast<WPARAM>(m_type), 0);
  }
  if ((m_ofn.Flags & OFN_READONLY) != 0) SendMessageW(Item(kFileReadOnly), BM_SETCHECK, BST_CHECKED, 0);

  // Where to start: the initial folder, else the folder of an initial name
  // that has one, else the folder the user last chose a file in, else the
  // process's current folder.
  const std::string current = CurrentFolder();
  const std::string remembered = RememberedFolder();
  std::string start = remembered.empty() ? current : remembered;
  CString initialName;
  if (m_ofn.lpstrFile != nullptr && m_ofn.nMaxFile > 0) {
    // The scan stops at nMaxFile, so a buffer without a terminator is not read past its end.
    size_t length = 0;
    while (length < m_ofn.nMaxFile && m_ofn.lpstrFile[length] != 0) ++length;
    initialName = CString(m_ofn.lpstrFile, static_cast<int>(length));
  }
  if (!initialName.IsEmpty()) {
    std::string path;
    // The name is split only when its folder exists. Otherwise the full text stays in the name box
    // and the start folder is unchanged.
    if (initialName.FindOneOf(u"\\/") >= 0 && ResolveModulePath(current, initialName, path) &&
        IsFolder(DirName(path))) {
      start = DirName(path);
      initialName = CString::FromUtf8(BaseName(path));
    }
  }
  if (m_ofn.lpstrInitialDir != nullptr && *m_ofn.lpstrInitialDir != 0) {
    std::string dir;
    // Comes after the name's folder and so overrides it; an initial folder that cannot be resolved
    // leaves the earlier choice in place.
    if (ResolveModulePath(current, m_ofn.lpstrInitialDir, dir) && IsFolder(dir)) start = dir;
  }
  SetWindowTextW(Item(kFileName), initialName);
  Navigate(start);
  return Item(kFileName);
}

// Lists a folder and brings the list, the look-in box and the Up button in line with it. A typed
// pattern takes precedence over the chosen file type. Nothing in the dialog changes until the
// listing has succeeded, except on the first call, which falls back to the root.
void FileDialogBox::Navigate(const std::string& folder) {
  std::vector<FolderEntry> entries;
  const FileType* type = nullptr;
  FileType typed;
  if (!m_pattern.IsEmpty()) {
    typed.patterns = SplitPatterns(m_pattern.Str());
    // Points at the local typed, which lives until the listings below are done.
    type = &typed;
  } else if (m_type >= 0) {
    type = &m_types[static_cast<size_t>(m_type)];
  }
  const bool hidden = (m_ofn.Flags & OFN_FORCESHOWHIDDEN) != 0;
  if (!ListFolder(folder, type, hidden, entries)) {
    MessageBeep(0);
    // m_folder is empty only before the first successful call; after that a folder that cannot be
    // listed leaves the dialog as it was.
    if (!m_folder.empty()) return;  // stay where the dialog was
    ListFolder("/", type, hidden, entries);
    m_folder.assign(1, '/');  // (a literal here trips a false overlap warning of GCC 12)
  } else {
    m_folder = folder;
  }
  if (m_mode == FileDialogMode::kFolder) {
    // Files are removed here rather than skipped when filling the list, which keeps list rows and
    // m_entries in step.
    entries.erase(std::remove_if(entries.begin(), entries.end(), [](const FolderEntry& e) { return !e.folder; }),
                  entries.end());
  }
  m_entries = std::move(entries);
  FillList();

  const HWND lookIn = Item(kFileLookIn);
  SendMessageW(lookIn, CB_RESETCONTENT, 0, 0);
  // The folder argument may be an element of m_chain, as when the look-in box calls this, so it
  // must not be read from here on; m_folder already has its copy.
  m_chain = FolderChain(m_folder);
  for (const std::string& f : m_chain) {
    const CString text = ModuleForm(f);
    SendMessageW(lookIn, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.GetString()));
  }
  // Shows the chain's last entry as the current one. CB_SETCURSEL does not send CBN_SELCHANGE, so
  // this does not navigate again.
  SendMessageW(lookIn, CB_SETCURSEL, m_chain.size() - 1, 0);
  EnableWindow(Item(kFileUp), m_folder != "/");
}

// Row i of the list shows m_entries[i], and the selection and double-click code rely on that.
// Sorting the control by itself would make them act on the wrong entry.
void FileDialogBox::FillList() {
  const HWND list = Item(kFileList);
  SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
  for (size_t i = 0; i < m_entries.size(); ++i) {
    const FolderEntry& e = m_entries[i];
    LVITEMW lv{};
    lv.mask = LVIF_TEXT;
    lv.iItem = static_cast<int>(i);
    lv.pszText = const_cast<LPWSTR>(e.name.GetString());
    const int at = static_cast<int>(SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&lv)));
    SetSubItem(list, at, 1, SizeText(e));
    SetSubItem(list, at, 2, TypeText(e));
    SetSubItem(list, at, 3, ModifiedText(e));
  }
  // The old selection is gone with its rows, so text it left in the name box must from now on be
  // read as typed text.
  m_selectionText.Empty();
}

int FileDialogBox::FirstSelected() const {
  // Starting from -1 searches from the top; the result is -1 when nothing is selected.
  return static_cast<int>(SendMessageW(Item(kFileList), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

std::vector<CString> FileDialogBox::SelectedFileNames() const {
  std::vector<CString> names;
  const HWND list = Item(kFileList);
  for (int i = FirstSelected(); i >= 0;
       i = static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(i), LVNI_SELECTED))) {
    // Selected folders are passed over, so a mixed selection yields its files alone.
    if (static_cast<size_t>(i) < m_entries.size() && !m_entries[static_cast<size_t>(i)].folder) {
      names.push_back(m_entries[static_cast<size_t>(i)].name);
    }
  }
  return names;
}

void FileDialogBox::SelectionToName() {
  const std::vector<CString> names = SelectedFileNames();
  // With no file selected, whatever the user typed stays in the box.
  if (names.empty()) return;
  CString text;
  if (names.size() == 1) {
    text = names[0];
  } else {
    for (const CString& n : names) {
      if (!text.IsEmpty()) text += u' ';
      text += u'"';
      text += n;
      text += u'"';
    }
  }
  m_selectionText = text;
  SetWindowTextW(Item(kFileName), text);
}

// Hands the answer back through the caller's structure and sets the outcome. The filter index is
// again counted from 1, with 0 when there are no types.
void FileDialogBox::Accept(const std::string& folder, const std::vector<CString>& names) {
  m_ofn.nFilterIndex = m_type >= 0 ? static_cast<DWORD>(m_type + 1) : 0;
  if ((m_ofn.Flags & OFN_HIDEREADONLY) == 0) {
    const bool readOnly = SendMessageW(Item(kFileReadOnly), BM_GETCHECK, 0, 0) == BST_CHECKED;
    // The flag is written both ways, so a box the user cleared also clears an OFN_READONLY the
    // caller passed in.
    m_ofn.Flags = readOnly ? (m_ofn.Flags | OFN_READONLY) : (m_ofn.Flags & ~static_cast<DWORD>(OFN_READONLY));
  }
  const DWORD error = StoreSelection(m_ofn, ModuleForm(folder), names);
  SetExtendedError(error);
  // A folder is remembered only when the names fitted the caller's buffer.
  if (error == 0) RememberFolder(folder);
  m_outcome = error == 0 ? kAccepted : kTooSmall;
}

// Keeps the dialog open and selects the whole name, so that typing replaces it.
void FileDialogBox::Refuse() {
  MessageBeep(0);
  const HWND name = Item(kFileName);
  SetFocus(name);
  SendMessageW(name, EM_SETSEL, 0, -1);
}

// A folder chosen: the one typed (relative to the one shown), else the one
// selected in the list, else the one shown.
void FileDialogBox::ChooseFolder(const CString& typed) {
  std::string folder = m_folder;
  // Trim changes the string it is called on, so it works on a copy; blanks alone count as nothing
  // typed.
  if (!CString(typed).Trim().IsEmpty()) {
    std::string resolved;
    if (!ResolveModulePath(m_folder, typed, resolved) || !IsFolder(resolved)) {
      Refuse();
      return;
    }
    folder = resolved;
  } else if (const int sel = FirstSelected(); sel >= 0 && static_cast<size_t>(sel) < m_entries.size()) {
    folder = JoinPath(m_folder, m_entries[static_cast<size_t>(sel)].name.ToUtf8());
  }
  // The folder is returned the way a file is, as a parent and a name: /home/docs becomes /home and
  // docs.
  const std::string parent = ParentFolder(folder);
  if (folder == "/" || parent == folder) {
    // The root has no parent to split off, so it goes back as the folder with a single empty name.
    Accept("/", {CString()});
    return;
  }
  Accept(parent, {CString::FromUtf8(BaseName(folder))});
}

// Saving over a file that is there already, when the caller asked for the
// question: the user's answer.
bool FileDialogBox::MayReplace(const std::string& folder, const CString& name) {
  if ((m_ofn.Flags & OFN_OVERWRITEPROMPT) == 0) return true;
  const std::string path = JoinPath(folder, name.ToUtf8());
  // When no attributes can be read, the name counts as free and no question is asked.
  if (GetFileAttributesW(CString::FromUtf8(path).GetString()) == INVALID_FILE_ATTRIBUTES) return true;
  const CString question = name + u" already exists.\nDo you want to replace it?";
  return MessageBoxW(m_dialog, question.GetString(), u"Confirm Save As", MB_YESNO | MB_ICONWARNING) == IDYES;
}

// Handles OK and Return. Folder mode goes its own way; otherwise unedited selection text is tried
// first, then an empty box, and last the typed text is interpreted, which may navigate, set a
// pattern, accept or refuse.
void FileDialogBox::Open() {
  WCHAR buffer[8192] = {0};
  GetWindowTextW(Item(kFileName), buffer, 8192);
  const CString typed(buffer);
  if (m_mode == FileDialogMode::kFolder) {
    ChooseFolder(typed);
    return;
  }
  // Names the list's selection wrote are taken as they are, whatever they hold.
  if (!typed.IsEmpty() && typed == m_selectionText) {
    const std::vector<CString> names = SelectedFileNames();
    // If no file is selected any more, the same text is treated as typed.
    if (!names.empty()) {
      Accept(m_folder, names);
      return;
    }
  }
  // With an empty name box, OK opens the selected folder and otherwise does nothing.
  if (CString(typed).Trim().IsEmpty()) {
    const int sel = FirstSelected();
    if (sel >= 0 && static_cast<size_t>(sel) < m_entries.size() && m_entries[static_cast<size_t>(sel)].folder) {
      Navigate(JoinPath(m_folder, m_entries[static_cast<size_t>(sel)].name.ToUtf8()));
    }
    return;
  }
  // A name to save under need not exist yet.
  const DWORD flags = m_mode == FileDialogMode::kSave ? (m_ofn.Flags & ~static_cast<DWORD>(OFN_FILEMUSTEXIST | OFN_ALLOWMULTISELECT))
                                                       : m_ofn.Flags;
  const OpenChoice choice = InterpretOpen(m_folder, typed, flags, m_ofn.lpstrDefExt);
  switch (choice.kind) {
    case OpenChoice::kNothing: return;
    case OpenChoice::kNavigate:
      Navigate(choice.folder);
      // Cleared after moving, so that the next Return does not apply the same path again in the
      // new folder.
      SetWindowTextW(Item(kFileName), u"");
      return;
    case OpenChoice::kSetPattern:
      // Set before Navigate, which filters by it. The pattern stays in force in other folders
      // until a file type is chosen.
      m_pattern = choice.pattern;
      Navigate(choice.folder);
      SetWindowTextW(Item(kFileName), choice.pattern);
      // Selects the pattern so that a file name can be typed straight over it.
      SendMessageW(Item(kFileName), EM_SETSEL, 0, -1);
      return;
    case OpenChoice::kAccept:
      if (m_mode == FileDialogMode::kSave && !MayReplace(choice.folder, choice.names.front())) return;
      Accept(choice.folder, choice.names);
      return;
    case OpenChoice::kRefuse: Refuse(); return;
  }
}

// Returns true for the dialog's own controls even when the notification code is of no interest, so
// the host does not pass those commands on.
bool FileDialogBox::OnCommand(WORD id, WORD code) {
  switch (id) {
    case IDOK:
      Open();
      return true;
    case IDCANCEL:
      // A zero error lets the caller tell a cancel from a failure.
      SetExtendedError(0);
      m_outcome = kCancelled;
      return true;
    case kFileUp:
      if (code == BN_CLICKED) Navigate(ParentFolder(m_folder));
      return true;
    case kFileLookIn:
      if (code == CBN_SELCHANGE) {
        const LRESULT sel = SendMessageW(Item(kFileLookIn), CB_GETCURSEL, 0, 0);
        if (sel >= 0 && static_cast<size_t>(sel) < m_chain.size()) Navigate(m_chain[static_cast<size_t>(sel)]);
      }
      return true;
    case kFileTypes:
      if (code == CBN_SELCHANGE) {
        const LRESULT sel = SendMessageW(Item(kFileTypes), CB_GETCURSEL, 0, 0);
        if (sel >= 0 && static_cast<size_t>(sel) < m_types.size()) {
          m_type = static_cast<int>(sel);
          // Navigate prefers a typed pattern, so the new type would have no effect if the pattern
          // stayed.
          m_pattern.Empty();
          Navigate(m_folder);
        }
      }
      return true;
    default: return false;
  }
}

LRESULT FileDialogBox::OnNotify(const NMHDR* header) {
  if (header == nullptr || static_cast<int>(header->idFrom) != kFileList) return 0;
  if (header->code == LVN_ITEMCHANGED) {
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
    // The list also reports focus changes. The exclusive or leaves the selected bit set only when
    // it differs between old and new state, so moving the focus alone does not rewrite the name
    // box.
    if ((change->uChanged & LVIF_STATE) != 0 && ((change->uNewState ^ change->uOldState) & LVIS_SELECTED) != 0) {
      SelectionToName();
    }
  } else if (header->code == NM_DBLCLK) {
    const int item = reinterpret_cast<const NMITEMACTIVATE*>(header)->iItem;
    // A double click on the empty part of the list gives item -1.
    if (item < 0 || static_cast<size_t>(item) >= m_entries.size()) return 0;
    const FolderEntry& e = m_entries[static_cast<size_t>(item)];
    if (e.folder) {
      // JoinPath builds a new string before Navigate replaces m_entries, which ends the life of e;
      // it must not be used after this call.
      Navigate(JoinPath(m_folder, e.name.ToUtf8()));
    } else if (m_mode != FileDialogMode::kSave || MayReplace(m_folder, e.name)) {
      Accept(m_folder, {e.name});
    }
  }
  return 0;
}

bool FileDialogBox::OnDrawItem(const DRAWITEMSTRUCT* item) {
  // Returning false leaves other items to the default drawing.
  if (item == nullptr || static_cast<int>(item->CtlID) != kFileUp) return false;
  DrawUpButton(*item);
  return true;
}

}  // namespace qs::commdlg
