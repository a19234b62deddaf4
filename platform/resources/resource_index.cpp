#include "platform/resources/resource_index.h"

#include <platform/core/crt.h>

#include "platform/resources/little_endian_reader.h"

#include <cstring>
#include <functional>

namespace qs {

namespace {

// The fixed tail of every header: data version, memory flags, language,
// version and characteristics.
constexpr size_t kHeaderTail = 16;
// Data size, header size, and the shortest type and name (two numbers).
constexpr size_t kHeaderHead = 8;
constexpr size_t kSmallestHeader = kHeaderHead + 8 + kHeaderTail;

// A type or name: 0xFFFF and a number, else zero-terminated UTF-16.
void ReadKey(LittleEndianReader& r, ResourceKey& key) { r.NameOrNumber(key.isNumber, key.number, key.text); }

bool ParseEntry(const BYTE* bytes, size_t size, size_t start, HRSRC__& entry, size_t& next) {
  LittleEndianReader head(bytes, start, size);
  const DWORD dataSize = head.Dword();
  const DWORD headerSize = head.Dword();
  if (!head.Ok()) return false;
  if (headerSize < kSmallestHeader || headerSize > size - start) return false;
  const size_t headerEnd = start + headerSize;
  if (dataSize > size - headerEnd) return false;

  // Type and name must leave room for the fixed tail inside the header.
  LittleEndianReader names(bytes, start + kHeaderHead, headerEnd - kHeaderTail);
  ReadKey(names, entry.type);
  ReadKey(names, entry.name);
  names.AlignDword();
  if (!names.Ok()) return false;

  // Data version, then the flags and language, then version and characteristics.
  LittleEndianReader tail(bytes, names.Pos(), headerEnd);
  tail.Dword();
  entry.memoryFlags = tail.Word();
  entry.language = tail.Word();
  tail.Dword();
  tail.Dword();
  if (!tail.Ok()) return false;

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
