// CMapStringToString: pairs in nodes taken from the map's blocks (see
// node_blocks.h), linked in the order their keys were first inserted. A small
// map finds a key by walking that order; past kLinearLimit pairs a hash table
// of chains takes over, doubling as the map grows. Removing a pair unlinks
// its node and puts it on the free list; the last one gone, the blocks and
// the table go back to the heap. The first block starts with the map's
// State; the others are chained from it.
#include <platform/core/archive.h>
#include <platform/core/collections.h>
#include <platform/core/exceptions.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include "platform/core/node_blocks.h"

struct CMapStringToString::CAssoc {
  // Each member is written once, the value left empty.
  CAssoc(const WCHAR* text, size_t length, CAssoc* before) : key(text, static_cast<int>(length)), prev(before) {}
  CAssoc(CString&& taken, CAssoc* before) : key(std::move(taken)), prev(before) {}

  CString key;
  CString value;
  CAssoc* prev;  // insertion order
  CAssoc* next = nullptr;
  CAssoc* nextInChain = nullptr;  // hash table chain, or the free list
};

// The chains' heads follow the size in the same block.
struct CMapStringToString::CHashTable {
  size_t size;  // a power of two
  CAssoc** Chains() { return reinterpret_cast<CAssoc**>(this + 1); }
  CAssoc*& ChainOf(unsigned hash) { return Chains()[hash & (size - 1)]; }
};

struct CMapStringToString::State {
  QsNodeBlock* blocks;  // the blocks after the first
  CAssoc* head;         // insertion order
  CAssoc* tail;
  CAssoc* free;
  CHashTable* table;  // null while the map is small
};

namespace {

constexpr unsigned kLinearLimit = 8;

unsigned HashOf(const WCHAR* key, size_t length) {
  unsigned hash = 2166136261u;  // FNV-1a over the units
  for (size_t i = 0; i < length; ++i) hash = (hash ^ key[i]) * 16777619u;
  return hash;
}

// Keys are mostly short: compared here unit by unit rather than in a call.
bool SameKey(const CString& key, const WCHAR* text, size_t length) {
  if (static_cast<size_t>(key.GetLength()) != length) return false;
  const WCHAR* units = key.GetString();
  for (size_t i = 0; i < length; ++i) {
    if (units[i] != text[i]) return false;
  }
  return true;
}

size_t LengthOf(LPCWSTR key) { return static_cast<size_t>(QsWideLength(key)); }
LPCWSTR TextOf(LPCWSTR key) { return key == nullptr ? u"" : key; }

// The table size for `count` pairs: a power of two, at least 16.
unsigned TableSizeFor(unsigned count) {
  unsigned size = 16;
  while (size < count && size < 0x40000000u) size *= 2;
  return size;
}

}  // namespace

CMapStringToString::CMapStringToString(const CMapStringToString& other) : CObject(other), m_nBlockSize(other.m_nBlockSize) {
  *this = other;
}

CMapStringToString& CMapStringToString::operator=(const CMapStringToString& other) {
  if (this == &other) return *this;
  // Built aside, so that running out of memory leaves this map as it was.
  CMapStringToString copy(static_cast<INT_PTR>(other.m_nBlockSize));
  copy.InitHashTable(other.m_nCount);
  for (const CAssoc* assoc = other.m_nCount == 0 ? nullptr : other.m_pState->head; assoc != nullptr; assoc = assoc->next) {
    copy[assoc->key.GetString()] = assoc->value;
  }
  RemoveAll();
  std::swap(m_pState, copy.m_pState);
  std::swap(m_nCount, copy.m_nCount);
  std::swap(m_nBlockSize, copy.m_nBlockSize);
  return *this;
}

CMapStringToString::~CMapStringToString() { RemoveAll(); }

CMapStringToString::CAssoc* CMapStringToString::Find(const WCHAR* key, size_t length) const {
  if (m_nCount == 0) return nullptr;
  if (m_pState->table == nullptr) {
    for (CAssoc* assoc = m_pState->head; assoc != nullptr; assoc = assoc->next) {
      if (SameKey(assoc->key, key, length)) return assoc;
    }
    return nullptr;
  }
  for (CAssoc* assoc = m_pState->table->ChainOf(HashOf(key, length)); assoc != nullptr; assoc = assoc->nextInChain) {
    if (SameKey(assoc->key, key, length)) return assoc;
  }
  return nullptr;
}

// REQUIRES: m_pState.
void CMapStringToString::Rehash(unsigned size) {
  void* memory = qs::SmallBlockTake(sizeof(CHashTable) + size * sizeof(CAssoc*));
  if (memory == nullptr) AfxThrowMemoryException();
  auto* table = static_cast<CHashTable*>(memory);
  table->size = size;
  std::fill_n(table->Chains(), size, nullptr);
  qs::SmallBlockGive(m_pState->table);
  m_pState->table = table;
  for (CAssoc* assoc = m_pState->head; assoc != nullptr; assoc = assoc->next) {
    CAssoc*& chain = table->ChainOf(HashOf(assoc->key.GetString(), static_cast<size_t>(assoc->key.GetLength())));
    assoc->nextInChain = chain;
    chain = assoc;
  }
}

void CMapStringToString::AddBlock(size_t count) {
  QsNodeBlock::AddTo<State, CAssoc, &CAssoc::nextInChain>(m_pState, count);
}

void CMapStringToString::InitHashTable(UINT hashSize, BOOL bAllocNow) {
  if (!bAllocNow || m_nCount != 0 || m_pState != nullptr || hashSize == 0) return;
  if (hashSize > 0xFFFFFFF) AfxThrowMemoryException();
  AddBlock(hashSize);
  if (hashSize > kLinearLimit) {
    try {
      Rehash(TableSizeFor(hashSize));
    } catch (...) {
      RemoveAll();
      throw;
    }
  }
}

CMapStringToString::CAssoc* CMapStringToString::NewAssoc(const WCHAR* key, size_t length, CString* taken) {
  if (m_nCount >= 0x7FFFFFFF) AfxThrowMemoryException();
  const bool fresh = m_pState == nullptr;
  if (m_pState == nullptr || m_pState->free == nullptr) AddBlock(QsNodeBlock::NextCount(m_nCount, m_nBlockSize));
  try {
    // The table grows before the node is taken: failing there leaves the map as it was.
    const unsigned tableSize = m_pState->table == nullptr ? 0 : static_cast<unsigned>(m_pState->table->size);
    if (m_nCount + 1 > kLinearLimit && m_nCount + 1 > tableSize) Rehash(std::max(16u, tableSize * 2));
    // Hashed before the key may be taken over: a taken key's text moves.
    const unsigned hash = m_pState->table != nullptr ? HashOf(key, length) : 0;
    CAssoc* storage = m_pState->free;
    CAssoc* const nextFree = storage->nextInChain;
    // The key is copied (or taken over) before the node leaves the free list,
    // so that running out of memory for it changes nothing.
    CAssoc* assoc = taken != nullptr ? new (storage) CAssoc(std::move(*taken), m_pState->tail)
                                     : new (storage) CAssoc(key, length, m_pState->tail);
    m_pState->free = nextFree;
    if (m_pState->tail != nullptr) m_pState->tail->next = assoc;
    else m_pState->head = assoc;
    m_pState->tail = assoc;
    if (m_pState->table != nullptr) {
      CAssoc*& chain = m_pState->table->ChainOf(hash);
      assoc->nextInChain = chain;
      chain = assoc;
    }
    ++m_nCount;
    return assoc;
  } catch (...) {
    // A first block made for this pair goes back with it.
    if (fresh) RemoveAll();
    throw;
  }
}

BOOL CMapStringToString::Lookup(LPCWSTR key, CString& value) const {
  const size_t length = LengthOf(key);
  const CAssoc* assoc = Find(TextOf(key), length);
  if (assoc == nullptr) return FALSE;
  value = assoc->value;
  return TRUE;
}

CString& CMapStringToString::operator[](LPCWSTR key) {
  const WCHAR* text = TextOf(key);
  const size_t length = LengthOf(key);
  CAssoc* assoc = Find(text, length);
  if (assoc == nullptr) assoc = NewAssoc(text, length, nullptr);
  return assoc->value;
}

CString& CMapStringToString::operator[](CString&& key) {
  const size_t length = static_cast<size_t>(key.GetLength());
  CAssoc* assoc = Find(key.GetString(), length);
  if (assoc == nullptr) assoc = NewAssoc(key.GetString(), length, &key);
  return assoc->value;
}

void CMapStringToString::SetAt(LPCWSTR key, LPCWSTR value) {
  CString copy(value);  // value may be the text of the pair being replaced
  (*this)[key] = std::move(copy);
}

void CMapStringToString::SetAt(LPCWSTR key, int keyLength, LPCWSTR value, int valueLength) {
  if (keyLength < 0 || (key == nullptr && keyLength > 0) || valueLength < 0 || (value == nullptr && valueLength > 0)) {
    AfxThrowInvalidArgException();
  }
  const WCHAR* text = key == nullptr ? u"" : key;
  const size_t length = static_cast<size_t>(keyLength);
  CAssoc* assoc = Find(text, length);
  if (assoc == nullptr) assoc = NewAssoc(text, length, nullptr);
  assoc->value.SetString(value, valueLength);
}

void CMapStringToString::FreeAssoc(CAssoc* assoc) {
  if (assoc->prev != nullptr) assoc->prev->next = assoc->next;
  else m_pState->head = assoc->next;
  if (assoc->next != nullptr) assoc->next->prev = assoc->prev;
  else m_pState->tail = assoc->prev;
  assoc->~CAssoc();
  assoc->nextInChain = m_pState->free;
  m_pState->free = assoc;
  if (--m_nCount == 0) RemoveAll();
}

BOOL CMapStringToString::RemoveKey(LPCWSTR key) {
  const WCHAR* text = TextOf(key);
  const size_t length = LengthOf(key);
  if (m_nCount == 0) return FALSE;
  if (m_pState->table == nullptr) {
    CAssoc* assoc = Find(text, length);
    if (assoc == nullptr) return FALSE;
    FreeAssoc(assoc);
    return TRUE;
  }
  for (CAssoc** link = &m_pState->table->ChainOf(HashOf(text, length)); *link != nullptr; link = &(*link)->nextInChain) {
    CAssoc* assoc = *link;
    if (!SameKey(assoc->key, text, length)) continue;
    *link = assoc->nextInChain;
    FreeAssoc(assoc);
    return TRUE;
  }
  return FALSE;
}

void CMapStringToString::RemoveAll() {
  if (m_pState != nullptr) {
    for (CAssoc* assoc = m_pState->head; assoc != nullptr;) {
      CAssoc* next = assoc->next;
      assoc->~CAssoc();
      assoc = next;
    }
    QsNodeBlock::FreeChain(m_pState->blocks);
    qs::SmallBlockGive(m_pState->table);
    QsNodeBlock::FreeFirst(m_pState);
    m_pState = nullptr;
  }
  m_nCount = 0;
}

POSITION CMapStringToString::GetStartPosition() const {
  return m_nCount == 0 ? nullptr : reinterpret_cast<POSITION>(m_pState->head);
}

void CMapStringToString::GetNextAssoc(POSITION& position, CString& key, CString& value) const {
  if (position == nullptr) AfxThrowInvalidArgException();
  const CAssoc* assoc = reinterpret_cast<const CAssoc*>(position);
  key = assoc->key;
  value = assoc->value;
  position = reinterpret_cast<POSITION>(assoc->next);
}

void CMapStringToString::Serialize(CArchive& archive) {
  if (archive.IsStoring()) {
    archive.WriteCount(static_cast<DWORD_PTR>(m_nCount));
    for (const CAssoc* assoc = m_nCount == 0 ? nullptr : m_pState->head; assoc != nullptr; assoc = assoc->next) {
      archive << assoc->key;
      archive << assoc->value;
    }
    return;
  }
  const DWORD_PTR count = archive.ReadCount();
  // Each pair takes at least two bytes (two empty strings).
  if (count > archive.BytesLeft() / 2) AfxThrowArchiveException(CArchiveException::endOfFile);
  // All pairs are read before any is set, so a cut stream changes nothing.
  std::vector<std::pair<CString, CString>> pairs;
  try {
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
  for (auto& pair : pairs) (*this)[std::move(pair.first)] = std::move(pair.second);
}
