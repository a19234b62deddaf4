// The common dialogs of the system: the open-file dialog and the colour
// dialog, with the structures that describe them and the extended error of
// the last one run.
//
// GetOpenFileNameW shows the classic open dialog (a folder list, the file
// name box, the file types of lpstrFilter) modally over hwndOwner and fills
// lpstrFile (nMaxFile characters) with the chosen path: one path, or, with
// OFN_ALLOWMULTISELECT and several names, the folder, a zero, each name
// followed by a zero, and one more zero. Paths are in the module's form
// ("\" separates folders). When the choice does not fit, the buffer's first
// character holds the size it needs, the function says FALSE and
// CommDlgExtendedError() FNERR_BUFFERTOOSMALL.
//
// ChooseColorW shows the colour dialog (basic and custom colours, the
// spectrum, hue/saturation/luminosity and red/green/blue boxes) and puts
// the colour chosen into rgbResult; with CC_RGBINIT it starts there.
//
// Both run a system modal loop (RunModalLoop(QS_MLF_SYSTEMDIALOG)), the owner
// disabled meanwhile, and say FALSE with error 0 when cancelled. Hooks and
// custom templates are not supported (CDERR_NOHOOK / CDERR_NOTEMPLATE).
#pragma once

#include <platform/core/types.h>
#include <platform/ui/window.h>

// What a dialog ends with.
#ifndef IDOK
#define IDOK 1
#define IDCANCEL 2
#endif

using LPOFNHOOKPROC = UINT_PTR(CALLBACK*)(HWND, UINT, WPARAM, LPARAM);
using LPCCHOOKPROC = UINT_PTR(CALLBACK*)(HWND, UINT, WPARAM, LPARAM);

struct OPENFILENAMEW {
  DWORD lStructSize;
  HWND hwndOwner;
  HINSTANCE hInstance;
  LPCWSTR lpstrFilter;        // pairs of zero-terminated texts: name, patterns ("*.gif;*.jpg"); a zero ends
  LPWSTR lpstrCustomFilter;
  DWORD nMaxCustFilter;
  DWORD nFilterIndex;         // from 1; the type chosen comes back here
  LPWSTR lpstrFile;           // in: the initial name; out: the choice
  DWORD nMaxFile;             // characters of lpstrFile
  LPWSTR lpstrFileTitle;      // out, optional: the name without its folder
  DWORD nMaxFileTitle;
  LPCWSTR lpstrInitialDir;    // null: the process's current folder
  LPCWSTR lpstrTitle;         // null: "Open"
  DWORD Flags;
  WORD nFileOffset;           // out: where the (first) name starts in lpstrFile
  WORD nFileExtension;        // out: where its extension starts (0: none, or several names)
  LPCWSTR lpstrDefExt;        // added to a typed name that has no extension
  LPARAM lCustData;
  LPOFNHOOKPROC lpfnHook;
  LPCWSTR lpTemplateName;
  void* pvReserved;
  DWORD dwReserved;
  DWORD FlagsEx;
};
using OPENFILENAME = OPENFILENAMEW;
using LPOPENFILENAMEW = OPENFILENAMEW*;
using LPOPENFILENAME = OPENFILENAMEW*;

// OPENFILENAMEW::Flags.
#define OFN_READONLY 0x00000001
#define OFN_OVERWRITEPROMPT 0x00000002
#define OFN_HIDEREADONLY 0x00000004
#define OFN_NOCHANGEDIR 0x00000008
#define OFN_SHOWHELP 0x00000010
#define OFN_ENABLEHOOK 0x00000020
#define OFN_ENABLETEMPLATE 0x00000040
#define OFN_ENABLETEMPLATEHANDLE 0x00000080
#define OFN_NOVALIDATE 0x00000100
#define OFN_ALLOWMULTISELECT 0x00000200
#define OFN_EXTENSIONDIFFERENT 0x00000400
#define OFN_PATHMUSTEXIST 0x00000800
#define OFN_FILEMUSTEXIST 0x00001000
#define OFN_CREATEPROMPT 0x00002000
#define OFN_SHAREAWARE 0x00004000
#define OFN_NOREADONLYRETURN 0x00008000
#define OFN_NOTESTFILECREATE 0x00010000
#define OFN_EXPLORER 0x00080000
#define OFN_NODEREFERENCELINKS 0x00100000
#define OFN_LONGNAMES 0x00200000
#define OFN_ENABLESIZING 0x00800000
#define OFN_DONTADDTORECENT 0x02000000
#define OFN_FORCESHOWHIDDEN 0x10000000

struct CHOOSECOLORW {
  DWORD lStructSize;
  HWND hwndOwner;
  HWND hInstance;
  COLORREF rgbResult;       // in with CC_RGBINIT: the start; out: the colour chosen
  COLORREF* lpCustColors;   // 16 custom colours, kept by the caller across runs
  DWORD Flags;
  LPARAM lCustData;
  LPCCHOOKPROC lpfnHook;
  LPCWSTR lpTemplateName;
};
using CHOOSECOLOR = CHOOSECOLORW;
using LPCHOOSECOLORW = CHOOSECOLORW*;
using LPCHOOSECOLOR = CHOOSECOLORW*;

// CHOOSECOLORW::Flags. CC_ANYCOLOR and CC_SOLIDCOLOR change nothing on a
// 32-bit screen, where every colour is solid.
#define CC_RGBINIT 0x00000001
#define CC_FULLOPEN 0x00000002
#define CC_PREVENTFULLOPEN 0x00000004
#define CC_SHOWHELP 0x00000008
#define CC_ENABLEHOOK 0x00000010
#define CC_ENABLETEMPLATE 0x00000020
#define CC_ENABLETEMPLATEHANDLE 0x00000040
#define CC_SOLIDCOLOR 0x00000080
#define CC_ANYCOLOR 0x00000100

// CommDlgExtendedError.
#define CDERR_DIALOGFAILURE 0xFFFF
#define CDERR_GENERALCODES 0x0000
#define CDERR_STRUCTSIZE 0x0001
#define CDERR_INITIALIZATION 0x0002
#define CDERR_NOTEMPLATE 0x0003
#define CDERR_NOHINSTANCE 0x0004
#define CDERR_LOADSTRFAILURE 0x0005
#define CDERR_FINDRESFAILURE 0x0006
#define CDERR_LOADRESFAILURE 0x0007
#define CDERR_LOCKRESFAILURE 0x0008
#define CDERR_MEMALLOCFAILURE 0x0009
#define CDERR_MEMLOCKFAILURE 0x000A
#define CDERR_NOHOOK 0x000B
#define CDERR_REGISTERMSGFAIL 0x000C
#define FNERR_FILENAMECODES 0x3000
#define FNERR_SUBCLASSFAILURE 0x3001
#define FNERR_INVALIDFILENAME 0x3002
#define FNERR_BUFFERTOOSMALL 0x3003
#define CCERR_CHOOSECOLORCODES 0x5000

// The error of the last common dialog run on this thread; 0 when it ended
// with OK or Cancel.
QS_API DWORD CommDlgExtendedError();

QS_API BOOL GetOpenFileNameW(LPOPENFILENAMEW ofn);
// The same dialog for a name to save under ("Save As", "Save in", Save): the
// name need not exist; OFN_FILEMUSTEXIST and OFN_ALLOWMULTISELECT do not
// apply, and with OFN_OVERWRITEPROMPT an existing file is chosen only after
// the user agrees to replace it.
QS_API BOOL GetSaveFileNameW(LPOPENFILENAMEW ofn);
// --- Extension of this platform ---
// The same dialog choosing a folder ("Select Folder"): the list shows only
// folders, and Select Folder takes the one typed, else the one selected,
// else the one shown; lpstrFile receives its full path.
QS_API BOOL QsChooseFolderW(LPOPENFILENAMEW ofn);
QS_API BOOL ChooseColorW(LPCHOOSECOLORW cc);
