// Reads little-endian fields of resource data (the .res stream, dialog
// templates, DLGINIT) from a bounded range. The bytes are untrusted: every
// read is checked against the range and the first failure sticks, so a
// caller reads a whole record and asks Ok() once.
#pragma once

#include <platform/core/types.h>

#include <string>
#include <vector>

namespace qs {

class LittleEndianReader {
 public:
  // Reads base[begin, end); positions and alignment count from base.
  LittleEndianReader(const BYTE* base, size_t begin, size_t end) : m_base(base), m_pos(begin), m_end(end) {}

  bool Ok() const { return m_ok; }
  size_t Pos() const { return m_pos; }
  size_t Left() const { return m_ok ? m_end - m_pos : 0; }

  BYTE Byte() {
    if (!Need(1)) return 0;
    return m_base[m_pos++];
  }
  WORD Word() {
    if (!Need(2)) return 0;
    const WORD v = static_cast<WORD>(m_base[m_pos] | (m_base[m_pos + 1] << 8));
    m_pos += 2;
    return v;
  }
  DWORD Dword() {
    if (!Need(4)) return 0;
    const DWORD lo = Word();
    return lo | (static_cast<DWORD>(Word()) << 16);
  }
  short Short() { return static_cast<short>(Word()); }
  void Bytes(std::vector<BYTE>& out, size_t count) {
    if (!Need(count)) return;
    out.assign(m_base + m_pos, m_base + m_pos + count);
    m_pos += count;
  }
  // Zero-terminated UTF-16 whose first unit is already read; the terminator
  // must lie inside the range.
  std::u16string TextStartingWith(WORD first) {
    std::u16string text;
    for (WORD unit = first; m_ok && unit != 0; unit = Word()) text.push_back(static_cast<char16_t>(unit));
    if (!m_ok) text.clear();
    return text;
  }
  // A name field: 0xFFFF then a number, else zero-terminated UTF-16 (a lone
  // 0 is the empty text, which templates read as an absent field).
  void NameOrNumber(bool& isNumber, WORD& number, std::u16string& text) {
    const WORD first = Word();
    isNumber = first == 0xFFFF;
    number = isNumber ? Word() : 0;
    text = isNumber ? std::u16string() : TextStartingWith(first);
  }
  // Moves to the next DWORD boundary.
  void AlignDword() {
    const size_t aligned = (m_pos + 3) & ~static_cast<size_t>(3);
    if (aligned > m_end) m_ok = false;
    else m_pos = aligned;
  }

 private:
  bool Need(size_t n) {
    if (m_ok && m_end - m_pos >= n) return true;
    m_ok = false;
    return false;
  }

  const BYTE* m_base;
  size_t m_pos;
  size_t m_end;
  bool m_ok = true;
};

}  // namespace qs
