// Collections: CStringArray, CMapStringToString, CObList.
// Indexes outside 0..size-1 throw CInvalidArgException through
// AfxThrowInvalidArgException. Every collection serialises itself in the
// class library's archive form (see docs/archive-format.md).
#pragma once

#include <platform/cstring.h>
#include <platform/object.h>

#include <memory>
#include <unordered_map>
#include <vector>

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
// operator[] stays valid until its key is removed.
class QS_API CMapStringToString : public CObject {
 public:
  explicit CMapStringToString(INT_PTR blockSize = 10);
  CMapStringToString(const CMapStringToString& other);
  CMapStringToString& operator=(const CMapStringToString& other);
  ~CMapStringToString() override;

  INT_PTR GetCount() const { return static_cast<INT_PTR>(m_count); }
  INT_PTR GetSize() const { return GetCount(); }
  bool IsEmpty() const { return m_count == 0; }
  INT_PTR GetBlockSize() const { return m_blockSize; }

  BOOL Lookup(LPCWSTR key, CString& value) const;
  // Inserts an empty value when the key is new.
  CString& operator[](LPCWSTR key);
  void SetAt(LPCWSTR key, LPCWSTR value);
  BOOL RemoveKey(LPCWSTR key);
  void RemoveAll();

  // Null when empty.
  POSITION GetStartPosition() const;
  // REQUIRES: position from GetStartPosition or a previous GetNextAssoc, not null.
  // Sets position to null after the last pair.
  void GetNextAssoc(POSITION& position, CString& key, CString& value) const;

  // Storing: the count, then key and value of each pair in iteration order.
  // Loading sets each stored pair into the map and keeps the other keys.
  void Serialize(CArchive& archive) override;

 private:
  struct Slot {
    CString key;
    CString value;
  };
  POSITION PositionAfter(size_t index) const;
  void Compact();
  INT_PTR m_blockSize;
  size_t m_count = 0;
  std::vector<std::unique_ptr<Slot>> m_slots;          // insertion order; removed slots null
  std::unordered_map<std::u16string, size_t> m_index;  // key -> slot
};

// A list of CObject pointers. The list does not own its elements. A POSITION
// names one node and stays valid until that node is removed.
class QS_API CObList : public CObject {
 public:
  explicit CObList(INT_PTR blockSize = 10);
  ~CObList() override;
  CObList(const CObList&) = delete;
  CObList& operator=(const CObList&) = delete;

  INT_PTR GetCount() const { return m_count; }
  INT_PTR GetSize() const { return GetCount(); }
  bool IsEmpty() const { return m_count == 0; }

  POSITION AddTail(CObject* element);
  POSITION AddHead(CObject* element);
  // REQUIRES: not empty (else CInvalidArgException).
  CObject* RemoveHead();
  CObject* RemoveTail();
  // REQUIRES: not empty (else CInvalidArgException).
  CObject* GetHead() const;
  CObject* GetTail() const;
  void RemoveAll();

  POSITION GetHeadPosition() const;
  POSITION GetTailPosition() const;
  // Returns the element at position and advances it (null after the last).
  CObject* GetNext(POSITION& position) const;
  // Returns the element at position and moves back (null before the first).
  CObject* GetPrev(POSITION& position) const;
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
  static Node* NodeAt(POSITION position);
  INT_PTR m_blockSize;
  INT_PTR m_count = 0;
  Node* m_head = nullptr;
  Node* m_tail = nullptr;
};
