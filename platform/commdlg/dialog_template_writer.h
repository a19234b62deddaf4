// Extended dialog templates (DLGTEMPLATEEX) written in code, for the common
// dialogs: they are laid out here in dialog units and created by the dialog
// manager like any template from a resource, so they get the dialog font,
// its base units and the dialog keys. Controls are named by class name.
//
//   DialogTemplateWriter t(WS_POPUP | WS_CAPTION | WS_SYSMENU | kDsModalFrame, u"Open", 280, 164);
//   t.Add(u"Button", u"&Open", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 222, 126, 50, 14);
//   CreateDialogIndirectParamW(..., t.Template(), ...);
#pragma once

#include <platform/core/types.h>

#include <cstdint>
#include <vector>

namespace qs::commdlg {

// Dialog styles the common dialogs use (their numeric values).
constexpr DWORD kDsSetFont = 0x0040;
constexpr DWORD kDsModalFrame = 0x0080;
constexpr DWORD kDsFixedSys = 0x0008;
constexpr DWORD kDs3dLook = 0x0004;

class DialogTemplateWriter {
 public:
  // DS_SETFONT is added: the dialog's font is 8-point "MS Shell Dlg".
  DialogTemplateWriter(DWORD style, LPCWSTR title, short cx, short cy);
  void Add(LPCWSTR className, LPCWSTR text, int id, DWORD style, short x, short y, short cx, short cy,
           DWORD exStyle = 0);
  // Aligned for the dialog manager; valid until the next Add.
  const void* Template() const { return m_words.data(); }
  size_t Size() const { return m_bytes; }

 private:
  void Word(WORD w);
  void Dword(DWORD d);
  void Text(LPCWSTR text);
  void AlignDword();
  std::vector<std::uint32_t> m_words;  // the bytes, in DWORD-aligned storage
  size_t m_bytes = 0;
  size_t m_countAt = 0;
  WORD m_count = 0;
};

}  // namespace qs::commdlg
