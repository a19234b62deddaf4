#include "publish/xml_document.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace {

// Gathering buffers start with this much room and double their reservation
// whenever the gathered text outgrows it, so a long text is read in linear time.
constexpr int kInitialBufferRoom = 4096;

void Reserve(CString& buffer, int length) {
  if (length <= buffer.GetAllocLength()) return;
  long long room = std::max(buffer.GetAllocLength(), kInitialBufferRoom);
  while (room < length) room *= 2;
  buffer.Preallocate(static_cast<int>(std::min<long long>(room, INT_MAX)));
}

// Appends a run of ordinary characters at once rather than one call each.
void AppendRun(CString& buffer, LPCWSTR run, int count) {
  const int length = buffer.GetLength();
  Reserve(buffer, length + count);
  LPWSTR chars = buffer.GetBuffer(length + count);
  std::copy(run, run + count, chars + length);
  buffer.ReleaseBuffer(length + count);
}

void AppendChar(CString& buffer, WCHAR ch) {
  Reserve(buffer, buffer.GetLength() + 1);
  buffer += ch;
}

}  // namespace

CXmlElement::~CXmlElement() { DeleteChildren(); }

void CXmlElement::DeleteChildren() {
  // Each child hands its own children to the front of this list, in their
  // order, before it is deleted: no destructor ever has children left to
  // recurse into, and the tree is released in document order.
  while (!m_children.IsEmpty()) {
    auto* child = static_cast<CXmlElement*>(m_children.RemoveHead());
    while (!child->m_children.IsEmpty()) m_children.AddHead(child->m_children.RemoveTail());
    delete child;
  }
}

void CXmlElement::ParseAttributes(LPCWSTR text) {
  const CString attributes(text);
  int position = 0;
  while (position < attributes.GetLength()) {
    const int equals = attributes.Find(u'=', position);
    if (equals == -1) return;
    CString name = attributes.Mid(position, equals - position);
    name.Trim();
    const int open = attributes.Find(u'"', equals + 1);
    if (open == -1) {
      m_attributes[name] = CString();
      return;
    }
    const int close = attributes.Find(u'"', open + 1);
    if (close == -1) {
      m_attributes[name] = attributes.Mid(open + 1);
      return;
    }
    m_attributes[name] = attributes.Mid(open + 1, close - open - 1);
    position = close + 1;
  }
}

CXmlDocument::CXmlDocument() : m_pCurrent(&m_root) {}

CXmlDocument::~CXmlDocument() = default;

void CXmlDocument::Clear() {
  m_root.DeleteChildren();
  m_pCurrent = &m_root;
  m_root.m_pParent = nullptr;
  m_root.m_strName.Empty();
  m_root.m_strAttributes.Empty();
  m_root.m_strValue.Empty();
  m_root.m_attributes.RemoveAll();
}

int CXmlDocument::ClassifyTag(const CString& tag, CString& content) {
  content.Empty();
  if (tag.IsEmpty()) return -1;
  int kind = 0;
  LPCWSTR chars = tag.GetString();
  const int length = tag.GetLength();
  // The content is never longer than the tag: it is written in place.
  LPWSTR out = content.GetBuffer(length);
  int copied = 0;
  for (int i = 0; i < length; ++i) {
    const WCHAR ch = chars[i];
    const WCHAR previous = i > 0 ? chars[i - 1] : 0;
    if (previous == u'<' && (ch == u'!' || ch == u'?')) {
      kind = -1;
      break;
    }
    if (previous == u'<' && ch == u'/') {
      kind = 1;
    } else if (previous == u'/' && ch == u'>') {
      if (copied > 0) --copied;  // the "/" of an empty-element tag
      kind = 2;
    } else if (ch != u'<' && ch != u'>') {
      out[copied++] = ch;
    }
  }
  content.ReleaseBuffer(copied);
  return kind;
}

BOOL CXmlDocument::Parse(LPCWSTR text) {
  Clear();
  m_strText = CString(text);
  CString tag, value;
  tag.Preallocate(kInitialBufferRoom);
  value.Preallocate(kInitialBufferRoom);
  bool inTag = false;
  CString content;

  LPCWSTR chars = m_strText.GetString();
  const int length = m_strText.GetLength();
  for (int i = 0; i < length; ++i) {
    const WCHAR ch = chars[i];
    if (ch == u'<') {
      AppendChar(tag, ch);
      m_pCurrent->m_strValue = value;
      m_pCurrent->m_strValue.Trim();
      value.Empty();
      inTag = true;
    } else if (ch == u'>') {
      AppendChar(tag, ch);
      const int kind = ClassifyTag(tag, content);
      tag.Empty();
      if (kind == 0 || kind == 2) {
        const int space = content.Find(u' ');
        CString name = space == -1 ? content : content.Left(space);
        CString attributes;
        if (space != -1) {
          attributes = content.Mid(space + 1);
          attributes.Trim();
        }
        if (m_root.m_strName.IsEmpty()) {
          // The first start tag names the document element.
          m_root.m_strName = name;
          if (space != -1) {
            m_root.m_strAttributes = attributes;
            m_root.ParseAttributes(attributes);
          }
        } else {
          auto* element = new CXmlElement;
          element->m_pParent = m_pCurrent;
          element->m_strName = std::move(name);
          element->ParseAttributes(attributes);
          element->m_strAttributes = std::move(attributes);
          m_pCurrent->m_children.AddTail(element);
          m_pCurrent = element;
        }
      }
      if ((kind == 1 || kind == 2) && m_pCurrent->m_pParent != nullptr) m_pCurrent = m_pCurrent->m_pParent;
      inTag = false;
    } else {
      int end = i + 1;
      while (end < length && chars[end] != u'<' && chars[end] != u'>') ++end;
      AppendRun(inTag ? tag : value, chars + i, end - i);
      i = end - 1;
    }
  }
  return TRUE;
}
