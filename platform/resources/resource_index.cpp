#include "resource_index.h"

#include <platform/core/crt.h>

#include <cstring>
#include <functional>

namespace qs {

namespace {

// Reads little-endian values from a bounded range; every read is checked.
class Reader {
 public:
  Reader(const BYTE* base, size_t begin, size_t end) : m_base(base), m_pos(begin), m_end(end) {}
  size_t Pos() const { return m_pos; }
  bool Word(WORD& v) {
    if (m_end - m_pos < 2) return false;
    v = static_cast<WORD>(m_base[m_pos] | (m_base[m_pos + 1] << 8));
    m_pos += 2;
    return true;
  }
  bool Dword(DWORD& v) {
    WORD lo = 0, hi = 0;
    if (m_end - m_pos < 4) return false;
    Word(lo);
    Word(hi);
    v = static_cast<DWORD>(lo) | (static_cast<DWORD>(hi) << 16);
    return true;
  }
  // A type or name: 0xFFFF and a number, else zero-terminated UTF-16.
  bool Key(ResourceKey& key) {
    WORD first;
    if (!Word(first)) return false;
    if (first == 0xFFFF) {
      key.isNumber = true;
      key.text.clear();
      return Word(key.number);
    }
    key.isNumber = false;
    key.number = 0;
    key.text.clear();
    for (WORD unit = first; unit != 0;) {
      key.text.push_back(static_cast<char16_t>(unit));
      if (!Word(unit)) return false;
    }
    return true;
  }
  bool AlignDword() {
    size_t aligned = (m_pos + 3) & ~static_cast<size_t>(3);
    if (aligned > m_end) return false;
    m_pos = aligned;
    return true;
  }

 private:
  const BYTE* m_base;
  size_t m_pos;
  size_t m_end;
};

// The fixed tail of every header: data version, memory flags, language,
// version and characteristics.
constexpr size_t kHeaderTail = 16;
// Data size, header size, and the shortest type and name (two numbers).
constexpr size_t kHeaderHead = 8;
constexpr size_t kSmallestHeader = kHeaderHead + 8 + kHeaderTail;

bool ParseEntry(const BYTE* bytes, size_t size, size_t start, HRSRC__& entry, size_t& next) {
  Reader head(bytes, start, size);
  DWORD dataSize, headerSize;
  if (!head.Dword(dataSize) || !head.Dword(headerSize)) return false;
  if (headerSize < kSmallestHeader || headerSize > size - start) return false;
  const size_t headerEnd = start + headerSize;
  if (dataSize > size - headerEnd) return false;

  // Type and name must leave room for the fixed tail inside the header.
  Reader names(bytes, start + kHeaderHead, headerEnd - kHeaderTail);
  if (!names.Key(entry.type) || !names.Key(entry.name) || !names.AlignDword()) return false;

  Reader tail(bytes, names.Pos(), headerEnd);
  DWORD dataVersion, version, characteristics;
  if (!tail.Dword(dataVersion) || !tail.Word(entry.memoryFlags) || !tail.Word(entry.language) ||
      !tail.Dword(version) || !tail.Dword(characteristics))
    return false;

  entry.data = bytes + headerEnd;
  entry.size = dataSize;
  next = (headerEnd + dataSize + 3) & ~static_cast<size_t>(3);
  return true;
}

bool SameTextIgnoringCase(const std::u16string& a, const std::u16string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (QsToUpper(a[i]) != QsToUpper(b[i])) return false;
  return true;
}

}  // namespace

ResourceKey ResourceKey::From(LPCWSTR nameOrId) {
  ResourceKey key;
  if (IS_INTRESOURCE(nameOrId)) {
    key.number = static_cast<WORD>(reinterpret_cast<UINT_PTR>(nameOrId));
    return key;
  }
  key.isNumber = false;
  key.text = nameOrId;
  // "#123" names the number 123, as the system's lookups read it.
  if (key.text.size() > 1 && key.text.size() <= 6 && key.text[0] == u'#') {
    DWORD value = 0;
    bool digits = true;
    for (size_t i = 1; i < key.text.size() && digits; ++i) {
      digits = key.text[i] >= u'0' && key.text[i] <= u'9';
      value = value * 10 + static_cast<DWORD>(key.text[i] - u'0');
    }
    if (digits && value <= 0xFFFF) {
      key.isNumber = true;
      key.number = static_cast<WORD>(value);
      key.text.clear();
    }
  }
  return key;
}

bool ResourceKey::Matches(const ResourceKey& other) const {
  if (isNumber != other.isNumber) return false;
  return isNumber ? number == other.number : SameTextIgnoringCase(text, other.text);
}

bool ResourceIndex::Parse(const BYTE* bytes, size_t size) {
  m_entries.clear();
  if (bytes == nullptr) return size == 0;
  std::vector<HRSRC__> entries;
  size_t pos = 0;
  while (pos < size) {
    HRSRC__ entry;
    size_t next = 0;
    if (!ParseEntry(bytes, size, pos, entry, next)) return false;
    // The format marker: an entry of type 0 with no data.
    if (!(entry.type.isNumber && entry.type.number == 0)) entries.push_back(std::move(entry));
    pos = next;
  }
  m_entries = std::move(entries);
  return true;
}

const HRSRC__* ResourceIndex::Find(const ResourceKey& type, const ResourceKey& name) const {
  for (const HRSRC__& e : m_entries)
    if (e.type.Matches(type) && e.name.Matches(name)) return &e;
  return nullptr;
}

bool ResourceIndex::HasType(const ResourceKey& type) const {
  for (const HRSRC__& e : m_entries)
    if (e.type.Matches(type)) return true;
  return false;
}

bool ResourceIndex::Owns(HRSRC handle) const {
  if (m_entries.empty()) return false;
  std::less<const HRSRC__*> before;
  const HRSRC__* first = m_entries.data();
  const HRSRC__* last = first + m_entries.size();
  if (before(handle, first) || !before(handle, last)) return false;
  const auto offset = reinterpret_cast<UINT_PTR>(handle) - reinterpret_cast<UINT_PTR>(first);
  return offset % sizeof(HRSRC__) == 0;
}

}  // namespace qs
