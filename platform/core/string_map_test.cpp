#include <platform/core/collections.h>

#include <utility>
#include <vector>

#include "platform/testing/test_support.h"

using qs_test::CatchAs;

namespace {

std::vector<std::pair<CString, CString>> Pairs(const CMapStringToString& map) {
  std::vector<std::pair<CString, CString>> out;
  // The loop has no step of its own: GetNextAssoc moves pos on and sets it to nullptr after the
  // last pair.
  for (POSITION pos = map.GetStartPosition(); pos != nullptr;) {
    CString key, value;
    map.GetNextAssoc(pos, key, value);
    out.emplace_back(key, value);
  }
  return out;
}

using P = std::pair<CString, CString>;

TEST(CMapStringToString, InsertOverwriteAndLookup) {
  CMapStringToString map;
  EXPECT_EQ(map.GetBlockSize(), 10);
  EXPECT_EQ(map.GetStartPosition(), nullptr);
  map[u"-1"] = u"16|32|0|";
  map[u"768"] = u"12|24|5|";
  map[u"-1"] = u"18|32|0|";  // overwrite keeps the first position
  CString value;
  EXPECT_TRUE(map.Lookup(u"-1", value));
  EXPECT_EQ(value, CString(u"18|32|0|"));
  EXPECT_FALSE(map.Lookup(u"480", value));
  EXPECT_EQ(map.GetCount(), 2);
  (void)map[u"480"];  // operator[] alone inserts an empty value
  EXPECT_TRUE(map.Lookup(u"480", value));
  EXPECT_TRUE(value.IsEmpty());
  EXPECT_EQ(Pairs(map), (std::vector<P>{{u"-1", u"18|32|0|"}, {u"768", u"12|24|5|"}, {u"480", u""}}));
}

TEST(CMapStringToString, RemoveKeepsOrderAndIsSafeWhileIterating) {
  CMapStringToString map;
  for (LPCWSTR k : {u"a", u"b", u"c", u"d"}) map[k] = k;
  EXPECT_TRUE(map.RemoveKey(u"b"));
  EXPECT_FALSE(map.RemoveKey(u"b"));
  EXPECT_EQ(Pairs(map), (std::vector<P>{{u"a", u"a"}, {u"c", u"c"}, {u"d", u"d"}}));
  // Removing the pair just visited does not disturb the walk.
  std::vector<CString> seen;
  for (POSITION pos = map.GetStartPosition(); pos != nullptr;) {
    CString key, value;
    map.GetNextAssoc(pos, key, value);
    seen.push_back(key);
    // GetNextAssoc has already moved pos to the following pair, so the removed one is no longer
    // needed to continue.
    map.RemoveKey(key);
  }
  EXPECT_EQ(seen, (std::vector<CString>{u"a", u"c", u"d"}));
  EXPECT_TRUE(map.IsEmpty());
  EXPECT_EQ(map.GetStartPosition(), nullptr);
}

TEST(CMapStringToString, ManyRemovalsKeepReferencesAndOrder) {
  CMapStringToString map;
  // Taken before 200 inserts and removals and written through afterwards, so reusing or growing
  // storage must not move this pair.
  CString& kept = map[u"kept"];
  for (int i = 0; i < 200; ++i) {
    CString key;
    key.Format(u"k%d", i);
    map[key] = key;
    // At most two pairs are alive at a time, yet 200 have passed through, which exercises the
    // cleanup of removed entries.
    map.RemoveKey(key);
  }
  kept = u"still here";
  map[u"last"] = u"z";
  EXPECT_EQ(Pairs(map), (std::vector<P>{{u"kept", u"still here"}, {u"last", u"z"}}));
}

TEST(CMapStringToString, SerializeRoundTripLoadKeepsOtherKeys) {
  CMapStringToString map;
  map[u"-1"] = u"16|";
  map[u"640"] = u"12|";
  const auto bytes = qs_test::Stored([&](CArchive& ar) { map.Serialize(ar); });
  // The stream is a two-byte count, low byte first, then key and value of each pair in insertion
  // order. A string is FF FE FF, a length in characters and two bytes per character, so "-1" has
  // length 2 and takes four bytes of text.
  EXPECT_EQ(bytes, qs_test::Bytes({0x02, 0x00,                                            //
                                   0xFF, 0xFE, 0xFF, 0x02, '-', 0, '1', 0,                //
                                   0xFF, 0xFE, 0xFF, 0x03, '1', 0, '6', 0, '|', 0,        //
                                   0xFF, 0xFE, 0xFF, 0x03, '6', 0, '4', 0, '0', 0,        //
                                   0xFF, 0xFE, 0xFF, 0x03, '1', 0, '2', 0, '|', 0}));

  CMapStringToString target;
  target[u"-1"] = u"old";
  target[u"999"] = u"other";
  qs_test::Load(bytes, [&](CArchive& ar) { target.Serialize(ar); });
  // Loading merges: "-1" gets the stored value but keeps its first place, "999" survives, and the
  // new "640" goes to the end.
  EXPECT_EQ(Pairs(target), (std::vector<P>{{u"-1", u"16|"}, {u"999", u"other"}, {u"640", u"12|"}}));
}

TEST(CMapStringToString, CutStreamThrowsEndOfFileAndChangesNothing) {
  CMapStringToString map;
  map[u"key"] = u"value";
  map[u"k2"] = u"v2";
  const auto bytes = qs_test::Stored([&](CArchive& ar) { map.Serialize(ar); });
  // The cuts run from an empty stream to one byte short of the full 42. At cut 26 the first pair
  // is complete (2 for the count, 10 for "key", 14 for "value"), and still it must not show up in
  // the target, so pairs may not be added as they are read.
  for (size_t cut = 0; cut < bytes.size(); ++cut) {
    const std::vector<BYTE> part(bytes.begin(), bytes.begin() + static_cast<long>(cut));
    CMapStringToString target;
    target[u"mine"] = u"1";
    auto e = CatchAs<CArchiveException>([&] { qs_test::Load(part, [&](CArchive& ar) { target.Serialize(ar); }); });
    ASSERT_TRUE(e) << "cut at " << cut;
    EXPECT_EQ(e->m_cause, CArchiveException::endOfFile);
    EXPECT_EQ(Pairs(target), (std::vector<P>{{u"mine", u"1"}})) << "cut at " << cut;
  }
}

TEST(CMapStringToString, CopyIsIndependent) {
  CMapStringToString a;
  a[u"x"] = u"1";
  CMapStringToString b(a);
  b[u"x"] = u"2";
  b[u"y"] = u"3";
  EXPECT_EQ(Pairs(a), (std::vector<P>{{u"x", u"1"}}));
  // Assignment takes over b's values and order, replacing the "1" that a held for "x".
  a = b;
  EXPECT_EQ(Pairs(a), (std::vector<P>{{u"x", u"2"}, {u"y", u"3"}}));
}

// Past a few pairs the map hashes; order, lookups, removal and references
// hold across that change and after the map has been emptied.
TEST(CMapStringToString, LargeMapsKeepOrderLookupsAndReferences) {
  CMapStringToString map;
  auto key = [](int i) {
    // Short keys live in the string object itself, long ones on the heap.
    CString k;
    // Numbers divisible by 3 give the long form, so keys 0, 3 and 6 are long while 1 and 2 become
    // "k1" and "k2".
    k.Format(i % 3 == 0 ? u"a key long enough for the heap, number %d" : u"k%d", i);
    return k;
  };
  CString& first = map[key(0)];
  // The second round refills the emptied map, so leftovers of the first round's removals would
  // show as wrong lookups or order.
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < 1000; ++i) map[key(i)] = key(i * 2);
    EXPECT_EQ(map.GetCount(), 1000);
    CString value;
    for (int i = 0; i < 1000; ++i) {
      ASSERT_TRUE(map.Lookup(key(i), value)) << i;
      EXPECT_EQ(value, key(i * 2));
    }
    EXPECT_FALSE(map.Lookup(key(1000), value));
    // Valid in round 0 alone: key 0 is removed further down, and the reference ends with its pair.
    if (round == 0) {
      EXPECT_EQ(first, key(0));  // the reference from before the table
    }
    // Taking out the even numbers leaves 500 gaps between live pairs; the odd ones must still come
    // out in ascending order.
    for (int i = 0; i < 1000; i += 2) EXPECT_TRUE(map.RemoveKey(key(i)));
    std::vector<P> expected;
    for (int i = 1; i < 1000; i += 2) expected.emplace_back(key(i), key(i * 2));
    EXPECT_EQ(Pairs(map), expected);
    for (int i = 1; i < 1000; i += 2) EXPECT_TRUE(map.RemoveKey(key(i)));
    EXPECT_TRUE(map.IsEmpty());
    EXPECT_EQ(map.GetStartPosition(), nullptr);
  }
  // A key handed over whole is the key the map keeps.
  CString handed = key(7);
  map[std::move(handed)] = u"seven";
  // Finds the pair made with the moved key and appends to it. Had that key been lost, this would
  // insert a second pair holding just "!".
  map[key(7)] += u"!";
  EXPECT_EQ(Pairs(map), (std::vector<P>{{key(7), u"seven!"}}));
}

// A map prepared for its pairs, with or without a hash table, behaves like
// one grown pair by pair; preparing a map that holds pairs changes nothing.
TEST(CMapStringToString, PreparedMapsHoldTheirPairs) {
  for (UINT prepared : {2u, 3u, 20u}) {
    CMapStringToString map;
    map.InitHashTable(prepared);
    EXPECT_TRUE(map.IsEmpty());
    EXPECT_EQ(map.GetStartPosition(), nullptr);
    std::vector<P> expected;
    // Five pairs more than prepared for, so sizes 2, 3 and 20 end at 7, 8 and 25 pairs and the map
    // has to grow past its preparation.
    for (UINT i = 0; i < prepared + 5; ++i) {
      CString key, value;
      key.Format(u"key %u", i);
      value.Format(u"value %u", i);
      map[key] = value;
      expected.emplace_back(key, value);
    }
    EXPECT_EQ(Pairs(map), expected) << prepared;
    CString value;
    EXPECT_TRUE(map.Lookup(u"key 1", value));
    EXPECT_EQ(value, u"value 1");
    EXPECT_TRUE(map.RemoveKey(u"key 0"));
    expected.erase(expected.begin());
    map.InitHashTable(100);
    EXPECT_EQ(Pairs(map), expected) << prepared;
  }
}

TEST(CMapStringToString, CountedSetAtInsertsAndReplacesPairs) {
  CMapStringToString map;
  const std::u16string text = u"title=Home Page of the holiday site|url";
  // The counts alone mark the ends here: "title" is followed by '=' in the text, not by a
  // terminator.
  map.SetAt(text.data(), 5, text.data() + 6, 28);   // a long value
  map.SetAt(text.data() + 36, 3, text.data() + 6, 4);
  map.SetAt(text.data(), 5, text.data() + 6, 4);   // replaced by a short one
  // A null pointer is accepted when its count is 0 and stands for an empty string.
  map.SetAt(nullptr, 0, nullptr, 0);               // the empty key
  EXPECT_EQ(Pairs(map), (std::vector<P>{{u"title", u"Home"}, {u"url", u"Home"}, {u"", u""}}));
  // A value taken from the pair it replaces.
  CString& url = map[u"url"];
  // The source points into the very value being replaced, so its two characters must survive until
  // they are copied: "Home" from index 1 gives "om".
  map.SetAt(u"url", 3, url.GetString() + 1, 2);
  EXPECT_EQ(map[u"url"], CString(u"om"));
  EXPECT_TRUE(CatchAs<CInvalidArgException>([&] { map.SetAt(u"x", -1, u"", 0); }));
  EXPECT_TRUE(CatchAs<CInvalidArgException>([&] { map.SetAt(nullptr, 1, u"", 0); }));
  // The value's count has to be checked before the key is inserted, or the count below would be 4.
  EXPECT_TRUE(CatchAs<CInvalidArgException>([&] { map.SetAt(u"new", 3, u"", -1); }));  // no pair added
  EXPECT_EQ(map.GetCount(), 3);
}

}  // namespace
