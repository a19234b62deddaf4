// CMapStringToString: a hash map of CStrings that iterates in the order in
// which keys were first inserted. Slots are kept in that order; a removed
// slot is left empty, and empty slots are squeezed out only when a new key is
// added, so that removing keys while iterating is safe.
#include <platform/archive.h>
#include <platform/collections.h>
#include <platform/exceptions.h>

#include <algorithm>
#include <new>
#include <utility>

namespace {

// A position is the slot index plus one, so slot 0 is not mistaken for null, the end mark.
POSITION ToPosition(size_t index) { return reinterpret_cast<POSITION>(static_cast<std::uintptr_t>(index + 1)); }
size_t FromPosition(POSITION position) { return static_cast<size_t>(reinterpret_cast<std::uintptr_t>(position) - 1); }

// A null key counts as the empty string.
std::u16string Key(LPCWSTR key) { return key == nullptr ? std::u16string() : std::u16string(key); }

}  // namespace

CMapStringToString::CMapStringToString(INT_PTR blockSize) : m_blockSize(blockSize) {
  if (blockSize <= 0) AfxThrowInvalidArgException();
}

CMapStringToString::CMapStringToString(const CMapStringToString& other) : CObject(other), m_blockSize(other.m_blockSize) {
  *this = other;
}

// Builds the copy aside and swaps it in, so running out of memory leaves this map unchanged. Empty
// slots are dropped: slots A, empty, C become A, C, and C's index goes from 2 to 1.
CMapStringToString& CMapStringToString::operator=(const CMapStringToString& other) {
  if (this == &other) return *this;
  try {
    std::vector<std::unique_ptr<Slot>> slots;
    std::unordered_map<std::u16string, size_t> index;
    slots.reserve(other.m_count);
    for (const auto& slot : other.m_slots) {
      if (!slot) continue;
      index.emplace(slot->key.Str(), slots.size());
      slots.push_back(std::make_unique<Slot>(*slot));
    }
    m_slots.swap(slots);
    m_index.swap(index);
    m_count = other.m_count;
    m_blockSize = other.m_blockSize;
  } catch (const std::bad_alloc&) {
    AfxThrowMemoryException();
  }
  return *this;
}

CMapStringToString::~CMapStringToString() = default;

BOOL CMapStringToString::Lookup(LPCWSTR key, CString& value) const {
  const auto it = m_index.find(Key(key));
  if (it == m_index.end()) return FALSE;
  value = m_slots[it->second]->value;
  return TRUE;
}

// Moves live slots down over the empty ones, keeping their order and pointing the index at the new
// places. Positions handed out earlier may no longer fit afterwards.
void CMapStringToString::Compact() {
  size_t kept = 0;
  for (auto& slot : m_slots) {
    if (!slot) continue;
    m_index[slot->key.Str()] = kept;
    m_slots[kept++] = std::move(slot);
  }
  m_slots.resize(kept);
}

// Returns the value for the key, adding an empty one when the key is new. Each slot is its own
// allocation, so the reference survives growth and compaction, until the key is removed or the
// map's contents are replaced.
CString& CMapStringToString::operator[](LPCWSTR key) {
  std::u16string k = Key(key);
  const auto it = m_index.find(k);
  if (it != m_index.end()) return m_slots[it->second]->value;
  try {
    // Compacts once the empty slots exceed the live ones by more than the block size: with 5 live
    // and a block size of 10, that is at 21 slots, since 16 > 15.
    if (m_slots.size() - m_count > m_count + static_cast<size_t>(m_blockSize)) Compact();
    auto slot = std::make_unique<Slot>();
    slot->key = CString(std::u16string_view(k));
    // Room is made first so that push_back cannot fail once the index has the key.
    m_slots.reserve(m_slots.size() + 1);
    m_index.emplace(std::move(k), m_slots.size());
    m_slots.push_back(std::move(slot));
  } catch (const std::bad_alloc&) {
    AfxThrowMemoryException();
  }
  ++m_count;
  return m_slots.back()->value;
}

void CMapStringToString::SetAt(LPCWSTR key, LPCWSTR value) {
  CString copy(value);  // value may be the text of the slot being replaced
  (*this)[key] = std::move(copy);
}

BOOL CMapStringToString::RemoveKey(LPCWSTR key) {
  const auto it = m_index.find(Key(key));
  if (it == m_index.end()) return FALSE;
  // Emptied rather than erased, so the indexes and positions of later slots still hold.
  m_slots[it->second].reset();
  m_index.erase(it);
  --m_count;
  return TRUE;
}

void CMapStringToString::RemoveAll() {
  m_slots.clear();
  m_index.clear();
  m_count = 0;
}

// Finds the first live slot at or after index, not strictly after it.
POSITION CMapStringToString::PositionAfter(size_t index) const {
  for (; index < m_slots.size(); ++index)
    if (m_slots[index]) return ToPosition(index);
  return nullptr;
}

POSITION CMapStringToString::GetStartPosition() const { return m_count == 0 ? nullptr : PositionAfter(0); }

void CMapStringToString::GetNextAssoc(POSITION& position, CString& key, CString& value) const {
  // A null position wraps to the largest size_t here; the check below rejects it, and also a
  // position whose slot has been removed.
  const size_t index = FromPosition(position);
  if (position == nullptr || index >= m_slots.size() || !m_slots[index]) AfxThrowInvalidArgException();
  const Slot& slot = *m_slots[index];
  key = slot.key;
  value = slot.value;
  position = PositionAfter(index + 1);
}

void CMapStringToString::Serialize(CArchive& archive) {
  if (archive.IsStoring()) {
    archive.WriteCount(static_cast<DWORD_PTR>(m_count));
    for (const auto& slot : m_slots) {
      if (!slot) continue;
      archive << slot->key;
      archive << slot->value;
    }
    return;
  }
  const DWORD_PTR count = archive.ReadCount();
  // Each pair takes at least two bytes (two empty strings).
  if (count > archive.BytesLeft() / 2) AfxThrowArchiveException(CArchiveException::endOfFile);
  // All pairs are read before any is set, so a cut stream changes nothing.
  std::vector<std::pair<CString, CString>> pairs;
  try {
    // The count comes from the stream, so at most 1024 pairs are reserved up front; the vector
    // grows as pairs arrive.
    pairs.reserve(static_cast<size_t>(std::min<DWORD_PTR>(count, 1024)));
  } catch (const std::bad_alloc&) {
    AfxThrowMemoryException();
  }
  for (DWORD_PTR i = 0; i < count; ++i) {
    std::pair<CString, CString> pair;
    archive >> pair.first;
    archive >> pair.second;
    try {
      pairs.push_back(std::move(pair));
    } catch (const std::bad_alloc&) {
      AfxThrowMemoryException();
    }
  }
  // Loaded pairs are merged into what the map already holds: other keys stay, and a repeated key
  // keeps its first place and takes the last value.
  for (auto& pair : pairs) (*this)[pair.first] = std::move(pair.second);
}
