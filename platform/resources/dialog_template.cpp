#include <platform/resources/dialog_template.h>

#include "platform/core/codepage.h"
#include "platform/resources/little_endian_reader.h"

namespace {

// DS_SETFONT: the template carries the dialog's font.
constexpr DWORD kSetFontStyle = 0x0040;

using Reader = qs::LittleEndianReader;

// Zero-terminated UTF-16; the terminator must lie inside the data.
CString Text(Reader& r) { return CString(std::u16string_view(r.TextStartingWith(r.Word()))); }

// A field that is absent (0), a number (0xFFFF then the number) or a text.
DialogNameOrId NameOrId(Reader& r) {
  DialogNameOrId field;
  std::u16string text;
  r.NameOrNumber(field.isNumber, field.number, text);
  field.text = CString(std::u16string_view(text));
  return field;
}

// The fixed part of one item before its class: help id, extended style,
// style, position, size and id.
constexpr size_t kItemFixedSize = 24;

}  // namespace

bool QsParseDialogTemplate(const BYTE* data, size_t size, DialogTemplate& out) {
  out = DialogTemplate();
  if (data == nullptr) return false;
  Reader r(data, 0, size);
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
  t.menu = NameOrId(r);
  t.windowClass = NameOrId(r);
  t.title = Text(r);
  // The font fields exist only when this style bit is set; reading them otherwise would consume
  // the start of the first item.
  if (t.style & kSetFontStyle) {
    t.hasFont = true;
    t.pointSize = r.Word();
    t.weight = r.Word();
    t.italic = r.Byte();
    t.charset = r.Byte();
    t.faceName = Text(r);
  }
  if (!r.Ok()) return false;

  for (WORD i = 0; i < count; ++i) {
    // Padding comes before an item, so the last one needs none after it. The size check stops a
    // count larger than the data early.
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
    item.windowClass = NameOrId(r);
    item.title = NameOrId(r);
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
  Reader r(data, 0, size);
  std::vector<DlgInitEntry> found;
  for (;;) {
    DlgInitEntry entry;
    entry.controlId = r.Word();
    if (!r.Ok()) return false;  // no end marker
    if (entry.controlId == 0) break;
    entry.message = r.Word();
    const DWORD length = r.Dword();
    // The length is checked before copying: a claimed 255 bytes with 7 left fails here.
    if (!r.Ok() || length > r.Left()) return false;
    r.Bytes(entry.data, length);
    std::u16string text;
    // The text ends at the first zero byte, while data keeps every byte, the zero included.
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
