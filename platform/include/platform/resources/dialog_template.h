// Readers of the binary forms dialogs are built from: the extended dialog
// template (DLGTEMPLATEEX, as the resource compiler writes a DIALOGEX) and
// the dialog initialisation data (DLGINIT, resource type 240) that fills
// lists when a dialog starts. Both take untrusted bytes: anything truncated or
// malformed gives false, never a read outside the bytes.
#pragma once

#include <platform/core/cstring.h>

#include <vector>

// The predefined control classes, which a template names by atom.
enum : WORD {
  QS_DLG_CLASS_BUTTON = 0x0080,
  QS_DLG_CLASS_EDIT = 0x0081,
  QS_DLG_CLASS_STATIC = 0x0082,
  QS_DLG_CLASS_LISTBOX = 0x0083,
  QS_DLG_CLASS_SCROLLBAR = 0x0084,
  QS_DLG_CLASS_COMBOBOX = 0x0085,
};

// A menu, class or title field: absent, a 16-bit number, or a text.
struct DialogNameOrId {
  bool isNumber = false;
  WORD number = 0;
  CString text;  // empty when absent or a number

  bool Is(WORD id) const { return isNumber && number == id; }
};

// Class names are matched ignoring case, as the system does: the resource
// compiler here stores them upper-cased ("MSCTLS_UPDOWN32").
struct DialogItemTemplate {
  DWORD helpId = 0;
  DWORD exStyle = 0;
  DWORD style = 0;
  short x = 0, y = 0, cx = 0, cy = 0;  // dialog units
  int id = 0;                          // -1 for the unnamed statics
  DialogNameOrId windowClass;          // an atom above, or a class name
  DialogNameOrId title;                // text, or a resource number (icons, bitmaps)
  std::vector<BYTE> creationData;
};

struct DialogTemplate {
  DWORD helpId = 0;
  DWORD exStyle = 0;
  DWORD style = 0;
  short x = 0, y = 0, cx = 0, cy = 0;  // dialog units
  DialogNameOrId menu;
  DialogNameOrId windowClass;
  CString title;
  // Present when the style has DS_SETFONT.
  bool hasFont = false;
  WORD pointSize = 0;
  WORD weight = 0;
  BYTE italic = 0;
  BYTE charset = 0;
  CString faceName;
  std::vector<DialogItemTemplate> items;  // in template order: z-order and tab order
};

// Reads a DLGTEMPLATEEX. False for the older DLGTEMPLATE form and for any
// damaged template; out is then left empty.
QS_API bool QsParseDialogTemplate(const BYTE* data, size_t size, DialogTemplate& out);

// The messages DLGINIT data names, by their original 16-bit numbers; the
// dialog code sends today's LB_ADDSTRING and CB_ADDSTRING for them.
#define QS_DLGINIT_LB_ADDSTRING 0x0401
#define QS_DLGINIT_CB_ADDSTRING 0x0403

struct DlgInitEntry {
  WORD controlId = 0;
  WORD message = 0;
  std::vector<BYTE> data;  // as stored, the terminating zero included
  CString text;            // data up to its first zero, read as Windows-1252
};

// Reads DLGINIT data: entries of control id, message, 32-bit byte count and
// the bytes, ended by a zero control id. False when the end marker is missing
// or an entry runs past the data; entries is then left empty.
QS_API bool QsParseDlgInit(const BYTE* data, size_t size, std::vector<DlgInitEntry>& entries);
