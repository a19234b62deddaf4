/*
 * Feeds short literal texts to the reader and checks the tree through its public fields: names,
 * attribute text, values, children and m_pCurrent. Most tests go through Parse, while two tables
 * call ClassifyTag and ParseAttributes directly to pin their edge cases. The last test reaches the
 * reader through CQuillsiteExtension. Every test builds its own objects, so the order of the tests
 * does not matter. Expected text is compared as UTF-8 to keep failure messages readable.
 */
#include "publish/xml_document.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "extension/extension.h"

namespace {

std::string Utf8(const CString& text) { return text.ToUtf8(); }

// Gives null when the parent has no child at that index. The list holds plain CObject pointers, so
// the cast relies on every entry being a CXmlElement.
CXmlElement* Child(const CXmlElement& parent, INT_PTR index) {
  POSITION position = parent.m_children.FindIndex(index);
  return position == nullptr ? nullptr : static_cast<CXmlElement*>(parent.m_children.GetAt(position));
}

// The "<absent>" marker keeps a missing name apart from a name whose value is empty, which comes
// back as "".
std::string Attribute(const CXmlElement& element, const char16_t* name) {
  CString value;
  return element.m_attributes.Lookup(name, value) ? Utf8(value) : "<absent>";
}

TEST(XmlDocumentTest, NewAndEmptyDocumentsHaveAnUnnamedChildlessRoot) {
  CXmlDocument document;
  EXPECT_EQ(document.m_pCurrent, &document.m_root);
  EXPECT_EQ(document.Parse(u""), TRUE);
  EXPECT_TRUE(document.m_root.m_strName.IsEmpty());
  EXPECT_TRUE(document.m_root.m_children.IsEmpty());
  EXPECT_EQ(document.m_pCurrent, &document.m_root);
  // Null is accepted like empty text and leaves the root unnamed.
  EXPECT_EQ(document.Parse(nullptr), TRUE);
  EXPECT_TRUE(document.m_root.m_strName.IsEmpty());
}

TEST(XmlDocumentTest, StartEndAndEmptyElementTags) {
  CXmlDocument document;
  document.Parse(u"<site><page/><page></page></site>");
  EXPECT_EQ(Utf8(document.m_root.m_strName), "site");
  // Stops the test on a wrong count, since the loop below dereferences what Child returns.
  ASSERT_EQ(document.m_root.m_children.GetCount(), 2);
  for (INT_PTR i = 0; i < 2; ++i) {
    const CXmlElement* page = Child(document.m_root, i);
    EXPECT_EQ(Utf8(page->m_strName), "page");
    EXPECT_TRUE(page->m_children.IsEmpty());
    EXPECT_EQ(page->m_pParent, &document.m_root);
  }
  // "</site>" has no parent to step back to, so the root stays current even after its own end tag.
  EXPECT_EQ(document.m_pCurrent, &document.m_root);
  EXPECT_EQ(Utf8(document.m_strText), "<site><page/><page></page></site>");
}

TEST(XmlDocumentTest, AttributesOfRootAndChildren) {
  CXmlDocument document;
  // The name ends at the first space and the rest is trimmed at both ends only: the root keeps
  // lang="en", while the spaces between and inside the page's pairs survive in m_strAttributes.
  document.Parse(u"<site  lang=\"en\" ><page title = \"Home\"   url=\"index.html\"/></site>");
  EXPECT_EQ(Utf8(document.m_root.m_strName), "site");
  EXPECT_EQ(Utf8(document.m_root.m_strAttributes), "lang=\"en\"");
  EXPECT_EQ(Attribute(document.m_root, u"lang"), "en");
  const CXmlElement* page = Child(document.m_root, 0);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(Utf8(page->m_strName), "page");
  EXPECT_EQ(Utf8(page->m_strAttributes), "title = \"Home\"   url=\"index.html\"");
  EXPECT_EQ(page->m_attributes.GetCount(), 2);
  EXPECT_EQ(Attribute(*page, u"title"), "Home");
  EXPECT_EQ(Attribute(*page, u"url"), "index.html");
}

TEST(XmlDocumentTest, DeclarationCommentsAndLineBreaksAreSkipped) {
  CXmlDocument document;
  document.Parse(u"<?xml version=\"1.0\"?>\r\n<!-- the site -->\r\n<site>\r\n  <!-- x --><page/>\r\n</site>\r\n");
  EXPECT_EQ(Utf8(document.m_root.m_strName), "site");
  ASSERT_EQ(document.m_root.m_children.GetCount(), 1);
  EXPECT_EQ(Utf8(Child(document.m_root, 0)->m_strName), "page");
  // The line breaks and indentation before each tag are trimmed away, so no whitespace is left as
  // the root's value.
  EXPECT_TRUE(document.m_root.m_strValue.IsEmpty());
}

TEST(XmlDocumentTest, EndTagsAreNotMatchedByName) {
  CXmlDocument document;
  document.Parse(u"<r><a><b></a><c/></b></r>");
  const CXmlElement* a = Child(document.m_root, 0);
  ASSERT_NE(a, nullptr);
  const CXmlElement* b = Child(*a, 0);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(Utf8(b->m_strName), "b");
  // "</a>" closed b, so c is a's second child; "</b>" closed a.
  ASSERT_EQ(a->m_children.GetCount(), 2);
  EXPECT_EQ(Utf8(Child(*a, 1)->m_strName), "c");
  EXPECT_EQ(document.m_pCurrent, &document.m_root);

  // Unmatched end tags stop at the root; unclosed elements stay open.
  document.Parse(u"<r></r></r></r><x><y>");
  // The extra "</r>" tags left the root current and named, so x became its child instead of a new
  // root.
  EXPECT_EQ(Utf8(document.m_root.m_strName), "r");
  const CXmlElement* x = Child(document.m_root, 0);
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(document.m_pCurrent, Child(*x, 0));
}

TEST(XmlDocumentTest, EachRunOfTextReplacesThePreviousOne) {
  CXmlDocument document;
  // Text is stored when the next "<" arrives. " one " goes into a at "<b/>", then "\n two \t"
  // replaces it at "</a>" and is trimmed to "two". Since b closes itself at once, the second run
  // belongs to a and not to b.
  document.Parse(u"<a> one <b/>\n two \t</a>");
  EXPECT_EQ(Utf8(document.m_root.m_strValue), "two");
  EXPECT_TRUE(Child(document.m_root, 0)->m_strValue.IsEmpty());
  document.Parse(u"<a><b>inner</b>tail without end");
  EXPECT_EQ(Utf8(Child(document.m_root, 0)->m_strValue), "inner");
  EXPECT_TRUE(document.m_root.m_strValue.IsEmpty());  // text after the last tag is never stored
}

TEST(XmlDocumentTest, SecondTopLevelElementBecomesAChildOfTheRoot) {
  CXmlDocument document;
  // The root closes itself but remains current, having no parent. It already has a name, so the
  // next start tag can only add a child to it.
  document.Parse(u"<first/><second><third/></second>");
  EXPECT_EQ(Utf8(document.m_root.m_strName), "first");
  ASSERT_EQ(document.m_root.m_children.GetCount(), 1);
  const CXmlElement* second = Child(document.m_root, 0);
  EXPECT_EQ(Utf8(second->m_strName), "second");
  EXPECT_EQ(Utf8(Child(*second, 0)->m_strName), "third");
}

TEST(XmlDocumentTest, SecondParseReplacesTheWholeTree) {
  CXmlDocument document;
  // The first tree has attributes and two children, so anything left over from it would show in
  // the checks after the second parse.
  document.Parse(u"<site a=\"1\"><page/><page/></site>  text");
  document.Parse(u"<other><x/></other>");
  EXPECT_EQ(Utf8(document.m_root.m_strName), "other");
  EXPECT_TRUE(document.m_root.m_strAttributes.IsEmpty());
  EXPECT_TRUE(document.m_root.m_attributes.IsEmpty());
  ASSERT_EQ(document.m_root.m_children.GetCount(), 1);
  EXPECT_EQ(Utf8(Child(document.m_root, 0)->m_strName), "x");

  document.Clear();
  EXPECT_TRUE(document.m_root.m_strName.IsEmpty());
  EXPECT_TRUE(document.m_root.m_children.IsEmpty());
  EXPECT_EQ(document.m_pCurrent, &document.m_root);
}

TEST(XmlDocumentTest, BareGreaterThanOpensAnUnnamedElement) {
  CXmlDocument document;
  // Outside a tag, ">" counts as a whole tag with empty content and opens a child. "</site>" then
  // closes that child, not the root.
  document.Parse(u"<site>a > b</site>");
  ASSERT_EQ(document.m_root.m_children.GetCount(), 1);
  EXPECT_TRUE(Child(document.m_root, 0)->m_strName.IsEmpty());
}

TEST(XmlClassifyTagTest, KindsAndContent) {
  // Some rows sit on a boundary: "</>" counts as an empty element rather than an end tag, and the
  // "/" in href="x/" does not make its tag empty because a quote follows it.
  const struct {
    const char16_t* tag;
    int kind;
    const char* content;
  } cases[] = {
      {u"<a>", 0, "a"},
      {u"</a>", 1, "a"},
      {u"<br/>", 2, "br"},
      {u"<img src=\"a/b.png\" />", 2, "img src=\"a/b.png\" "},  // a "/" inside is copied
      {u"<a href=\"x/\">", 0, "a href=\"x/\""},
      {u"<!-- note -->", -1, ""},
      {u"<?xml version=\"1.0\"?>", -1, ""},
      {u"<!DOCTYPE site>", -1, ""},
      {u"", -1, ""},
      {u">", 0, ""},
      {u"</>", 2, ""},
  };
  CXmlDocument document;
  for (const auto& c : cases) {
    // Starting from "stale" shows that content is overwritten for every kind, including -1, where
    // it must end up empty.
    CString content = u"stale";
    EXPECT_EQ(document.ClassifyTag(CString(c.tag), content), c.kind) << Utf8(CString(c.tag));
    EXPECT_EQ(Utf8(content), c.content) << Utf8(CString(c.tag));
  }
}

TEST(XmlParseAttributesTest, LenientPairs) {
  const struct {
    const char16_t* text;
    const char* expected;  // name=value pairs, sorted, joined by ';'
  } cases[] = {
      {u"title=\"Home\" url=\"index.html\"", "title=Home;url=index.html"},
      {u" a = \"1\"  b=\"2\" ", "a=1;b=2"},
      {u"a=\"1\" a=\"2\"", "a=2"},                          // a repeated name keeps the later value
      {u"q=\"&amp;&lt;\"", "q=&amp;&lt;"},                 // entities stay as written
      {u"s='x' t=\"y\"", "s=y"},                           // single quotes do not delimit
      {u"a=1 b=\"2\"", "a=2"},                             // the value runs from the next quote
      {u"a=\"open", "a=open"},                             // no closing quote: to the end
      {u"a=", "a="},                                       // no opening quote: empty, and the end
      {u"noequals", ""},
      {u"a=\"1\" tail", "a=1"},
      {u"", ""},
  };
  for (const auto& c : cases) {
    // A new element for each row, so pairs from one row cannot appear in the next.
    CXmlElement element;
    element.ParseAttributes(c.text);
    std::vector<std::string> pairs;
    CString key, value;
    // GetNextAssoc moves p on and sets it to null after the last pair, which ends the loop.
    for (POSITION p = element.m_attributes.GetStartPosition(); p != nullptr;) {
      element.m_attributes.GetNextAssoc(p, key, value);
      pairs.push_back(Utf8(key) + "=" + Utf8(value));
    }
    // The map promises no order, so the pairs are sorted before they are compared with the
    // expected string.
    std::sort(pairs.begin(), pairs.end());
    std::string joined;
    for (const auto& pair : pairs) joined += (joined.empty() ? "" : ";") + pair;
    EXPECT_EQ(joined, c.expected) << Utf8(CString(c.text));
  }
}

// Depth must cost neither stack in parsing nor in destruction.
TEST(XmlDocumentTest, MillionLevelsDeep) {
  constexpr int kDepth = 1000000;
  std::u16string text;
  // Each "<a>" is three units, so three million are reserved up front and the loop never
  // reallocates.
  text.reserve(3 * kDepth);
  for (int i = 0; i < kDepth; ++i) text += u"<a>";
  auto document = std::make_unique<CXmlDocument>();
  document->Parse(text.c_str());
  // Counting starts at 1 for the root, which takes the first "<a>"; the other 999,999 tags nest
  // below it.
  int depth = 1;
  const CXmlElement* element = &document->m_root;
  // Walks down in a loop, because a recursive walk would itself need stack for every level.
  while (!element->m_children.IsEmpty()) {
    ASSERT_EQ(element->m_children.GetCount(), 1);
    element = static_cast<const CXmlElement*>(element->m_children.GetHead());
    ++depth;
  }
  EXPECT_EQ(depth, kDepth);
  // No end tag was read, so the deepest element is still open and current.
  EXPECT_EQ(document->m_pCurrent, element);
  document.reset();  // Clear releases a tree through the same loop as the destructor
}

// Checks that SetSiteStructure leaves its tree in m_xmlSiteStructure after it returns, and that
// empty text replaces that tree with an unnamed, childless root instead of keeping the old one.
TEST(SiteStructureTest, KeptInTheObjectUntilTheNextCall) {
  std::unique_ptr<CQuillsiteExtension> ext(new CQuillsiteExtension);
  ext->SetSiteStructure(u"<site><page title=\"Home\"/></site>");
  EXPECT_EQ(Utf8(ext->m_xmlSiteStructure.m_root.m_strName), "site");
  ASSERT_EQ(ext->m_xmlSiteStructure.m_root.m_children.GetCount(), 1);
  EXPECT_EQ(Attribute(*Child(ext->m_xmlSiteStructure.m_root, 0), u"title"), "Home");
  ext->SetSiteStructure(u"");
  EXPECT_TRUE(ext->m_xmlSiteStructure.m_root.m_strName.IsEmpty());
  EXPECT_TRUE(ext->m_xmlSiteStructure.m_root.m_children.IsEmpty());
}

}  // namespace
