/*
 * Runs the design window. Menu items, accelerators and the toolbar button arrive in OnCommand, and
 * the page calls back with selections, moves and new rectangles. Document changes go to m_session,
 * and Changed() then brings the live objects, title, status text and page picture into line with
 * it. m_objects holds the live objects and is loaded again when the session's revision differs
 * from m_loadedRevision. Save writes through m_edit, which Save As replaces. Open makes the window
 * after construction, and closing asks about unsaved changes first.
 */
#include "host/design/design_window.h"

#include "host/command.h"
#include "host/design/design_commands.h"
#include "host/design/design_publish.h"
#include "host/design/toolbar_picture.h"
#include "host/object_record.h"
#include "host/slideshow_record.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CDesignWindow, CWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_CLOSE()
  ON_WM_DESTROY()
  ON_WM_SETFOCUS()
  ON_MESSAGE(WM_INITMENUPOPUP, &CDesignWindow::OnInitMenuPopup)
END_MESSAGE_MAP()

namespace {

// The picture's width and height at 96 dpi. MakeToolbar scales it for other resolutions.
constexpr int kToolbarPictureSize = 16;

CString Wide(const std::string& utf8) { return CString::FromUtf8(utf8); }

// The widths some object keeps an entry for, widest first, as publish takes them.
std::vector<LONG> StoredWidths(const ProjectDocument& doc) {
  std::vector<SlideshowRecord> records;
  for (const ProjectObject& object : doc.objects) {
    try {
      records.push_back(SlideshowRecord::FromBytes(object.record));
    } catch (CException* e) {
      // MFC throws this exception by pointer, so the handler has to release it.
      e->Delete();  // a damaged record was refused when the page was loaded
    }
  }
  const std::vector<int> widths = StoredBreakpoints(records);
  return std::vector<LONG>(widths.begin(), widths.end());
}

}  // namespace

// The initializers build on one another: m_edit reads the path from m_setup, and m_session copies
// the document m_edit holds. The members must therefore be declared in that order, and setup
// itself is not to be read after the move.
CDesignWindow::CDesignWindow(const LoadedModule& module, Setup setup)
    : m_module(module),
      m_setup(std::move(setup)),
      m_edit(std::make_unique<ProjectEdit>(m_setup.projectPath)),
      m_session(m_setup.projectPath, m_edit->doc),
      m_objects(module),
      m_page(*this) {
  // The -1 stands for the default layout, with no breakpoint chosen, as in ChooseBreakpoint.
  m_objects.Load(m_session.Document(), -1, m_setup.projectPath);
  // Noted right after loading, so that Changed() does not load the same state again.
  m_loadedRevision = m_session.Revision();
  m_newMinimum = m_objects.NewObjectMinimumSize();
  m_breakpoints = StoredWidths(m_session.Document());
  m_toolbarText = Wide(module.ToolbarText());
  m_description = Wide(module.Description());
}

CDesignWindow::~CDesignWindow() {
  if (m_accelerators != nullptr) DestroyAcceleratorTable(m_accelerators);
  // OnDestroy does the same. The test keeps either from overwriting a main window that someone
  // else has set since.
  if (AfxGetThread()->m_pMainWnd == this) AfxGetThread()->m_pMainWnd = m_previousMain;
  // Done here, while the members still exist, because destroying the window sends messages that
  // this class handles.
  if (m_hWnd != nullptr) DestroyWindow();
}

void CDesignWindow::Open() {
  LPCWSTR cls = AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1)));
  // 1024 x 768 at 96 dpi, as large to the eye at other resolutions, and never larger than the screen.
  const int dpi = GetDeviceCaps(nullptr, LOGPIXELSY);
  // At 144 dpi, 1024 becomes 1536, and a narrower screen cuts it to the screen's width.
  const int width = std::min(GetSystemMetrics(SM_CXSCREEN), MulDiv(1024, dpi, 96));
  const int height = std::min(GetSystemMetrics(SM_CYSCREEN), MulDiv(768, dpi, 96));
  // OnCreate runs inside this call, so the menu, toolbar and page exist by the time it returns,
  // and the page can take the focus below.
  if (!CreateEx(0, cls, Wide(m_session.Title()).GetString(), WS_OVERLAPPEDWINDOW, 0, 0, width, height, nullptr,
                nullptr)) {
    throw CommandError{kExitFailure, "cannot make the design window"};
  }
  CWinThread* thread = AfxGetThread();
  // Stored after the window is made, so a failure above leaves the thread's main window untouched.
  m_previousMain = thread->m_pMainWnd;
  thread->m_pMainWnd = this;
  ShowWindow(SW_SHOW);
  ::UpdateWindow(m_hWnd);
  ::SetFocus(m_page.GetSafeHwnd());
}

int CDesignWindow::OnCreate(LPCREATESTRUCT) {
  MakeMenu();
  // The list first: siblings made earlier lie above, and it stands in the toolbar's row.
  MakeBreakpointList();
  MakeToolbar();
  // The children start with empty rectangles, and Layout() gives them their places once all exist.
  const RECT none{0, 0, 0, 0};
  m_page.Create(this, none);
  m_status.Create(WS_VISIBLE, none, this, IDC_DESIGN_STATUS);
  // The table works for the whole window, ahead of the control that has the focus. Del and Enter,
  // shown in the menu, are not in it: here they would be caught before the width box could get
  // them.
  ACCEL keys[] = {
      {FVIRTKEY | FCONTROL, 'S', ID_FILE_SAVE},   {FVIRTKEY | FCONTROL, 'Z', ID_EDIT_UNDO},
      {FVIRTKEY | FCONTROL, 'Y', ID_EDIT_REDO},   {FVIRTKEY | FCONTROL | FSHIFT, 'Z', ID_EDIT_REDO},
      {FVIRTKEY | FCONTROL, 'Q', ID_APP_EXIT},
  };
  m_accelerators = CreateAcceleratorTableW(keys, static_cast<int>(std::size(keys)));
  Layout();
  ShowSelection();
  return 0;
}

void CDesignWindow::MakeMenu() {
  CMenu file, edit;
  file.CreatePopupMenu();
  file.AppendMenu(MF_STRING, ID_FILE_NEW_SLIDESHOW, u"&New slideshow");
  file.AppendMenu(MF_STRING, ID_FILE_SAVE, u"&Save\tCtrl+S");
  file.AppendMenu(MF_STRING, ID_FILE_SAVE_AS, u"Save &As...");
  file.AppendMenu(MF_SEPARATOR);
  file.AppendMenu(MF_STRING, ID_FILE_PUBLISH, u"&Publish...");
  file.AppendMenu(MF_STRING, ID_FILE_PREVIEW, u"Pre&view");
  file.AppendMenu(MF_SEPARATOR);
  file.AppendMenu(MF_STRING, ID_APP_EXIT, u"&Quit\tCtrl+Q");
  edit.CreatePopupMenu();
  edit.AppendMenu(MF_STRING, ID_EDIT_UNDO, u"&Undo\tCtrl+Z");
  edit.AppendMenu(MF_STRING, ID_EDIT_REDO, u"&Redo\tCtrl+Y");
  edit.AppendMenu(MF_SEPARATOR);
  edit.AppendMenu(MF_STRING, ID_EDIT_DELETE, u"&Delete\tDel");
  edit.AppendMenu(MF_STRING, ID_EDIT_PROPERTIES, u"&Properties...\tEnter");
  m_menu.CreateMenu();
  // Detach passes the popup to the menu bar, which destroys it with itself. Otherwise the local
  // CMenu objects would destroy both popups when this method ends.
  m_menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(file.Detach()), u"&File");
  m_menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(edit.Detach()), u"&Edit");
  ::SetMenu(m_hWnd, m_menu.GetSafeHmenu());
}

void CDesignWindow::MakeToolbar() {
  const RECT none{0, 0, 0, 0};
  m_toolbar.Create(WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS, none, this, IDC_DESIGN_TOOLBAR);
  // The picture grows with the resolution, as the button does.
  const int dpi = GetDeviceCaps(nullptr, LOGPIXELSY);
  // 16 pixels at 96 dpi become 24 at 144 dpi. The toolbar must be told the size before a bitmap is
  // added.
  const int pictureSize = MulDiv(kToolbarPictureSize, dpi, 96);
  m_toolbar.SetBitmapSize(SIZE{pictureSize, pictureSize});
  // The row holds the breakpoint list too: as high as a box at this resolution.
  m_toolbar.SendMessage(TB_SETBUTTONSIZE, 0, MAKELPARAM(MulDiv(23, dpi, 96), MulDiv(22, dpi, 96)));
  // The module's button: its picture, checked while a new slideshow is being placed.
  if (HBITMAP bitmap = m_module.ToolbarBitmap()) {
    if (pictureSize != kToolbarPictureSize) {
      // The grown picture replaces the module's, which is then deleted. If growing fails, the
      // small one is used as it is.
      if (HBITMAP grown = GrownToolbarPicture(bitmap, kToolbarPictureSize, pictureSize)) {
        DeleteObject(bitmap);
        bitmap = grown;
      }
    }
    // The member now owns the bitmap, which must not be deleted while the toolbar draws from it.
    m_toolbarBitmap.Attach(bitmap);
    m_toolbar.AddBitmap(1, &m_toolbarBitmap);
  }
  TBBUTTON button{};
  button.iBitmap = 0;
  button.idCommand = ID_FILE_NEW_SLIDESHOW;
  button.fsState = TBSTATE_ENABLED;
  // A check button stays down after a click. Placing() reads that state, so there is no separate
  // flag to keep in step.
  button.fsStyle = BTNS_CHECK;
  m_toolbar.AddButtons(1, &button);
}

void CDesignWindow::MakeBreakpointList() {
  const RECT none{0, 0, 0, 0};
  m_breakpointLabel.Create(u"Breakpoint:", WS_CHILD | WS_VISIBLE | SS_CENTERIMAGE, none, this);
  m_breakpointList.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, none, this,
                          IDC_DESIGN_BREAKPOINTS);
  // ES_NUMBER stops letters being typed, but the box can still be empty or hold 0, so
  // AddBreakpoint checks the value.
  m_breakpointWidth.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_NUMBER, none, this, IDC_DESIGN_BREAKPOINT_WIDTH);
  m_breakpointWidth.ModifyStyleEx(0, WS_EX_CLIENTEDGE);
  m_addBreakpoint.Create(u"Add", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, none, this,
                         IDC_DESIGN_ADD_BREAKPOINT);
  // A stock font, which is not to be deleted. Without it the controls would draw in the old system
  // font.
  HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  for (CWnd* control : {static_cast<CWnd*>(&m_breakpointLabel), static_cast<CWnd*>(&m_breakpointList),
                        static_cast<CWnd*>(&m_breakpointWidth), static_cast<CWnd*>(&m_addBreakpoint)}) {
    control->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  }
  FillBreakpoints();
}

void CDesignWindow::FillBreakpoints() {
  m_breakpointList.ResetContent();
  m_breakpointList.AddString(u"Default");
  // Row 0 is "Default" and row i + 1 is m_breakpoints[i]. With 960 and 480 in the list and 480 in
  // force, row 2 is selected. A width that is not listed leaves "Default" selected.
  int selected = 0;
  for (size_t i = 0; i < m_breakpoints.size(); ++i) {
    m_breakpointList.AddString(Wide(std::to_string(m_breakpoints[i]) + " px").GetString());
    if (m_breakpoints[i] == m_objects.Breakpoint()) selected = static_cast<int>(i) + 1;
  }
  m_breakpointList.SetCurSel(selected);
}

void CDesignWindow::Layout() {
  // A size message can come before the children are made, and there is nothing to place then.
  if (m_toolbar.GetSafeHwnd() == nullptr || m_status.GetSafeHwnd() == nullptr) return;
  m_toolbar.AutoSize();
  // A status bar finds its own place at the bottom when it gets a size message, whatever numbers
  // come with it.
  m_status.SendMessage(WM_SIZE, 0, 0);
  RECT client, bar, status;
  ::GetClientRect(m_hWnd, &client);
  ::GetWindowRect(m_toolbar.GetSafeHwnd(), &bar);
  ::GetWindowRect(m_status.GetSafeHwnd(), &status);
  const int barHeight = bar.bottom - bar.top;
  const int statusHeight = status.bottom - status.top;
  // The breakpoint list stands in the toolbar's row, after the button.
  const int rowTop = 3, rowHeight = std::max(barHeight - 6, 20);
  RECT button{};
  m_toolbar.GetItemRect(0, &button);
  // The controls follow from left to right, each step a little wider than the control to leave a
  // gap. At 96 dpi, with the button ending at 23, the label stands at 39, the list at 105, the
  // width box at 223 and Add at 283.
  int x = button.right + 16;
  const int scale = GetDeviceCaps(nullptr, LOGPIXELSX);
  auto width = [scale](int at96) { return MulDiv(at96, scale, 96); };
  ::MoveWindow(m_breakpointLabel.GetSafeHwnd(), x, rowTop, width(64), rowHeight, TRUE);
  // The height given to the list below includes its dropped part, hence the extra 160 beyond the
  // row.
  x += width(66);
  ::MoveWindow(m_breakpointList.GetSafeHwnd(), x, rowTop, width(110), rowHeight + width(160), TRUE);
  x += width(118);
  ::MoveWindow(m_breakpointWidth.GetSafeHwnd(), x, rowTop, width(56), rowHeight, TRUE);
  x += width(60);
  ::MoveWindow(m_addBreakpoint.GetSafeHwnd(), x, rowTop, width(48), rowHeight, TRUE);
  ::MoveWindow(m_page.GetSafeHwnd(), 0, barHeight, client.right, std::max(0, static_cast<int>(client.bottom) - barHeight - statusHeight), TRUE);
}

void CDesignWindow::OnSize(UINT, int, int) { Layout(); }

BOOL CDesignWindow::PreTranslateMessage(MSG* msg) {
  // Accelerators become commands here, before the focused control sees the key. The table is null
  // until OnCreate has made it.
  if (m_accelerators != nullptr && TranslateAcceleratorW(m_hWnd, m_accelerators, msg)) return TRUE;
  return CWnd::PreTranslateMessage(msg);
}

// Runs each time a popup is about to open, so the items show the present state. Both popups get
// the same calls, since an id that a popup does not hold is simply not found.
LRESULT CDesignWindow::OnInitMenuPopup(WPARAM wParam, LPARAM) {
  HMENU menu = reinterpret_cast<HMENU>(wParam);
  const bool selected = m_session.Selected() >= 0;
  auto enable = [menu](UINT id, bool on) { ::EnableMenuItem(menu, id, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED)); };
  enable(ID_EDIT_UNDO, m_session.CanUndo());
  enable(ID_EDIT_REDO, m_session.CanRedo());
  enable(ID_EDIT_DELETE, selected);
  enable(ID_EDIT_PROPERTIES, selected);
  ::CheckMenuItem(menu, ID_FILE_NEW_SLIDESHOW, MF_BYCOMMAND | (Placing() ? MF_CHECKED : MF_UNCHECKED));
  return 0;
}

BOOL CDesignWindow::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The low word is the item or control, and the high word is a control's notification code.
  // lParam is 0 for menus and accelerators and the control's handle otherwise.
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  switch (id) {
    case ID_FILE_NEW_SLIDESHOW:
      // The menu's item (and the accelerator) arms the button as a click on it does.
      if (lParam == 0) m_toolbar.CheckButton(ID_FILE_NEW_SLIDESHOW, TRUE);
      // A click has already toggled the button before this runs, so a second click cancels placing
      // and clears the text. The menu item sets the check and never clears it.
      m_status.SetText(Placing() ? u"Drag a rectangle on the page for the new slideshow" : u"", 0);
      return TRUE;
    case ID_FILE_SAVE: Save(); return TRUE;
    case ID_FILE_SAVE_AS: SaveAs(); return TRUE;
    case ID_FILE_PUBLISH: Publish(false); return TRUE;
    case ID_FILE_PREVIEW: Publish(true); return TRUE;
    // Goes through OnClose, so quitting asks about unsaved changes as the window's close button
    // does.
    case ID_APP_EXIT: SendMessage(WM_CLOSE); return TRUE;
    case ID_EDIT_UNDO:
      if (m_session.Undo()) Changed();
      return TRUE;
    case ID_EDIT_REDO:
      if (m_session.Redo()) Changed();
      return TRUE;
    case ID_EDIT_DELETE: DeleteSelected(); return TRUE;
    case ID_EDIT_PROPERTIES: OpenProperties(); return TRUE;
    case IDC_DESIGN_BREAKPOINTS:
      // The list sends other notifications too, such as dropping down, and those must not switch
      // the breakpoint.
      if (code == CBN_SELCHANGE) ChooseBreakpoint();
      return TRUE;
    case IDC_DESIGN_ADD_BREAKPOINT:
      if (code == BN_CLICKED) AddBreakpoint();
      return TRUE;
    default: return CWnd::OnCommand(wParam, lParam);
  }
}

BOOL CDesignWindow::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  if (header != nullptr && header->code == TTN_GETDISPINFOW && header->idFrom == ID_FILE_NEW_SLIDESHOW) {
    auto* info = reinterpret_cast<NMTTDISPINFOW*>(lParam);
    // The tooltip reads the text through this pointer after the handler returns, so it has to
    // point into a member, not a temporary string.
    info->lpszText = const_cast<LPWSTR>(m_toolbarText.GetString());
    return TRUE;
  }
  if (header != nullptr && header->code == TBN_HOTITEMCHANGE) {
    const auto* hot = reinterpret_cast<const NMTBHOTITEM*>(lParam);
    // When the pointer leaves the button, idNew is no longer its id, and the status goes back to
    // the selection.
    if (hot->idNew == static_cast<int>(ID_FILE_NEW_SLIDESHOW)) {
      m_status.SetText(m_description.GetString(), 0);
    } else {
      ShowSelection();
    }
    return TRUE;
  }
  return CWnd::OnNotify(wParam, lParam, result);
}

// In document order, so an index into this list is also the object's index in the session and in
// m_objects.
std::vector<RECT> CDesignWindow::ObjectRects() const {
  std::vector<RECT> rects;
  for (const ProjectObject& object : m_session.Document().objects) rects.push_back(object.rect);
  return rects;
}

void CDesignWindow::SelectObject(int object) {
  // Selecting makes no step and leaves the revision alone, so only the status text is brought up
  // to date and Changed() is not needed.
  m_session.Select(object);
  ShowSelection();
}

void CDesignWindow::ShowSelection() {
  // The status bar may not exist yet, or may be gone already.
  if (m_status.GetSafeHwnd() == nullptr) return;
  const int selected = m_session.Selected();
  if (selected < 0) {
    const size_t count = m_session.Document().objects.size();
    m_status.SetText(Wide(std::to_string(count) + (count == 1 ? " slideshow" : " slideshows") + " on the page").GetString(), 0);
    return;
  }
  const ProjectObject& object = m_session.Document().objects[static_cast<size_t>(selected)];
  const RECT& r = object.rect;
  // An object Lumireel2 with the rectangle 500, 0, 980, 360 reads "Lumireel2 at 500,0, 480 x 360".
  m_status.SetText(Wide(object.elementId + " at " + std::to_string(r.left) + "," + std::to_string(r.top) + ", " +
                        std::to_string(r.right - r.left) + " x " + std::to_string(r.bottom - r.top))
                       .GetString(),
                   0);
}

void CDesignWindow::DrawObject(size_t object, HDC dc, const RECT& rect) { m_objects.Draw(object, dc, rect); }

void CDesignWindow::CommitRect(size_t object, const RECT& rect) {
  m_objects.Move(object, rect);
  // A rectangle equal to the old one makes no step, so nothing is reloaded and the title gets no
  // "*".
  if (m_session.SetRect(static_cast<int>(object), rect)) Changed();
}

bool CDesignWindow::Placing() const {
  // The toolbar is tested first because this can be asked before it is made.
  return m_toolbar.GetSafeHwnd() != nullptr && m_toolbar.IsButtonChecked(ID_FILE_NEW_SLIDESHOW);
}

void CDesignWindow::PlaceObject(const RECT& rect) {
  // Releases the button, so one click on it places one slideshow.
  m_toolbar.CheckButton(ID_FILE_NEW_SLIDESHOW, FALSE);
  ProjectObject object;
  // The id here and the number below come from the objects already on the page, so both must be
  // taken before Place adds the new one.
  object.elementId = m_session.NextElementId();
  object.rect = rect;
  object.record = m_objects.NewRecord(m_session.NextObjectNumber());
  m_session.Place(std::move(object));
  Changed();
}

void CDesignWindow::DeleteSelected() {
  // The command can arrive with nothing selected, and the session would throw for -1.
  if (m_session.Selected() < 0) return;
  m_session.Delete(m_session.Selected());
  Changed();
}

void CDesignWindow::OpenProperties() {
  const int selected = m_session.Selected();
  if (selected < 0) return;
  std::optional<std::vector<BYTE>> record = m_objects.Properties(static_cast<size_t>(selected), m_hWnd);
  // No record, or one equal to the present record, makes no step. The page is redrawn below in
  // either case.
  if (record && m_session.SetRecord(selected, std::move(*record))) Changed();
  ::InvalidateRect(m_page.GetSafeHwnd(), nullptr, TRUE);
}

void CDesignWindow::Changed() {
  // Loading rebuilds the live objects from the document, so it is done only when the revision has
  // moved. The breakpoint in force is passed on, so that an edit or an undo does not switch the
  // page back to the default.
  if (m_session.Revision() != m_loadedRevision) {
    m_objects.Load(m_session.Document(), m_objects.Breakpoint(), m_setup.projectPath);
    m_loadedRevision = m_session.Revision();
  }
  SetWindowText(Wide(m_session.Title()).GetString());
  ShowSelection();
  ::InvalidateRect(m_page.GetSafeHwnd(), nullptr, TRUE);
}

void CDesignWindow::ChooseBreakpoint() {
  const int index = m_breakpointList.GetCurSel();
  // Both the first row and -1, which means no row is selected, stand for the default. Other rows
  // lie one past their place in m_breakpoints.
  const LONG breakpoint = index <= 0 ? -1 : m_breakpoints[static_cast<size_t>(index) - 1];
  m_objects.SelectBreakpoint(breakpoint);
  ::InvalidateRect(m_page.GetSafeHwnd(), nullptr, TRUE);
}

void CDesignWindow::AddBreakpoint() {
  CString text;
  m_breakpointWidth.GetWindowText(text);
  // Text that does not start with a number gives 0, so an empty box ends in the message below.
  const LONG width = _wtoi(text.GetString());
  if (width <= 0 || width > 100000) {
    ::MessageBoxW(m_hWnd, u"A breakpoint is a page width in pixels, from 1 to 100000.", u"Quillsite",
                  MB_OK | MB_ICONWARNING);
    return;
  }
  // A width already listed is not added twice, just selected.
  if (std::find(m_breakpoints.begin(), m_breakpoints.end(), width) == m_breakpoints.end()) {
    m_breakpoints.push_back(width);
    // Sorting through reverse iterators puts the widest first: 960 and 480 with 700 added become
    // 960, 700, 480.
    std::sort(m_breakpoints.rbegin(), m_breakpoints.rend());
  }
  // Must come before FillBreakpoints, which asks m_objects for the breakpoint to select. The
  // session is not touched, so adding a width is no step for Undo.
  m_objects.SelectBreakpoint(width);
  FillBreakpoints();
  m_breakpointWidth.SetWindowText(u"");
  ::InvalidateRect(m_page.GetSafeHwnd(), nullptr, TRUE);
}

bool CDesignWindow::Save() {
  try {
    // The session's document is the one being edited. m_edit keeps its own copy, which has to be
    // refreshed before it writes.
    m_edit->doc = m_session.Document();
    m_edit->Save();
    // Reached only if Save did not throw, so after a failure the title keeps its "*" and closing
    // still asks.
    m_session.MarkSaved(m_setup.projectPath);
    m_lastError.clear();
    SetWindowText(Wide(m_session.Title()).GetString());
    return true;
  } catch (const CommandError& e) {
    // With a name the text reads "'p.qsp': message", and without one the message stands alone.
    m_lastError = e.name.empty() ? e.message : "'" + e.name + "': " + e.message;
    ::MessageBoxW(m_hWnd, Wide("Cannot save " + m_session.FileName() + ": " + m_lastError).GetString(), u"Quillsite",
                  MB_OK | MB_ICONWARNING);
    return false;
  }
}

bool CDesignWindow::SaveAs() {
  std::string path;
  // Cancelling returns false as a failure does, but shows no message and leaves m_lastError as it
  // was.
  if (!AskSavePath(m_hWnd, m_setup.projectPath, path)) return false;
  try {
    // The file is written first, then opened as the new edit, and the path and saved state change
    // after both have worked. If either throws a CommandError, m_edit is still the old one and the
    // window stays with the old project.
    SaveProject(m_session.Document(), path);
    // The window goes on with the new file, locked as the first one was.
    m_edit = std::make_unique<ProjectEdit>(path);
    m_setup.projectPath = path;
    m_session.MarkSaved(path);
    m_lastError.clear();
    SetWindowText(Wide(m_session.Title()).GetString());
    return true;
  } catch (const CommandError& e) {
    m_lastError = e.name.empty() ? e.message : "'" + e.name + "': " + e.message;
    ::MessageBoxW(m_hWnd, Wide("Cannot save " + path + ": " + m_lastError).GetString(), u"Quillsite",
                  MB_OK | MB_ICONWARNING);
    return false;
  }
}

void CDesignWindow::Publish(bool preview) {
  std::string folder;
  if (!preview && !AskPublishFolder(m_hWnd, folder)) return;
  // Publishes the document as the window shows it, unsaved changes included, and leaves the
  // project file and the "*" alone.
  const PublishOutcome outcome =
      PublishDesign(m_session.Document(), m_session.FileName(), folder, preview, m_setup.modulePath, m_setup.hostOptions);
  m_lastError = outcome.ok ? std::string() : outcome.report;
  // A successful run with warnings is shown as well, without the warning icon. A success with no
  // report appears in the status bar alone.
  if (!outcome.ok || !outcome.report.empty()) {
    ::MessageBoxW(m_hWnd, Wide(outcome.report).GetString(), u"Quillsite",
                  MB_OK | (outcome.ok ? 0 : MB_ICONWARNING));
  }
  if (outcome.ok) m_status.SetText(Wide(outcome.summary).GetString(), 0);
}

bool CDesignWindow::MayClose() {
  if (!m_session.Changed()) return true;
  const int answer = ::MessageBoxW(m_hWnd, Wide("Save changes to " + m_session.FileName() + "?").GetString(),
                                   u"Quillsite", MB_YESNOCANCEL | MB_ICONWARNING);
  // Yes allows closing only if the save worked, so a failed save keeps the window and its changes.
  if (answer == IDYES) return Save();
  // Cancel, or dismissing the question, gives false and the window stays open.
  return answer == IDNO;
}

void CDesignWindow::OnClose() {
  if (MayClose()) DestroyWindow();
}

void CDesignWindow::OnDestroy() {
  // Handed back before the window is gone, so the thread does not keep a pointer to it as its main
  // window.
  if (AfxGetThread()->m_pMainWnd == this) AfxGetThread()->m_pMainWnd = m_previousMain;
  // Ends the message loop that has been serving this window.
  PostQuitMessage(0);
}

// The frame passes the focus on to its page, as a frame does to its view.
void CDesignWindow::OnSetFocus(CWnd*) {
  if (m_page.GetSafeHwnd() != nullptr) ::SetFocus(m_page.GetSafeHwnd());
}

// Empty, so the object does not delete itself along with its window. It belongs to whoever made
// it, and the destructor copes with a window that is already gone.
void CDesignWindow::PostNcDestroy() {}
