#include "publish/xml_document.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cstdint>
#include <new>
#include <utility>
#include <vector>

#include "publish/element_pool.h"

// The reader works on spans of m_strText: a tag always runs from its first
// "<" to the ">" that ends it, and a run of text from the end of one tag to
// the start of the next, so neither is gathered character by character. Each
// name, attribute text, attribute and text is built once, from its span.

namespace {

// QsIsSpace, answered here for the ASCII units that make up most of a site
// structure (blank, tab, line ends, vertical tab and form feed are its ASCII
// white space).
inline bool IsSpace(WCHAR ch) {
  if (ch < 0x80) return ch == u' ' || (ch >= 0x09 && ch <= 0x0D);
  return QsIsSpace(ch);
}

// The first unit at or after `from` that is `a` or `b`, or `end`. Eight units
// at a time where the processor compares that many at once.
const WCHAR* FindEither(const WCHAR* from, const WCHAR* end, WCHAR a, WCHAR b) {
#if defined(__SSE2__)
  const __m128i wantA = _mm_set1_epi16(static_cast<short>(a));
  const __m128i wantB = _mm_set1_epi16(static_cast<short>(b));
  while (end - from >= 8) {
    const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    const int found = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(units, wantA), _mm_cmpeq_epi16(units, wantB)));
    if (found != 0) return from + __builtin_ctz(static_cast<unsigned>(found)) / 2;
    from += 8;
  }
#endif
  while (from < end && *from != a && *from != b) ++from;
  return from;
}

struct Span {
  const WCHAR* begin;
  const WCHAR* end;
  int Length() const { return static_cast<int>(end - begin); }
  CString Text() const { return CString(begin, Length()); }
  Span Trimmed() const {
    Span s = *this;
    while (s.begin < s.end && IsSpace(*s.begin)) ++s.begin;
    while (s.end > s.begin && IsSpace(s.end[-1])) --s.end;
    return s;
  }
};

const WCHAR* FindUnit(const WCHAR* from, const WCHAR* end, WCHAR unit) { return FindEither(from, end, unit, unit); }

// The next attribute of the text from `position` on: its name up to the next
// "=", untrimmed, and its value between the double quotes that follow. False
// when no "=" is left. Afterwards `position` is where the next one starts,
// or the end when the list ends with this one (no quote, or no closing one).
bool NextAttribute(const WCHAR*& position, const WCHAR* end, Span& name, Span& value) {
  const WCHAR* equals = FindUnit(position, end, u'=');
  if (equals == end) return false;
  name = Span{position, equals};
  const WCHAR* open = FindUnit(equals + 1, end, u'"');
  if (open == end) {
    value = Span{end, end};
    position = end;
    return true;
  }
  const WCHAR* close = FindUnit(open + 1, end, u'"');
  value = Span{open + 1, close};
  position = close == end ? end : close + 1;
  return true;
}

void Set(CMapStringToString& attributes, Span name, Span value) {
  attributes.SetAt(name.begin, name.Length(), value.begin, value.Length());
}

// The units of a short attribute text that are "=" and those that are '"',
// one bit each, found sixteen at a time; NextAttribute's walk then reads
// them off these bits.
class ShortAttributeText {
 public:
  static constexpr int kMostUnits = 64;

  // REQUIRES: text.Length() <= kMostUnits.
  explicit ShortAttributeText(Span text) : m_text(text) {
    const int length = text.Length();
    int i = 0;
#if defined(__SSE2__)
    const __m128i equals = _mm_set1_epi16(static_cast<short>(u'='));
    const __m128i quote = _mm_set1_epi16(static_cast<short>(u'"'));
    const auto sixteen = [&](int first) {
      const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.begin + first));
      const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.begin + first + 8));
      const auto bits = [&](__m128i unit) {
        return static_cast<std::uint64_t>(static_cast<unsigned>(
                   _mm_movemask_epi8(_mm_packs_epi16(_mm_cmpeq_epi16(low, unit), _mm_cmpeq_epi16(high, unit)))))
               << first;
      };
      m_equals |= bits(equals);
      m_quotes |= bits(quote);
    };
    if (length >= 16) {
      for (; length - i >= 16; i += 16) sixteen(i);
      // The last few units: the sixteen that end the text, some seen twice.
      if (i < length) sixteen(length - 16);
      i = length;
    }
#endif
    for (; i < length; ++i) {
      m_equals |= static_cast<std::uint64_t>(text.begin[i] == u'=') << i;
      m_quotes |= static_cast<std::uint64_t>(text.begin[i] == u'"') << i;
    }
  }

  // As NextAttribute, from the unit at `position` on.
  bool Next(int& position, Span& name, Span& value) const {
    const int length = m_text.Length();
    const int equals = FirstAt(m_equals, position);
    if (equals < 0) return false;
    name = Span{m_text.begin + position, m_text.begin + equals};
    const int open = FirstAt(m_quotes, equals + 1);
    if (open < 0) {
      value = Span{m_text.end, m_text.end};
      position = length;
      return true;
    }
    const int close = FirstAt(m_quotes, open + 1);
    value = Span{m_text.begin + open + 1, close < 0 ? m_text.end : m_text.begin + close};
    position = close < 0 ? length : close + 1;
    return true;
  }

 private:
  // The first set bit at or after `from`, or -1.
  static int FirstAt(std::uint64_t bits, int from) {
    if (from >= kMostUnits) return -1;
    const std::uint64_t left = bits >> from;
    return left == 0 ? -1 : from + __builtin_ctzll(left);
  }

  Span m_text;
  std::uint64_t m_equals = 0;
  std::uint64_t m_quotes = 0;
};

// `next(name, value)` gives the text's attributes in turn, false after the last.
template <typename NextPair>
void SetAttributes(CMapStringToString& attributes, NextPair next) {
  // The first few pairs are found before any is set, so that the map makes
  // room for all of them at once.
  constexpr int kGathered = 16;
  Span names[kGathered];
  Span values[kGathered];
  int gathered = 0;
  while (gathered < kGathered && next(names[gathered], values[gathered])) ++gathered;
  if (gathered > 1) attributes.InitHashTable(static_cast<UINT>(gathered));
  for (int i = 0; i < gathered; ++i) Set(attributes, names[i].Trimmed(), values[i]);
  if (gathered < kGathered) return;
  Span name, value;
  while (next(name, value)) Set(attributes, name.Trimmed(), value);
}

void ParseAttributeSpan(CMapStringToString& attributes, Span text) {
  if (text.Length() <= ShortAttributeText::kMostUnits) {
    const ShortAttributeText units(text);
    int position = 0;
    SetAttributes(attributes, [&](Span& name, Span& value) {
      return position < text.Length() && units.Next(position, name, value);
    });
    return;
  }
  const WCHAR* position = text.begin;
  SetAttributes(attributes, [&](Span& name, Span& value) {
    return position < text.end && NextAttribute(position, text.end, name, value);
  });
}

}  // namespace

void* CXmlElement::operator new(size_t size) { return CElementPool::Take(size); }

void CXmlElement::operator delete(void* storage, size_t size) noexcept { CElementPool::Give(storage, size); }

CXmlElement::~CXmlElement() { DeleteChildren(); }

void CXmlElement::DeleteChildren() {
  if (m_children.IsEmpty()) return;  // most elements: leaves
  // Children wait on an explicit stack, head first; each one's own children
  // join the stack before it is deleted, so no destructor ever has children
  // left to recurse into and the tree is released in document order (which
  // keeps the next tree's blocks in the order it is built in).
  std::vector<CXmlElement*> pending;
  auto take = [&pending](CObList& children) {
    for (POSITION p = children.GetTailPosition(); p != nullptr;) {
      pending.push_back(static_cast<CXmlElement*>(children.GetPrev(p)));
    }
    children.RemoveAll();
  };
  try {
    pending.reserve(static_cast<size_t>(m_children.GetCount()));
  } catch (const std::bad_alloc&) {
    AfxThrowMemoryException();
  }
  take(m_children);
  while (!pending.empty()) {
    CXmlElement* child = pending.back();
    pending.pop_back();
    if (!child->m_children.IsEmpty()) take(child->m_children);
    delete child;
  }
}

void CXmlElement::ParseAttributes(LPCWSTR text) {
  const WCHAR* begin = text == nullptr ? u"" : text;
  ParseAttributeSpan(m_attributes, Span{begin, begin + QsWideLength(begin)});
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

void CXmlDocument::OpenElement(const WCHAR* content, int length) {
  const WCHAR* end = content + length;
  const WCHAR* space = FindUnit(content, end, u' ');
  const Span name{content, space};
  const bool hasAttributes = space != end;
  const Span attributes = hasAttributes ? Span{space + 1, end}.Trimmed() : Span{end, end};
  if (m_root.m_strName.IsEmpty()) {
    // The first start tag names the document element.
    m_root.m_strName.SetString(name.begin, name.Length());
    if (hasAttributes) {
      m_root.m_strAttributes.SetString(attributes.begin, attributes.Length());
      ParseAttributeSpan(m_root.m_attributes, attributes);
    }
    return;
  }
  // Siblings tend to have as many children as each other: the new element's
  // list takes room for as many as the one before it has, up to one block.
  CObList& siblings = m_pCurrent->m_children;
  const INT_PTR expected = siblings.IsEmpty() ? 0 : static_cast<CXmlElement*>(siblings.GetTail())->m_children.GetCount();
  auto* element = new CXmlElement;
  element->m_pParent = m_pCurrent;
  element->m_strName.SetString(name.begin, name.Length());
  element->m_strAttributes.SetString(attributes.begin, attributes.Length());
  ParseAttributeSpan(element->m_attributes, attributes);
  siblings.AddTail(element);
  element->m_children.Reserve(std::min(expected, CXmlElement::kChildBlockSize));
  m_pCurrent = element;
}

void CXmlDocument::CloseTag(const WCHAR* begin, const WCHAR* end, bool plain) {
  int kind = 0;
  const WCHAR* contentBegin = begin;
  const WCHAR* contentEnd = end - 1;  // the ">"
  CString content;
  if (!plain) {
    // A tag with more than one "<" in it: classified unit by unit.
    kind = ClassifyTag(CString(begin, static_cast<int>(end - begin)), content);
    contentBegin = content.GetString();
    contentEnd = contentBegin + content.GetLength();
  } else if (*begin == u'<') {
    // The same rules for a tag with one "<", at its start.
    contentBegin = begin + 1;
    if (contentBegin < contentEnd && (*contentBegin == u'!' || *contentBegin == u'?')) return;
    if (contentBegin < contentEnd && *contentBegin == u'/') {
      kind = 1;
      ++contentBegin;
    }
    if (end - begin >= 3 && end[-2] == u'/') {
      kind = 2;
      if (contentEnd > contentBegin) --contentEnd;
    }
  } else {
    contentBegin = contentEnd;  // a ">" met outside a tag
  }
  if (kind == -1) return;
  if (kind == 0 || kind == 2) OpenElement(contentBegin, static_cast<int>(contentEnd - contentBegin));
  if ((kind == 1 || kind == 2) && m_pCurrent->m_pParent != nullptr) m_pCurrent = m_pCurrent->m_pParent;
}

BOOL CXmlDocument::Parse(LPCWSTR text) {
  Clear();
  m_strText = CString(text);
  // The tree is made in one go and released as a whole by the next parse.
  QsBlockRegion region;
  const WCHAR* const start = m_strText.GetString();
  const WCHAR* const end = start + m_strText.GetLength();
  // The pending run of text starts at `run`; a ">" met outside a tag splits
  // it, and the part before waits in `head` (which is then rarely needed).
  const WCHAR* run = start;
  CString head;
  const WCHAR* p = start;
  while (p < end) {
    // Outside a tag: on to the next bracket.
    p = FindEither(p, end, u'<', u'>');
    if (p == end) break;
    if (*p == u'>') {
      head += Span{run, p}.Text();
      CloseTag(p, p + 1, true);
      run = ++p;
      continue;
    }
    // A "<" ends the run: it becomes the text of the current element.
    const Span value = head.IsEmpty() ? Span{run, p}.Trimmed() : Span{run, run};
    if (head.IsEmpty()) {
      m_pCurrent->m_strValue.SetString(value.begin, value.Length());
    } else {
      head += Span{run, p}.Text();
      head.Trim();
      m_pCurrent->m_strValue = std::move(head);
      head.Empty();
    }
    // Inside the tag: on to its ">". A further "<" ends an empty run of text,
    // which empties the current element's text again.
    const WCHAR* tag = p++;
    bool plain = true;
    for (p = FindEither(p, end, u'<', u'>'); p < end && *p == u'<'; p = FindEither(p + 1, end, u'<', u'>')) {
      plain = false;
    }
    if (!plain) m_pCurrent->m_strValue.Empty();
    if (p == end) break;  // a tag cut off by the end of the text is dropped
    CloseTag(tag, ++p, plain);
    run = p;
  }
  return TRUE;
}
