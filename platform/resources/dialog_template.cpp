#include <platform/resources/dialog_template.h>

#include "core/codepage.h"

namespace {

// DS_SETFONT: the template carries the dialog's font.
constexpr DWORD kSetFontStyle = 0x0040;

// Reads little-endian fields from the template; every read is bounds-checked
// and the first failure sticks.
class TemplateReader {
 public:
  TemplateReader(const BYTE* data, size_t size) : m_data(data), m_size(size) {}
  bool Ok() const { return m_ok; }
  size_t Left() const { return m_ok ? m_size - m_pos : 0; }

  WORD Word() {
    if (!Need(2)) return 0;
    WORD v = static_cast<WORD>(m_data[m_pos] | (m_data[m_pos + 1] << 8));
    m_pos += 2;
    return v;
  }
  DWORD Dword() {
    if (!Need(4)) return 0;
    DWORD lo = Word();
    return lo | (static_cast<DWORD>(Word()) << 16);
  }
  short Short() { return static_cast<short>(Word()); }
  BYTE Byte() {
    if (!Need(1)) return 0;
    return m_data[m_pos++];
  }
  // Zero-terminated UTF-16; the terminator must lie inside the data.
  CString Text() { return TextStartingWith(Word()); }
  // A field that is absent (0), a number (0xFFFF then the number) or a text.
  DialogNameOrId NameOrId() {
    DialogNameOrId field;
    WORD first = Word();
    if (first == 0xFFFF) {
      field.isNumber = true;
      field.number = Word();
    } else if (first != 0) {
      field.text = TextStartingWith(first);
    }
    return field;
  }
  void Bytes(std::vector<BYTE>& out, size_t count) {
    if (!Need(count)) return;
    out.assign(m_data + m_pos, m_data + m_pos + count);
    m_pos += count;
  }
  // Items start on DWORD boundaries counted from the template's start.
  void AlignDword() {
    size_t aligned = (m_pos + 3) & ~static_cast<size_t>(3);
    if (aligned > m_size) m_ok = false;
    else m_pos = aligned;
  }

 private:
  bool Need(size_t n) {
    if (m_ok && m_size - m_pos >= n) return true;
    m_ok = false;
    return false;
  }
  CString TextStartingWith(WORD first) {
    std::u16string text;
    for (WORD unit = first; m_ok && unit != 0; unit = Word()) text.push_back(static_cast<char16_t>(unit));
    return m_ok ? CString(std::u16string_view(text)) : CString();
  }

  const BYTE* m_data;
  size_t m_size;
  size_t m_pos = 0;
  bool m_ok = true;
};

// The fixed part of one item before its class: help id, extended style,
// style, position, size and id.
constexpr size_t kItemFixedSize = 24;

}  // namespace

bool QsParseDialogTemplate(const BYTE* data, size_t size, DialogTemplate& out) {
  out = DialogTemplate();
  if (data == nullptr) return false;
  TemplateReader r(data, size);
  const WORD version = r.Word();
  const WORD signature = r.Word();
  if (!r.Ok() || version != 1 || signature != 0xFFFF) return false;

  DialogTemplate t;
  t.helpId = r.Dword();
  t.exStyle = r.Dword();
  t.style = r.Dword();
  const WORD count = r.Word();
  t.x = r.Short();
  t.y = r.Short();
  t.cx = r.Short();
  t.cy = r.Short();
  t.menu = r.NameOrId();
  t.windowClass = r.NameOrId();
  t.title = r.Text();
  if (t.style & kSetFontStyle) {
    t.hasFont = true;
    t.pointSize = r.Word();
    t.weight = r.Word();
    t.italic = r.Byte();
    t.charset = r.Byte();
    t.faceName = r.Text();
  }
  if (!r.Ok()) return false;

  for (WORD i = 0; i < count; ++i) {
    r.AlignDword();
    if (r.Left() < kItemFixedSize) return false;
    DialogItemTemplate item;
    item.helpId = r.Dword();
    item.exStyle = r.Dword();
    item.style = r.Dword();
    item.x = r.Short();
    item.y = r.Short();
    item.cx = r.Short();
    item.cy = r.Short();
    item.id = static_cast<int>(static_cast<std::int32_t>(r.Dword()));
    item.windowClass = r.NameOrId();
    item.title = r.NameOrId();
    const WORD extra = r.Word();
    r.Bytes(item.creationData, extra);
    if (!r.Ok()) return false;
    t.items.push_back(std::move(item));
  }
  out = std::move(t);
  return true;
}

bool QsParseDlgInit(const BYTE* data, size_t size, std::vector<DlgInitEntry>& entries) {
  entries.clear();
  if (data == nullptr) return false;
  TemplateReader r(data, size);
  std::vector<DlgInitEntry> found;
  for (;;) {
    DlgInitEntry entry;
    entry.controlId = r.Word();
    if (!r.Ok()) return false;  // no end marker
    if (entry.controlId == 0) break;
    entry.message = r.Word();
    const DWORD length = r.Dword();
    if (!r.Ok() || length > r.Left()) return false;
    r.Bytes(entry.data, length);
    std::u16string text;
    for (BYTE b : entry.data) {
      if (b == 0) break;
      text.push_back(static_cast<char16_t>(qs::Windows1252ToUnit(b)));
    }
    entry.text = CString(std::u16string_view(text));
    found.push_back(std::move(entry));
  }
  entries = std::move(found);
  return true;
}
