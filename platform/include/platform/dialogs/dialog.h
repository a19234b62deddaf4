// Dialogs: windows of the "#32770" class built from a DLGTEMPLATEEX, and the
// dialog manager that gives them their keys.
//
// Creation (CDialog::DoModal, CDialog::Create) finds the template through
// the resource chain (AfxFindResourceHandle), makes the dialog font from the
// template (DS_SETFONT; "MS Shell Dlg" with DS_FIXEDSYS is "MS Shell Dlg 2";
// without DS_SETFONT the system font), converts dialog units with that
// font's base units (x * baseX / 4, y * baseY / 8), creates each control by
// its class name in template order (which is the tab order), sends it
// WM_SETFONT, fills lists from the template's DLGINIT data (CB_ADDSTRING,
// LB_ADDSTRING), and only then sends WM_INITDIALOG. A control whose class is
// not registered is left out. DS_MODALFRAME becomes WS_EX_DLGMODALFRAME;
// a control's WS_BORDER becomes the sunken WS_EX_CLIENTEDGE of the classic
// look.
//
// The dialog manager (IsDialogMessageW, which CDialog::PreTranslateMessage
// runs) asks the focused control with WM_GETDLGCODE what it wants for
// itself and otherwise handles: Tab and Shift+Tab through the WS_TABSTOP
// controls (entering WS_EX_CONTROLPARENT children such as property pages),
// the arrow keys within a WS_GROUP group, Return for the focused push button
// or else the default one (DM_GETDEFID, else IDOK), Escape as IDCANCEL, and
// mnemonics: Alt+letter, or the plain letter when the focused control takes
// no characters, activates the button or label whose text marks that letter
// with "&" (a label passes the focus to the next control; a push button is
// pressed where the focus is). Labels in a group are passed over by the
// arrows. The push button
// with the focus is drawn as the default one (BM_SETSTYLE); elsewhere the
// dialog's default button is. The close box is IDCANCEL too.
#pragma once

#include <platform/resources/dialog_template.h>
#include <platform/ui/cwnd.h>

#include <memory>

// Dialog styles.
#define DS_ABSALIGN 0x01L
#define DS_SYSMODAL 0x02L
#define DS_FIXEDSYS 0x0008L
#define DS_3DLOOK 0x0004L
#define DS_NOFAILCREATE 0x0010L
#define DS_LOCALEDIT 0x20L
#define DS_SETFONT 0x40L
#define DS_MODALFRAME 0x80L
#define DS_NOIDLEMSG 0x100L
#define DS_SETFOREGROUND 0x200L
#define DS_CONTROL 0x0400L
#define DS_CENTER 0x0800L
#define DS_CENTERMOUSE 0x1000L
#define DS_CONTEXTHELP 0x2000L
#define DS_SHELLFONT (DS_SETFONT | DS_FIXEDSYS)

// Command ids of the standard dialog buttons.
#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7
#define IDCLOSE 8
#define IDHELP 9
#define IDC_STATIC (-1)

// Dialog messages.
#define DM_GETDEFID (WM_USER + 0)
#define DM_SETDEFID (WM_USER + 1)
#define DM_REPOSITION (WM_USER + 2)
// The high word of a DM_GETDEFID result when the dialog has a default button.
#define DC_HASDEFID 0x534B
// wParam a control (lParam TRUE), or the previous (wParam nonzero) or next control.
#define WM_NEXTDLGCTL 0x0028

// A dialog procedure: TRUE when it handled the message, the result then in
// DWLP_MSGRESULT (WM_INITDIALOG and the WM_CTLCOLORxxx messages return
// theirs directly). It sees every message before the dialog's own handling.
using DLGPROC = INT_PTR(CALLBACK*)(HWND, UINT, WPARAM, LPARAM);
#define DWLP_DLGPROC 8
#define DWLP_USER 16
#define DLGWINDOWEXTRA 30

// A dialog from a DLGTEMPLATEEX in the caller's own memory (read as far as
// its fields say), with a dialog procedure that gets initParam with
// WM_INITDIALOG. Modeless: shown when the template says WS_VISIBLE; the
// program's loop runs IsDialogMessageW for it. Null when it cannot be made.
QS_API HWND CreateDialogIndirectParamW(HINSTANCE instance, const void* dialogTemplate, HWND parent, DLGPROC proc,
                                       LPARAM initParam);
// The same dialog, modal in the system's loop (the owner's top-level window
// disabled meanwhile, see CDialog::DoModal); returns what EndDialog was
// given, -1 when the dialog could not be made.
QS_API INT_PTR DialogBoxIndirectParamW(HINSTANCE instance, const void* dialogTemplate, HWND owner, DLGPROC proc,
                                       LPARAM initParam);
// Ends a modal dialog's loop with the result (also from its WM_INITDIALOG).
QS_API BOOL EndDialog(HWND dialog, INT_PTR result);

// Runs the dialog manager for a message of the dialog or its controls: the
// dialog keys above, anything else translated and dispatched. FALSE (and
// nothing done) for a message of another window.
QS_API BOOL IsDialogMessageW(HWND dialog, LPMSG msg);
// Dialog units of the dialog's font to pixels, in place.
QS_API BOOL MapDialogRect(HWND dialog, LPRECT rect);
// The system font's base units: MAKELONG(baseX, baseY).
QS_API LONG GetDialogBaseUnits();

// The class library's dialog. Modal: DoModal disables the owner (the
// parent's top-level window, else the active window or the main window),
// creates the dialog, runs the modal loop until EndDialog, then enables and
// activates the owner again before the dialog window goes; it returns the
// value given to EndDialog (IDOK from OnOK, IDCANCEL from OnCancel), or -1
// when the template is missing or the loop could not run. Modeless: Create
// makes the window (a child when the template says WS_CHILD).
//
// OnInitDialog (at WM_INITDIALOG, the lists already filled) loads the
// controls with UpdateData(FALSE); TRUE lets the dialog put the focus on
// its first tab stop (FALSE: where GotoDlgCtrl put it). A top-level dialog
// whose template gives no position and that OnInitDialog did not move is
// centred on its owner. OnOK saves with UpdateData(TRUE) and ends with IDOK
// only when that succeeds; OnCancel ends with IDCANCEL.
class QS_API CDialog : public CWnd {
 public:
  DECLARE_DYNAMIC(CDialog)
  CDialog();
  explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  explicit CDialog(LPCWSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
  ~CDialog() override;

  virtual INT_PTR DoModal();
  // REQUIRES: no window yet.
  BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  BOOL Create(LPCWSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
  using CWnd::Create;
  // A template built in code instead of a resource, for the next DoModal or Create.
  void InitModalIndirect(const DialogTemplate& dialogTemplate, CWnd* pParentWnd = nullptr);
  void EndDialog(int nResult);

  virtual BOOL OnInitDialog();
  virtual void OnOK();
  virtual void OnCancel();
  BOOL PreTranslateMessage(MSG* pMsg) override;

  // Focus moves as the dialog manager makes them (an edit box's text is selected).
  void GotoDlgCtrl(CWnd* pWndCtrl);
  void NextDlgCtrl() const;
  void PrevDlgCtrl() const;
  void SetDefID(UINT nID);
  DWORD GetDefID() const;

  LPCWSTR m_lpszTemplateName = nullptr;
  UINT m_nIDHelp = 0;
  CWnd* m_pParentWnd = nullptr;

 protected:
  // The modal loop's flags: QS_MLF_SYSTEMDIALOG for the system's own dialogs.
  DWORD m_nModalLoopFlags = 0;

  // Creates the window from the template. parent: the parent of a child
  // dialog, else the owner. styleRemove/styleAdd/exStyleAdd adjust the
  // template's styles (a property page drops its caption).
  BOOL CreateFromTemplate(HWND parent, DWORD styleRemove = 0, DWORD styleAdd = 0, DWORD exStyleAdd = 0);
  LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);
  // The window a modal dialog of this one is owned by.
  virtual HWND SafeOwner() const;

  DECLARE_MESSAGE_MAP()

 private:
  std::unique_ptr<DialogTemplate> m_pTemplate;  // InitModalIndirect's
};
