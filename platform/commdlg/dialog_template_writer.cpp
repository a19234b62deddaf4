#include "platform/commdlg/dialog_template_writer.h"

#include <cstring>

namespace qs::commdlg {

DialogTemplateWriter::DialogTemplateWriter(DWORD style, LPCWSTR title, short cx, short cy) {
  Word(1);       // version
  Word(0xFFFF);  // the extended form
  Dword(0);      // help id
  Dword(0);      // extended style
  Dword(style | kDsSetFont);
  m_countAt = m_bytes;
  Word(0);  // items, counted as they come
  Word(0);  // x, y: the dialog is centred on its owner when shown
  Word(0);
  Word(static_cast<WORD>(cx));
  Word(static_cast<WORD>(cy));
  Word(0);  // no menu
  Word(0);  // the dialog class
  Text(title);
  Word(8);    // point size
  Word(400);  // weight
  Word(0);    // italic, charset
  Text(u"MS Shell Dlg");
}

void DialogTemplateWriter::Add(LPCWSTR className, LPCWSTR text, int id, DWORD style, short x, short y, short cx,
                               short cy, DWORD exStyle) {
  AlignDword();
  Dword(0);  // help id
  Dword(exStyle);
  Dword(style);
  Word(static_cast<WORD>(x));
  Word(static_cast<WORD>(y));
  Word(static_cast<WORD>(cx));
  Word(static_cast<WORD>(cy));
  Dword(static_cast<DWORD>(id));
  Text(className);
  Text(text != nullptr ? text : u"");
  Word(0);  // no creation data
  ++m_count;
  auto* bytes = reinterpret_cast<BYTE*>(m_words.data());
  bytes[m_countAt] = static_cast<BYTE>(m_count & 0xFF);
  bytes[m_countAt + 1] = static_cast<BYTE>(m_count >> 8);
}

void DialogTemplateWriter::Word(WORD w) {
  if (m_bytes + 2 > m_words.size() * 4) m_words.push_back(0);
  auto* bytes = reinterpret_cast<BYTE*>(m_words.data());
  bytes[m_bytes] = static_cast<BYTE>(w & 0xFF);
  bytes[m_bytes + 1] = static_cast<BYTE>(w >> 8);
  m_bytes += 2;
}

void DialogTemplateWriter::Dword(DWORD d) {
  Word(static_cast<WORD>(d & 0xFFFF));
  Word(static_cast<WORD>(d >> 16));
}

void DialogTemplateWriter::Text(LPCWSTR text) {
  for (LPCWSTR p = text; *p != 0; ++p) Word(static_cast<WORD>(*p));
  Word(0);
}

void DialogTemplateWriter::AlignDword() {
  while (m_bytes % 4 != 0) Word(0);
}

}  // namespace qs::commdlg
