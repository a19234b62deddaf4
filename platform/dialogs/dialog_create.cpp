// Dialog windows from templates.
#include "platform/dialogs/dialog_create.h"

#include <platform/controls/combobox.h>
#include <platform/dialogs/dialog.h>
#include <platform/draw/gdi.h>
#include <platform/draw/sysinfo.h>
#include <platform/resources/module.h>

#include "platform/dialogs/dialog_font.h"
#include "platform/dialogs/dialog_window.h"

namespace qs::dialogs {
namespace {

// LB_ADDSTRING, for a list box's DLGINIT items (the platform has no list box
// control of its own yet).
constexpr UINT kLbAddString = 0x0180;

LPCWSTR ClassNameOf(const DialogNameOrId& cls) {
  // The pointer belongs to cls and is good just as long as cls is.
  if (!cls.isNumber) return cls.text.GetString();
  switch (cls.number) {
    case QS_DLG_CLASS_BUTTON: return u"Button";
    case QS_DLG_CLASS_EDIT: return u"Edit";
    case QS_DLG_CLASS_STATIC: return u"Static";
    case QS_DLG_CLASS_LISTBOX: return u"ListBox";
    case QS_DLG_CLASS_SCROLLBAR: return u"ScrollBar";
    case QS_DLG_CLASS_COMBOBOX: return u"ComboBox";
    // An unknown class number gives an empty name, so creating that control fails and
    // CreateControls goes on with the next.
    default: return u"";
  }
}

const BYTE* ResourceBytes(HINSTANCE instance, HRSRC resource, DWORD* size) {
  *size = SizeofResource(instance, resource);
  // Points into the loaded module's resource, so it is not freed and must not be used after the
  // module is unloaded.
  return static_cast<const BYTE*>(LockResource(LoadResource(instance, resource)));
}

// Where a top-level dialog goes: its template position from the owner's
// client area (from the screen with DS_ABSALIGN), or centred with DS_CENTER.
POINT PlaceOnScreen(DWORD style, POINT at, SIZE size, HWND owner) {
  if ((style & DS_CENTER) != 0) {
    RECT around{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (owner != nullptr && IsWindowVisible(owner)) GetWindowRect(owner, &around);
    return POINT{(around.left + around.right - size.cx) / 2, (around.top + around.bottom - size.cy) / 2};
  }
  if ((style & DS_ABSALIGN) == 0 && owner != nullptr) ClientToScreen(owner, &at);
  return OnWorkArea(at, size);
}

void CreateControls(HWND dialog, const DialogTemplate& t, const DialogFont& font, HINSTANCE instance) {
  for (const DialogItemTemplate& item : t.items) {
    DWORD style = item.style | WS_CHILD;
    DWORD exStyle = item.exStyle;
    // The classic look: a bordered control is sunken into the dialog.
    if ((style & WS_BORDER) != 0) {
      style &= ~WS_BORDER;
      exStyle |= WS_EX_CLIENTEDGE;
    }
    // Converted as edges and not as a width: an item at x 10 with width 50 goes in as 10 to 60,
    // and the pixel width is the difference of the results.
    const RECT r = DialogUnitsToPixels(RECT{item.x, item.y, item.x + item.cx, item.y + item.cy}, font.baseUnits);
    // A numeric title refers to a resource and is not text, so the control starts with an empty
    // caption.
    LPCWSTR title = item.title.isNumber ? u"" : item.title.text.GetString();
    void* data = item.creationData.empty() ? nullptr : const_cast<BYTE*>(item.creationData.data());
    HWND control = CreateWindowExW(exStyle, ClassNameOf(item.windowClass), title, style, r.left, r.top,
                                   r.right - r.left, r.bottom - r.top, dialog,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(item.id)), instance, data);
    // Without DS_SETFONT the controls keep their own default font, although the dialog window
    // itself is still sent one.
    if (control != nullptr && (t.style & DS_SETFONT) != 0) {
      SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font.font), FALSE);
    }
  }
}

void FillLists(HWND dialog, const std::vector<DlgInitEntry>& init) {
  for (const DlgInitEntry& e : init) {
    HWND control = GetDlgItem(dialog, e.controlId);
    // Stays 0 for a message that is neither of the two, and the entry is then skipped, as is one
    // whose control does not exist.
    UINT message = 0;
    if (e.message == QS_DLGINIT_CB_ADDSTRING) message = CB_ADDSTRING;
    if (e.message == QS_DLGINIT_LB_ADDSTRING) message = kLbAddString;
    if (control != nullptr && message != 0) SendMessageW(control, message, 0, reinterpret_cast<LPARAM>(e.text.GetString()));
  }
}

// The template's default push button is the dialog's default one.
void FindDefaultButton(HWND dialog) {
  // Walks the children in window order and stops at the first default button, so a second one is
  // ignored.
  for (HWND c = GetWindow(dialog, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) {
    if ((DialogCode(c) & DLGC_DEFPUSHBUTTON) != 0) {
      DialogData& d = *DataOf(dialog);
      d.defId = static_cast<UINT>(GetDlgCtrlID(c));
      d.defaultLook = c;
      return;
    }
  }
}

}  // namespace

// Fails when the dialog template is missing or unreadable; out may be partly filled by then, so
// use it on success alone.
bool LoadDialogResource(LPCWSTR name, DialogResource& out) {
  HINSTANCE instance = AfxFindResourceHandle(name, RT_DIALOG);
  HRSRC found = FindResourceW(instance, name, RT_DIALOG);
  if (found == nullptr) return false;
  DWORD size = 0;
  const BYTE* bytes = ResourceBytes(instance, found, &size);
  if (bytes == nullptr || !QsParseDialogTemplate(bytes, size, out.dialogTemplate)) return false;
  out.instance = instance;
  out.init.clear();
  // Looked up separately, because the list entries may be in another module than the template.
  // out.instance stays the template's module.
  HINSTANCE initInstance = AfxFindResourceHandle(name, RT_DLGINIT);
  if (HRSRC init = FindResourceW(initInstance, name, RT_DLGINIT)) {
    bytes = ResourceBytes(initInstance, init, &size);
    // Damaged lists leave the lists empty; the dialog still opens.
    if (bytes == nullptr || !QsParseDlgInit(bytes, size, out.init)) out.init.clear();
  }
  return true;
}

// Builds the window hidden, adds font, controls and list entries, sends WM_INITDIALOG, then places
// and shows it. Returns nullptr if creation fails or a handler destroys the window on the way.
HWND CreateDialogWindow(CWnd* wnd, const DialogTemplate& t, const std::vector<DlgInitEntry>& init,
                        HINSTANCE instance, const CreateOptions& options) {
  DialogFont font = MakeDialogFont(t);
  // Removal comes first, so a bit named in both options ends up set.
  DWORD style = (t.style & ~options.styleRemove) | options.styleAdd;
  DWORD exStyle = t.exStyle | options.exStyleAdd;
  if ((style & DS_MODALFRAME) != 0) exStyle |= WS_EX_DLGMODALFRAME;
  if ((style & DS_CONTROL) != 0) exStyle |= WS_EX_CONTROLPARENT;
  const bool visible = (style & WS_VISIBLE) != 0;
  // Kept hidden until the end, so the user does not see controls appear or the window jump when it
  // is centred.
  style &= ~WS_VISIBLE;
  const bool child = (style & WS_CHILD) != 0;

  RECT frame = DialogUnitsToPixels(RECT{0, 0, t.cx, t.cy}, font.baseUnits);
  // The template gives the client size, and the frame grows outwards from it: a client width of
  // 200 with 3-pixel borders runs from -3 to 203, hence the subtraction for 206. Both styles must
  // be final here.
  AdjustWindowRectEx(&frame, style, FALSE, exStyle);
  const SIZE size{frame.right - frame.left, frame.bottom - frame.top};
  const RECT at = DialogUnitsToPixels(RECT{t.x, t.y, 0, 0}, font.baseUnits);
  POINT place{at.left, at.top};
  // A child's position is already relative to its parent and needs no conversion.
  if (!child) place = PlaceOnScreen(style, place, size, options.parent);

  HWND dialog = nullptr;
  if (wnd != nullptr) {
    if (wnd->CreateEx(exStyle, u"#32770", t.title.GetString(), style, place.x, place.y, size.cx, size.cy,
                      options.parent, nullptr, nullptr)) {
      dialog = wnd->m_hWnd;
    }
  } else {
    dialog = CreateWindowExW(exStyle, u"#32770", t.title.GetString(), style, place.x, place.y, size.cx, size.cy,
                             options.parent, nullptr, instance, nullptr);
  }
  if (dialog == nullptr) {
    // No window has taken over the font yet, so it has to be deleted here; later ownsFont records
    // that duty in the dialog's data.
    if (font.owned) DeleteObject(font.font);
    return nullptr;
  }
  if (options.proc != nullptr) SetWindowLongPtrW(dialog, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(options.proc));
  SendMessageW(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(font.font), FALSE);
  DataOf(dialog)->ownsFont = font.owned;

  CreateControls(dialog, t, font, instance);
  // Needs the controls to exist, and must come before WM_INITDIALOG, where DDX_CBIndex selects an
  // entry by index.
  FillLists(dialog, init);
  FindDefaultButton(dialog);

  RECT before;
  GetWindowRect(dialog, &before);
  HWND first = FirstTabStop(dialog);
  const LRESULT focusFirst = SendMessageW(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), options.initParam);
  // An initialisation handler may have destroyed the dialog, and the calls below need a live
  // window.
  if (!IsWindow(dialog)) return nullptr;
  // IsChild is asked again because the handler may have removed that control. A zero answer means
  // the handler chose the focus itself.
  if (focusFirst != 0 && first != nullptr && IsChild(dialog, first)) DataOf(dialog)->lastFocus = first;

  // A dialog the template does not place, and that its initialisation did
  // not move (it may have sized itself), goes to the middle of its owner.
  RECT after;
  GetWindowRect(dialog, &after);
  // Compares the top left corner alone, so a dialog that just changed its size still counts as not
  // moved.
  const bool moved = before.left != after.left || before.top != after.top;
  if (!child && t.x == 0 && t.y == 0 && (style & DS_ABSALIGN) == 0 && !moved) CWnd::FromHandle(dialog)->CenterWindow();
  if (visible) ShowWindow(dialog, SW_SHOW);
  // Showing the window runs handlers too, and one of them may have closed it.
  return IsWindow(dialog) ? dialog : nullptr;
}

SIZE DialogClientSize(const DialogTemplate& t) {
  const DialogFont font = MakeDialogFont(t);
  // Can go before the conversion, which needs the measured base units and not the font itself.
  if (font.owned) DeleteObject(font.font);
  const RECT r = DialogUnitsToPixels(RECT{0, 0, t.cx, t.cy}, font.baseUnits);
  // The rectangle starts at 0, so right and bottom are the width and height, without the frame.
  return SIZE{r.right, r.bottom};
}

}  // namespace qs::dialogs
