// CObList: a doubly linked list of CObject pointers. Nodes are allocated one
// at a time; the block size is kept for callers that ask for it.
#include <platform/collections.h>
#include <platform/exceptions.h>

#include <new>

namespace {
// A position is the node's address, so null serves as the end of the list in both directions.
template <typename Node>
POSITION ToPosition(Node* node) { return reinterpret_cast<POSITION>(node); }
}  // namespace

CObList::CObList(INT_PTR blockSize) : m_blockSize(blockSize) {
  if (blockSize <= 0) AfxThrowInvalidArgException();
}

CObList::~CObList() { RemoveAll(); }

// Turns a position back into its node. Only null is checked, so the position must belong to a node
// still in this list.
CObList::Node* CObList::NodeAt(POSITION position) {
  if (position == nullptr) AfxThrowInvalidArgException();
  return reinterpret_cast<Node*>(position);
}

POSITION CObList::AddTail(CObject* element) {
  // Allocated before any link changes, so running out of memory leaves the list as it was.
  Node* node = new (std::nothrow) Node{m_tail, nullptr, element};
  if (node == nullptr) AfxThrowMemoryException();
  if (m_tail != nullptr) m_tail->next = node;
  else m_head = node;
  m_tail = node;
  ++m_count;
  return ToPosition(node);
}

POSITION CObList::AddHead(CObject* element) {
  Node* node = new (std::nothrow) Node{nullptr, m_head, element};
  if (node == nullptr) AfxThrowMemoryException();
  if (m_head != nullptr) m_head->prev = node;
  else m_tail = node;
  m_head = node;
  ++m_count;
  return ToPosition(node);
}

CObject* CObList::RemoveHead() {
  if (m_head == nullptr) AfxThrowInvalidArgException();
  // Read first, because RemoveAt deletes the node.
  CObject* element = m_head->element;
  RemoveAt(ToPosition(m_head));
  return element;
}

CObject* CObList::RemoveTail() {
  if (m_tail == nullptr) AfxThrowInvalidArgException();
  CObject* element = m_tail->element;
  RemoveAt(ToPosition(m_tail));
  return element;
}

CObject* CObList::GetHead() const {
  if (m_head == nullptr) AfxThrowInvalidArgException();
  return m_head->element;
}

CObject* CObList::GetTail() const {
  if (m_tail == nullptr) AfxThrowInvalidArgException();
  return m_tail->element;
}

// Frees the nodes only; the elements are left to the caller.
void CObList::RemoveAll() {
  for (Node* node = m_head; node != nullptr;) {
    // Taken before the delete, after which the node can no longer be read.
    Node* next = node->next;
    delete node;
    node = next;
  }
  m_head = m_tail = nullptr;
  m_count = 0;
}

POSITION CObList::GetHeadPosition() const { return ToPosition(m_head); }
POSITION CObList::GetTailPosition() const { return ToPosition(m_tail); }

CObject* CObList::GetNext(POSITION& position) const {
  Node* node = NodeAt(position);
  // Moves the caller's position on before returning the current element, so that element's node
  // may then be removed without upsetting the walk. On the last node the position becomes null,
  // which ends a loop.
  position = ToPosition(node->next);
  return node->element;
}

CObject* CObList::GetPrev(POSITION& position) const {
  Node* node = NodeAt(position);
  position = ToPosition(node->prev);
  return node->element;
}

CObject* CObList::GetAt(POSITION position) const { return NodeAt(position)->element; }

// A node without a neighbour on one side is the head or tail there, so that end pointer moves
// instead; removing the only node sets both to null. Positions of other nodes stay valid.
void CObList::RemoveAt(POSITION position) {
  Node* node = NodeAt(position);
  if (node->prev != nullptr) node->prev->next = node->next;
  else m_head = node->next;
  if (node->next != nullptr) node->next->prev = node->prev;
  else m_tail = node->prev;
  delete node;
  --m_count;
}

POSITION CObList::FindIndex(INT_PTR index) const {
  if (index < 0 || index >= m_count) return nullptr;
  Node* node = m_head;
  while (index-- > 0) node = node->next;
  return ToPosition(node);
}

// Starts behind startAfter, not at it, so passing the last result back finds the next duplicate;
// null starts at the head. Elements are compared by address.
POSITION CObList::Find(CObject* element, POSITION startAfter) const {
  Node* node = startAfter == nullptr ? m_head : NodeAt(startAfter)->next;
  for (; node != nullptr; node = node->next)
    if (node->element == element) return ToPosition(node);
  return nullptr;
}
