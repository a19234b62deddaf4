// Parses arbitrary text as a site structure. The reader must never crash,
// leak or hang, must keep its text, and must leave a consistent tree: every
// child points at its parent, the current element lies in the tree, and no
// name holds a tag bracket.
#include "publish/xml_document.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The first byte chooses how the rest becomes UTF-16: one unit per byte
// (markup structure is easy to reach) or two bytes per unit (any unit at all).
std::u16string TextFrom(const uint8_t* data, size_t size) {
  std::u16string text;
  if (size == 0) return text;
  const bool wide = (data[0] & 1) != 0;
  if (wide) {
    for (size_t i = 1; i + 1 < size; i += 2) text += static_cast<char16_t>(data[i] | (data[i + 1] << 8));
  } else {
    for (size_t i = 1; i < size; ++i) text += static_cast<char16_t>(data[i]);
  }
  return text;
}

void Check(bool condition) {
  if (!condition) std::abort();
}

void CheckTree(const CXmlDocument& document, size_t closingBrackets) {
  Check(document.m_root.m_pParent == nullptr);
  bool currentFound = document.m_pCurrent == &document.m_root;
  size_t elements = 0;
  std::vector<const CXmlElement*> pending{&document.m_root};
  while (!pending.empty()) {
    const CXmlElement* element = pending.back();
    pending.pop_back();
    Check(element->m_strName.Find(u'<') == -1 && element->m_strName.Find(u'>') == -1);
    for (POSITION p = element->m_children.GetHeadPosition(); p != nullptr;) {
      const auto* child = static_cast<const CXmlElement*>(element->m_children.GetNext(p));
      Check(child->m_pParent == element);
      currentFound = currentFound || child == document.m_pCurrent;
      pending.push_back(child);
      ++elements;
    }
  }
  Check(currentFound);
  Check(elements <= closingBrackets);  // each element costs one ">"
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::u16string text = TextFrom(data, size);
  CXmlDocument document;
  Check(document.Parse(text.c_str()) == TRUE);
  Check(document.m_strText.Str() == text.substr(0, text.find(u'\0')));
  size_t brackets = 0;
  for (char16_t ch : text) brackets += ch == u'>';
  CheckTree(document, brackets);
  // A second text replaces the first tree completely.
  Check(document.Parse(u"<site/>") == TRUE);
  Check(document.m_root.m_children.IsEmpty() && document.m_root.m_strName == "site");
  return 0;
}
