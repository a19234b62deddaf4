// CXmlDocument: a small, lenient reader of the site structure the host hands
// over. It never reports an error: declarations and comments are skipped, end
// tags are not matched against start tags, and any text gives some tree.
#pragma once

#include <platform/platform.h>

// One element: name, raw attribute text, attributes, text and children.
// Owns its children; the parent pointer is not owned.
class CXmlElement final : public CObject {
 public:
  CXmlElement() = default;
  // Deletes every child, head first.
  ~CXmlElement() override;
  CXmlElement(const CXmlElement&) = delete;
  CXmlElement& operator=(const CXmlElement&) = delete;

  // Elements live in the reader's pool (publish/element_pool.h).
  static void* operator new(size_t size);
  static void operator delete(void* storage, size_t size) noexcept;

  // Removes and deletes every descendant. Works without recursion, so a tree
  // of any depth is released in constant stack.
  void DeleteChildren();

  // Fills m_attributes from text such as: title="Home" url="index.html"
  void ParseAttributes(LPCWSTR text);

  CString m_strName;
  CString m_strAttributes;
  static constexpr INT_PTR kChildBlockSize = 10;
  CObList m_children{kChildBlockSize};
  CMapStringToString m_attributes{10};
  CXmlElement* m_pParent = nullptr;
  CString m_strValue;
};

class CXmlDocument {
 public:
  CXmlDocument();
  virtual ~CXmlDocument();
  CXmlDocument(const CXmlDocument&) = delete;
  CXmlDocument& operator=(const CXmlDocument&) = delete;

  // Replaces the tree with the one read from text. Always TRUE.
  BOOL Parse(LPCWSTR text);
  // Empties the tree: an unnamed, childless root.
  void Clear();
  // -1 declaration, processing instruction or comment; 0 start tag; 1 end tag;
  // 2 empty-element tag. content receives the tag text without its brackets.
  int ClassifyTag(const CString& tag, CString& content);

  CString m_strText;
  CXmlElement m_root;
  CXmlElement* m_pCurrent;

 private:
  // A start or empty-element tag's content: name, then attribute text.
  void OpenElement(const WCHAR* content, int length);
  // The tag [begin, end), ending in ">"; `plain` when it holds no "<" after
  // its first unit.
  void CloseTag(const WCHAR* begin, const WCHAR* end, bool plain);
};
