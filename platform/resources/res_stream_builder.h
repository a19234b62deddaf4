// Test helper: builds .res streams by hand, entry by entry, in the layout the
// resource compiler writes (the empty marker entry first, every header and
// every data block DWORD-aligned).
#pragma once

#include <platform/core/types.h>

#include <cstring>
#include <string>
#include <variant>
#include <vector>

namespace qs_test {

using ResName = std::variant<WORD, std::u16string>;

class ResStreamBuilder {
 public:
  ResStreamBuilder() { Add(WORD{0}, WORD{0}, {}, 0); }

  ResStreamBuilder& Add(const ResName& type, const ResName& name, const std::vector<BYTE>& data,
                        WORD language = 0x0409) {
    std::vector<BYTE> header;
    PutDword(header, static_cast<DWORD>(data.size()));
    PutDword(header, 0);  // header size, patched below
    PutName(header, type);
    PutName(header, name);
    while (header.size() % 4) header.push_back(0);
    PutDword(header, 0);       // data version
    PutWord(header, 0x1030);   // memory flags
    PutWord(header, language);
    PutDword(header, 0);       // version
    PutDword(header, 0);       // characteristics
    const DWORD headerSize = static_cast<DWORD>(header.size());
    std::memcpy(&header[4], &headerSize, 4);
    m_bytes.insert(m_bytes.end(), header.begin(), header.end());
    m_bytes.insert(m_bytes.end(), data.begin(), data.end());
    while (m_bytes.size() % 4) m_bytes.push_back(0);
    return *this;
  }

  const std::vector<BYTE>& Bytes() const { return m_bytes; }

  static void PutWord(std::vector<BYTE>& out, WORD v) {
    out.push_back(static_cast<BYTE>(v));
    out.push_back(static_cast<BYTE>(v >> 8));
  }
  static void PutDword(std::vector<BYTE>& out, DWORD v) {
    PutWord(out, static_cast<WORD>(v));
    PutWord(out, static_cast<WORD>(v >> 16));
  }

 private:
  static void PutName(std::vector<BYTE>& out, const ResName& name) {
    if (const WORD* number = std::get_if<WORD>(&name)) {
      PutWord(out, 0xFFFF);
      PutWord(out, *number);
      return;
    }
    for (char16_t unit : std::get<std::u16string>(name)) PutWord(out, unit);
    PutWord(out, 0);
  }

  std::vector<BYTE> m_bytes;
};

}  // namespace qs_test
