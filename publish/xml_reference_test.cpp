// The reader against its reference: the plain, unit-by-unit form of the
// reading rules, with its tag and text buffers. Both must build the same tree
// from any text, every cut of a real site structure and random bracket soup.
#include "publish/xml_document.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// Each turn reads one pair and moves past its closing quote. For a="1" b="2" the first turn finds
// "=" at 1 and quotes at 2 and 4, then continues at 5, where " b" is trimmed to the name b.
void ReferenceAttributes(CXmlElement& element, const CString& attributes) {
  int position = 0;
  while (position < attributes.GetLength()) {
    const int equals = attributes.Find(u'=', position);
    if (equals == -1) return;
    CString name = attributes.Mid(position, equals - position);
    name.Trim();
    // Whatever stands between "=" and the next quote is skipped, so a=1 b="2" gives a the value 2
    // and no b.
    const int open = attributes.Find(u'"', equals + 1);
    if (open == -1) {
      element.m_attributes[name] = CString();
      return;
    }
    const int close = attributes.Find(u'"', open + 1);
    if (close == -1) {
      element.m_attributes[name] = attributes.Mid(open + 1);
      return;
    }
    element.m_attributes[name] = attributes.Mid(open + 1, close - open - 1);
    position = close + 1;
  }
}

// The rules as written: every unit in turn, "<" and ">" acting on the buffers.
void ReferenceParse(CXmlDocument& document, const std::u16string& text) {
  document.Clear();
  document.m_strText = CString(text.c_str());
  CString tag, value, content;
  bool inTag = false;
  CXmlElement& root = document.m_root;
  for (WCHAR ch : document.m_strText.Str()) {
    if (ch == u'<') {
      tag += ch;
      // The text goes to the element that is current before this tag acts. A second "<" before any
      // ">" stores an empty value over it: in x<<b> the x is lost.
      document.m_pCurrent->m_strValue = value;
      document.m_pCurrent->m_strValue.Trim();
      value.Empty();
      inTag = true;
    } else if (ch == u'>') {
      // The buffer is emptied after every tag, so a ">" outside a tag is classified as just ">".
      tag += ch;
      const int kind = document.ClassifyTag(tag, content);
      tag.Empty();
      if (kind == 0 || kind == 2) {
        // Only a space ends the name; a tab or line break stays part of it.
        const int space = content.Find(u' ');
        const CString name = space == -1 ? content : content.Left(space);
        CString attributes;
        if (space != -1) {
          attributes = content.Mid(space + 1);
          attributes.Trim();
        }
        // An empty name marks a root not yet filled, so after an unnamed first tag the next one
        // fills the root again.
        if (root.m_strName.IsEmpty()) {
          root.m_strName = name;
          // A tag without a space leaves alone any attributes that an earlier unnamed tag gave the
          // root.
          if (space != -1) {
            root.m_strAttributes = attributes;
            ReferenceAttributes(root, attributes);
          }
        } else {
          auto* element = new CXmlElement;
          element->m_pParent = document.m_pCurrent;
          element->m_strName = name;
          element->m_strAttributes = attributes;
          ReferenceAttributes(*element, attributes);
          document.m_pCurrent->m_children.AddTail(element);
          // An empty-element tag also becomes current here; the step below takes it back to its
          // parent at once.
          document.m_pCurrent = element;
        }
      }
      if ((kind == 1 || kind == 2) && document.m_pCurrent->m_pParent != nullptr) {
        document.m_pCurrent = document.m_pCurrent->m_pParent;
      }
      inTag = false;
    } else if (inTag) {
      tag += ch;
    } else {
      value += ch;
    }
  }
}

// The whole tree as text, the current element marked.
void Describe(const CXmlElement& element, const CXmlDocument& document, std::u16string& out) {
  out += u"(" + std::u16string(element.m_strName.Str()) + u"|" + std::u16string(element.m_strAttributes.Str()) + u"|" +
         std::u16string(element.m_strValue.Str()) + u"|";
  // Pairs are written in map order, unsorted, so the comparison relies on both maps listing the
  // same pairs alike.
  for (POSITION p = element.m_attributes.GetStartPosition(); p != nullptr;) {
    CString key, value;
    element.m_attributes.GetNextAssoc(p, key, value);
    out += std::u16string(key.Str()) + u"=" + std::u16string(value.Str()) + u";";
  }
  if (&element == document.m_pCurrent) out += u"*";
  for (POSITION p = element.m_children.GetHeadPosition(); p != nullptr;) {
    const auto* child = static_cast<const CXmlElement*>(element.m_children.GetNext(p));
    EXPECT_EQ(child->m_pParent, &element);
    // Recursion is fine here because the texts compared are short and nest only a few levels.
    Describe(*child, document, out);
  }
  out += u")";
}

std::string Utf8(const std::u16string& text) { return CString(std::u16string_view(text)).ToUtf8(); }

void ExpectSameTree(const std::u16string& text) {
  CXmlDocument fast, reference;
  fast.Parse(u"<old a=\"1\"><tree/>text</old>");  // a second parse replaces everything
  fast.Parse(text.c_str());
  // Parse receives a pointer and stops at the first zero, so the reference text is cut there too.
  // Without a zero, find returns npos and substr keeps everything.
  ReferenceParse(reference, text.substr(0, text.find(u'\0')));
  std::u16string a, b;
  Describe(fast.m_root, fast, a);
  Describe(reference.m_root, reference, b);
  ASSERT_EQ(Utf8(a), Utf8(b)) << "text: " << Utf8(text);
  ASSERT_EQ(fast.m_strText.Str(), reference.m_strText.Str());
}

TEST(XmlReferenceTest, EveryCutOfASiteStructure) {
  const std::u16string site =
      u"<?xml version=\"1.0\"?>\r\n<!-- the site -->\r\n<site name=\"Holiday\" lang = \"en\">\r\n"
      u"  <page title=\"Home\" url=\"index.html\">\r\n    <description> The <b>first</b> page </description>\r\n"
      u"    <child url=\"a.html\"/><child url=\"b.html\" />\r\n  </page>\r\n"
      u"  <page title=\"Broken url=\"x.html\"><empty></empty>< spaced name=\"v\"></page>\r\n"
      u"  stray > text <a</b> <<double> </>\r\n</site>\r\n";
  // Runs from the empty text up to and including the whole site, so the input also ends inside
  // tags, quotes and comments.
  for (size_t cut = 0; cut <= site.size(); ++cut) ExpectSameTree(site.substr(0, cut));
}

TEST(XmlReferenceTest, RandomBracketSoup) {
  // Brackets, slashes, quotes and spaces appear twice to make them more frequent than the other
  // units.
  const std::u16string alphabet = u"<<>>//!?=\"\"  \r\nab\u00e9\t";
  // A fixed seed repeats the same texts on every run, so a failure can be reproduced.
  std::mt19937 random(20261222);
  for (int round = 0; round < 20000; ++round) {
    std::u16string text(random() % 40, u' ');
    for (auto& ch : text) ch = alphabet[random() % alphabet.size()];
    ExpectSameTree(text);
  }
  // The explicit length of 8 keeps the zero and the "<b>" behind it in the string.
  ExpectSameTree(std::u16string(u"<a>x\0<b>", 8));  // the text ends at its first zero
}

}  // namespace
