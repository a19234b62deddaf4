// CObList: a doubly linked list of CObject pointers whose nodes come from the
// list's own blocks (see node_blocks.h). The first block starts with the
// list's State; the others are chained from it.
#include <platform/core/collections.h>
#include <platform/core/exceptions.h>

#include "platform/core/node_blocks.h"

namespace {
// A position is the node's own address, so it stays valid while other nodes come and go, and ends
// when its node is removed.
template <typename Node>
POSITION ToPosition(Node* node) { return reinterpret_cast<POSITION>(node); }
}  // namespace

CObList::~CObList() { RemoveAll(); }

void CObList::AddBlock(size_t count) { QsNodeBlock::AddTo<State, Node, &Node::next>(m_pState, count); }

void CObList::Reserve(INT_PTR count) {
  // Only a list without a State is reserved for. The State then exists while the count is still 0,
  // so a non-null m_pState does not mean there are elements.
  if (m_pState != nullptr || count <= 0) return;
  if (count > 0x7FFFFFF) AfxThrowMemoryException();
  AddBlock(static_cast<size_t>(count));
}

CObList::Node* CObList::NewNode(Node* prev, Node* next, CObject* element) {
  if (m_nCount >= 0x7FFFFFFF) AfxThrowMemoryException();
  // With no free node, the count equals the nodes held, which is what NextCount expects. From an
  // empty list, blocks hold 1, 2, then 4 nodes (counts 0, 1, 3) until m_nBlockSize caps them. A
  // throw here leaves the links and count untouched.
  if (m_pState == nullptr || m_pState->free == nullptr) AddBlock(QsNodeBlock::NextCount(m_nCount, m_nBlockSize));
  Node* node = m_pState->free;
  m_pState->free = node->next;
  node->prev = prev;
  node->next = next;
  node->element = element;
  ++m_nCount;
  return node;
}

POSITION CObList::AddTailToNewNode(CObject* element) {
  // The first element finds no State yet, so the tail is read conditionally; NewNode has made the
  // State by the time it returns.
  Node* node = NewNode(m_pState == nullptr ? nullptr : m_pState->tail, nullptr, element);
  if (m_pState->tail != nullptr) m_pState->tail->next = node;
  else m_pState->head = node;
  m_pState->tail = node;
  return ToPosition(node);
}

POSITION CObList::AddHead(CObject* element) {
  Node* node = NewNode(nullptr, m_pState == nullptr ? nullptr : m_pState->head, element);
  if (m_pState->head != nullptr) m_pState->head->prev = node;
  else m_pState->tail = node;
  m_pState->head = node;
  return ToPosition(node);
}

CObject* CObList::RemoveHead() {
  if (m_nCount == 0) AfxThrowInvalidArgException();
  Node* head = m_pState->head;
  // Read the element first: RemoveAt recycles the node, and for the last one frees its memory.
  CObject* element = head->element;
  RemoveAt(ToPosition(head));
  return element;
}

CObject* CObList::RemoveTail() {
  if (m_nCount == 0) AfxThrowInvalidArgException();
  Node* tail = m_pState->tail;
  CObject* element = tail->element;
  RemoveAt(ToPosition(tail));
  return element;
}

CObject* CObList::GetHead() const {
  if (m_nCount == 0) AfxThrowInvalidArgException();
  return m_pState->head->element;
}

CObject* CObList::GetTail() const {
  if (m_nCount == 0) AfxThrowInvalidArgException();
  return m_pState->tail->element;
}

void CObList::RemoveAll() {
  if (m_pState != nullptr) {
    // The chain hangs from the State, which lives in the first block, so that block must go last.
    // The elements themselves are not deleted.
    QsNodeBlock::FreeChain(m_pState->blocks);
    QsNodeBlock::FreeFirst(m_pState);
    m_pState = nullptr;
  }
  m_nCount = 0;
}


CObject* CObList::GetAt(POSITION position) const { return NodeAt(position)->element; }

void CObList::RemoveAt(POSITION position) {
  Node* node = NodeAt(position);
  if (node->prev != nullptr) node->prev->next = node->next;
  else m_pState->head = node->next;
  if (node->next != nullptr) node->next->prev = node->prev;
  else m_pState->tail = node->prev;
  // The free list reuses `next`, so a caller walking the list must step on before removing a node.
  node->next = m_pState->free;
  m_pState->free = node;
  // The last node gone, every block goes back to the heap.
  if (--m_nCount == 0) RemoveAll();
}

POSITION CObList::FindIndex(INT_PTR index) const {
  // This also turns away an empty list, whose State may be null.
  if (index < 0 || index >= GetCount()) return nullptr;
  Node* node = m_pState->head;
  while (index-- > 0) node = node->next;
  return ToPosition(node);
}

POSITION CObList::Find(CObject* element, POSITION startAfter) const {
  // The search begins after startAfter, so passing the last match finds the next one. Elements are
  // compared by address.
  Node* node = startAfter != nullptr ? NodeAt(startAfter)->next : m_nCount == 0 ? nullptr : m_pState->head;
  for (; node != nullptr; node = node->next)
    if (node->element == element) return ToPosition(node);
  return nullptr;
}
