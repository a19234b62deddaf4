/*
 * Exercises CStringArray through its public calls: index checks, growth past the end, copying and
 * appending, and the byte form that Serialize stores and loads. Each test builds its own arrays,
 * so none depends on another. The archive tests store an array to bytes, then load them whole or
 * damaged. Failures are caught by exception type, and for archives the cause is checked too.
 */
#include <platform/core/collections.h>

#include "platform/testing/test_support.h"

using qs_test::CatchAs;

namespace {

TEST(CStringArray, IndexOutsideThrowsInvalidArg) {
  CStringArray a;
  a.Add(u"x");
  a.Add(u"y");
  const CStringArray& ca = a;
  // With two elements, 2 is the first index past the end.
  for (INT_PTR index : {INT_PTR{-1}, INT_PTR{2}, INT_PTR{100}}) {
    EXPECT_TRUE(CatchAs<CInvalidArgException>([&] { (void)ca.GetAt(index); })) << index;
    EXPECT_TRUE(CatchAs<CInvalidArgException>([&] { (void)a[index]; })) << index;
    EXPECT_TRUE(CatchAs<CInvalidArgException>([&] { a.SetAt(index, u"z"); })) << index;
  }
  EXPECT_TRUE(CatchAs<CInvalidArgException>([&] { a.SetAtGrow(-1, u"z"); }));
  // Index 1 is valid, but only one element is left from there, so a count of 2 is refused.
  EXPECT_TRUE(CatchAs<CInvalidArgException>([&] { a.RemoveAt(1, 2); }));
  EXPECT_TRUE(CatchAs<CInvalidArgException>([&] { a.SetSize(-1); }));
  EXPECT_EQ(a.GetSize(), 2);
}

TEST(CStringArray, SetAtGrowAppendsAndFillsGap) {
  CStringArray a;
  a.SetAtGrow(0, u"a");  // at the size: appends
  a.SetAtGrow(3, u"d");  // beyond it: the gap fills with empty strings
  ASSERT_EQ(a.GetSize(), 4);
  EXPECT_EQ(a[0], CString(u"a"));
  EXPECT_TRUE(a[1].IsEmpty());
  EXPECT_TRUE(a[2].IsEmpty());
  EXPECT_EQ(a[3], CString(u"d"));
  a.SetAtGrow(1, a[3]);  // from an element of the array itself
  EXPECT_EQ(a[1], CString(u"d"));
  a.SetSize(0, -1);
  EXPECT_EQ(a.GetSize(), 0);
}

TEST(CStringArray, CopyReplacesAppendAddsInsertRemove) {
  CStringArray a, b;
  a.Add(u"1");
  a.Add(u"2");
  b.Add(u"old");
  b.Copy(a);
  ASSERT_EQ(b.GetSize(), 2);
  EXPECT_EQ(b[1], CString(u"2"));
  EXPECT_EQ(b.Append(b), 2);  // appending itself doubles it
  EXPECT_EQ(b.GetSize(), 4);
  // 1,2,1,2 becomes 1,x,x,2,1,2, and removing the first leaves x,x,2,1,2.
  b.InsertAt(1, u"x", 2);
  b.RemoveAt(0, 1);
  ASSERT_EQ(b.GetSize(), 5);
  EXPECT_EQ(b[0], CString(u"x"));
  EXPECT_EQ(b[2], CString(u"2"));
  // Size 5 grows to 7, leaving 5 and 6 empty, then the insert makes 8.
  b.InsertAt(7, u"far");  // past the end grows first
  EXPECT_EQ(b.GetSize(), 8);
  EXPECT_EQ(b[7], CString(u"far"));
}

TEST(CStringArray, SerializeWritesCountThenStrings) {
  CStringArray a;
  a.Add(u"A");
  a.Add(u"");
  const auto bytes = qs_test::Stored([&](CArchive& ar) { a.Serialize(ar); });
  // A two-byte count, low byte first, then for each string FF FE FF, a length byte and two bytes
  // per unit.
  EXPECT_EQ(bytes, qs_test::Bytes({0x02, 0x00, 0xFF, 0xFE, 0xFF, 0x01, 0x41, 0x00, 0xFF, 0xFE, 0xFF, 0x00}));

  CStringArray loaded;
  loaded.Add(u"replaced");
  loaded.Add(u"entirely");
  loaded.Add(u"here");
  qs_test::Load(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
  ASSERT_EQ(loaded.GetSize(), 2);
  EXPECT_EQ(loaded[0], CString(u"A"));
  EXPECT_TRUE(loaded[1].IsEmpty());
}

TEST(CStringArray, LoadingCutStreamThrowsEndOfFileAndKeepsContent) {
  CStringArray a;
  for (LPCWSTR s : {u"one", u"two", u"three"}) a.Add(s);
  const auto bytes = qs_test::Stored([&](CArchive& ar) { a.Serialize(ar); });
  // Cuts 0 and 1 break the count itself; cut 2 leaves a count of 3 with no bytes behind it; from
  // cut 5 the count check passes and reading a string fails.
  for (size_t cut = 0; cut < bytes.size(); ++cut) {
    const std::vector<BYTE> part(bytes.begin(), bytes.begin() + static_cast<long>(cut));
    CStringArray target;
    target.Add(u"kept");
    auto e = CatchAs<CArchiveException>([&] { qs_test::Load(part, [&](CArchive& ar) { target.Serialize(ar); }); });
    ASSERT_TRUE(e) << "cut at " << cut;
    EXPECT_EQ(e->m_cause, CArchiveException::endOfFile) << "cut at " << cut;
    ASSERT_EQ(target.GetSize(), 1);
    EXPECT_EQ(target[0], CString(u"kept"));
  }
}

// One byte follows the count, so the comparison with the bytes left throws.
TEST(CStringArray, HugeCountInShortStreamThrowsBeforeReserving) {
  // FFFF escape, then a 32-bit count of 0xFFFFFFFE, then one empty string.
  const auto bytes = qs_test::Bytes({0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0x00});
  CStringArray a;
  auto e = CatchAs<CArchiveException>([&] { qs_test::Load(bytes, [&](CArchive& ar) { a.Serialize(ar); }); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->m_cause, CArchiveException::endOfFile);
}

}  // namespace
