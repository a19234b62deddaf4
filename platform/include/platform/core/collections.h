// Collections: CStringArray, CMapStringToString, CObList.
// Indexes outside 0..size-1 throw CInvalidArgException through
// AfxThrowInvalidArgException. Every collection serialises itself in the
// class library's archive form (see docs/archive-format.md).
#pragma once

#include <platform/core/cstring.h>
#include <platform/core/exceptions.h>
#include <platform/core/object.h>

#include <vector>

// The blocks collections take their nodes from (platform/core/node_blocks.h).
struct QsNodeBlock;

// A collection's block size: 1 to 0xFFFFFFF nodes, else CInvalidArgException.
inline unsigned QsCheckedBlockSize(INT_PTR blockSize) {
  if (blockSize <= 0 || blockSize > 0xFFFFFFF) AfxThrowInvalidArgException();
  return static_cast<unsigned>(blockSize);
}

class QS_API CStringArray : public CObject {
 public:
  CStringArray() = default;
  CStringArray(const CStringArray&) = default;
  CStringArray& operator=(const CStringArray&) = default;
  ~CStringArray() override;

  INT_PTR GetSize() const { return static_cast<INT_PTR>(m_items.size()); }
  INT_PTR GetCount() const { return GetSize(); }
  INT_PTR GetUpperBound() const { return GetSize() - 1; }
  bool IsEmpty() const { return m_items.empty(); }

  // Resizes; new elements are empty. SetSize(0, -1) empties the array.
  void SetSize(INT_PTR newSize, INT_PTR growBy = -1);
  void RemoveAll() { m_items.clear(); }

  const CString& GetAt(INT_PTR index) const;
  CString& ElementAt(INT_PTR index);
  void SetAt(INT_PTR index, LPCWSTR value);
  // At index == size it appends; beyond it the gap fills with empty strings.
  void SetAtGrow(INT_PTR index, LPCWSTR value);
  INT_PTR Add(LPCWSTR value);
  INT_PTR Add(const CString& value);
  void InsertAt(INT_PTR index, LPCWSTR value, INT_PTR count = 1);
  void RemoveAt(INT_PTR index, INT_PTR count = 1);
  // Replaces the content with a copy of source.
  void Copy(const CStringArray& source);
  INT_PTR Append(const CStringArray& source);

  const CString& operator[](INT_PTR index) const { return GetAt(index); }
  CString& operator[](INT_PTR index) { return ElementAt(index); }

  // Storing: the count, then each element. Loading replaces the content.
  void Serialize(CArchive& archive) override;

 private:
  void CheckIndex(INT_PTR index) const;
  std::vector<CString> m_items;
};

// Keys and values are CStrings. Iteration runs in the order in which keys were
// first inserted; callers must not rely on any order. A reference returned by
// operator[] stays valid until its key is removed. Pairs live in nodes taken
// from the map's blocks; a small map finds keys by walking its pairs, a larger
// one through a hash table built when it outgrows the walk.
class QS_API CMapStringToString : public CObject {
 public:
  explicit CMapStringToString(INT_PTR blockSize = 10) : m_nBlockSize(QsCheckedBlockSize(blockSize)) {}
  CMapStringToString(const CMapStringToString& other);
  CMapStringToString& operator=(const CMapStringToString& other);
  ~CMapStringToString() override;

  INT_PTR GetCount() const { return static_cast<INT_PTR>(m_nCount); }
  INT_PTR GetSize() const { return GetCount(); }
  bool IsEmpty() const { return m_nCount == 0; }
  INT_PTR GetBlockSize() const { return static_cast<INT_PTR>(m_nBlockSize); }

  // Prepares for about hashSize pairs: with bAllocNow, an empty map takes room
  // for that many in one block (and a hash table when they are many), so
  // that filling it allocates once. Otherwise, or on a map that holds pairs,
  // nothing happens.
  void InitHashTable(UINT hashSize, BOOL bAllocNow = TRUE);

  BOOL Lookup(LPCWSTR key, CString& value) const;
  // Inserts an empty value when the key is new.
  CString& operator[](LPCWSTR key);
  // The same, taking the key's text over when the key is new.
  CString& operator[](CString&& key);
  void SetAt(LPCWSTR key, LPCWSTR value);
  // The same with counted texts, each copied once, straight into the pair.
  // REQUIRES: lengths >= 0, texts not null when their length is not 0.
  void SetAt(LPCWSTR key, int keyLength, LPCWSTR value, int valueLength);
  BOOL RemoveKey(LPCWSTR key);
  void RemoveAll();

  // Null when empty.
  POSITION GetStartPosition() const;
  // REQUIRES: position from GetStartPosition or a previous GetNextAssoc, not null.
  // Sets position to null after the last pair. The pair just visited may be
  // removed before the next call.
  void GetNextAssoc(POSITION& position, CString& key, CString& value) const;

  // Storing: the count, then key and value of each pair in iteration order.
  // Loading sets each stored pair into the map and keeps the other keys.
  void Serialize(CArchive& archive) override;

 private:
  struct CAssoc;
  struct CHashTable;
  // The ends of the insertion order, the free nodes and the hash table, at
  // the start of the map's first block; null while the map has no block, so
  // that an empty map is three words.
  struct State;
  CAssoc* Find(const WCHAR* key, size_t length) const;
  CAssoc* NewAssoc(const WCHAR* key, size_t length, CString* taken);
  void FreeAssoc(CAssoc* assoc);
  void Rehash(unsigned size);
  // Nodes for `count` more pairs, in one block (the map's first holds State).
  void AddBlock(size_t count);
  State* m_pState = nullptr;
  unsigned m_nCount = 0;
  unsigned m_nBlockSize;
};

// A list of CObject pointers. The list does not own its elements. A POSITION
// names one node and stays valid until that node is removed. Nodes are taken
// from the list's blocks and all given back when the list is emptied.
class QS_API CObList : public CObject {
 public:
  explicit CObList(INT_PTR blockSize = 10) : m_nBlockSize(QsCheckedBlockSize(blockSize)) {}
  ~CObList() override;
  CObList(const CObList&) = delete;
  CObList& operator=(const CObList&) = delete;

  INT_PTR GetCount() const { return static_cast<INT_PTR>(m_nCount); }
  INT_PTR GetSize() const { return GetCount(); }
  bool IsEmpty() const { return m_nCount == 0; }

  // Prepares an empty list that has no block yet for `count` elements: they
  // then take their nodes from one block. Otherwise nothing happens.
  void Reserve(INT_PTR count);

  POSITION AddTail(CObject* element) {
    // Most appends take a free node of a block the list has.
    if (m_pState == nullptr || m_pState->free == nullptr || m_nCount >= 0x7FFFFFFF) return AddTailToNewNode(element);
    Node* node = m_pState->free;
    m_pState->free = node->next;
    node->prev = m_pState->tail;
    node->next = nullptr;
    node->element = element;
    ++m_nCount;
    if (m_pState->tail != nullptr) m_pState->tail->next = node;
    else m_pState->head = node;
    m_pState->tail = node;
    return reinterpret_cast<POSITION>(node);
  }
  POSITION AddHead(CObject* element);
  // REQUIRES: not empty (else CInvalidArgException).
  CObject* RemoveHead();
  CObject* RemoveTail();
  // REQUIRES: not empty (else CInvalidArgException).
  CObject* GetHead() const;
  CObject* GetTail() const;
  void RemoveAll();

  POSITION GetHeadPosition() const { return m_nCount == 0 ? nullptr : reinterpret_cast<POSITION>(m_pState->head); }
  POSITION GetTailPosition() const { return m_nCount == 0 ? nullptr : reinterpret_cast<POSITION>(m_pState->tail); }
  // Returns the element at position and advances it (null after the last).
  CObject* GetNext(POSITION& position) const {
    Node* node = NodeAt(position);
    position = reinterpret_cast<POSITION>(node->next);
    return node->element;
  }
  // Returns the element at position and moves back (null before the first).
  CObject* GetPrev(POSITION& position) const {
    Node* node = NodeAt(position);
    position = reinterpret_cast<POSITION>(node->prev);
    return node->element;
  }
  CObject* GetAt(POSITION position) const;
  void RemoveAt(POSITION position);
  // The position of a zero-based index, or null.
  POSITION FindIndex(INT_PTR index) const;
  // The first position after startAfter (null: from the head) holding element, or null.
  POSITION Find(CObject* element, POSITION startAfter = nullptr) const;

 private:
  struct Node {
    Node* prev;
    Node* next;
    CObject* element;
  };
  // The list's ends and its free nodes, at the start of its first block; null
  // while the list has no block, so that an empty list is three words.
  struct State {
    QsNodeBlock* blocks;  // the blocks after the first
    Node* head;
    Node* tail;
    Node* free;
  };
  static Node* NodeAt(POSITION position) {
    if (position == nullptr) AfxThrowInvalidArgException();
    return reinterpret_cast<Node*>(position);
  }
  POSITION AddTailToNewNode(CObject* element);
  // Nodes for `count` more elements, in one block (the list's first holds State).
  void AddBlock(size_t count);
  Node* NewNode(Node* prev, Node* next, CObject* element);
  State* m_pState = nullptr;
  unsigned m_nCount = 0;
  unsigned m_nBlockSize;
};
