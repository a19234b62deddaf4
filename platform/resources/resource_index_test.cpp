#include "platform/resources/resource_index.h"

#include <platform/resources/module.h>

#include <gtest/gtest.h>

#include "platform/resources/res_stream_builder.h"

namespace {

using qs::ResourceIndex;
using qs::ResourceKey;
using qs_test::ResStreamBuilder;

std::vector<BYTE> Sample() {
  return ResStreamBuilder()
      .Add(WORD{2}, WORD{32552}, {1, 2, 3})
      .Add(std::u16string(u"PNG"), std::u16string(u"Logo"), {9, 8, 7, 6, 5})
      .Add(WORD{240}, std::u16string(u"STYLE"), {})
      .Bytes();
}

TEST(ResourceIndexTest, FindsNumberedAndNamedEntries) {
  const std::vector<BYTE> bytes = Sample();
  ResourceIndex index;
  ASSERT_TRUE(index.Parse(bytes.data(), bytes.size()));
  ASSERT_EQ(index.Entries().size(), 3u) << "the leading marker entry is not indexed";

  struct Case {
    LPCWSTR type;
    LPCWSTR name;
    DWORD expectedSize;  // 0xFFFFFFFF: not found
  } cases[] = {
      {MAKEINTRESOURCEW(2), MAKEINTRESOURCEW(32552), 3},
      {u"#2", u"#32552", 3},                 // "#n" names a number
      {u"png", u"LOGO", 5},                  // texts ignore letter case
      {u"PNG", u"Logo", 5},
      {MAKEINTRESOURCEW(240), u"style", 0},  // an empty entry is still an entry
      {MAKEINTRESOURCEW(2), MAKEINTRESOURCEW(32553), 0xFFFFFFFF},
      {u"2", MAKEINTRESOURCEW(32552), 0xFFFFFFFF},  // the text "2" is not the number 2
      {u"PNG", u"Logo2", 0xFFFFFFFF},
      {MAKEINTRESOURCEW(0), MAKEINTRESOURCEW(0), 0xFFFFFFFF},  // the marker cannot be found
  };
  for (const Case& c : cases) {
    const HRSRC__* found = index.Find(ResourceKey::From(c.type), ResourceKey::From(c.name));
    SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
    if (c.expectedSize == 0xFFFFFFFF) {
      EXPECT_EQ(found, nullptr);
    } else {
      ASSERT_NE(found, nullptr);
      EXPECT_EQ(found->size, c.expectedSize);
      EXPECT_EQ(found->language, 0x0409);
    }
  }
  const HRSRC__* logo = index.Find(ResourceKey::From(u"PNG"), ResourceKey::From(u"Logo"));
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(std::vector<BYTE>(logo->data, logo->data + logo->size), (std::vector<BYTE>{9, 8, 7, 6, 5}));
}

TEST(ResourceIndexTest, FirstEntryInStreamOrderWins) {
  const std::vector<BYTE> bytes =
      ResStreamBuilder().Add(WORD{6}, WORD{1}, {1}, 0x0407).Add(WORD{6}, WORD{1}, {2, 2}, 0x0409).Bytes();
  ResourceIndex index;
  ASSERT_TRUE(index.Parse(bytes.data(), bytes.size()));
  const HRSRC__* found = index.Find(ResourceKey::From(MAKEINTRESOURCEW(6)), ResourceKey::From(MAKEINTRESOURCEW(1)));
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->language, 0x0407);
}

TEST(ResourceIndexTest, LastEntryNeedNotBePadded) {
  std::vector<BYTE> bytes = ResStreamBuilder().Add(WORD{10}, WORD{1}, {1, 2, 3}).Bytes();
  bytes.pop_back();  // the padding byte after the three data bytes
  ResourceIndex index;
  EXPECT_TRUE(index.Parse(bytes.data(), bytes.size()));
  EXPECT_EQ(index.Entries().size(), 1u);
}

// Offsets into the first real entry, which starts after the 32-byte marker.
constexpr size_t kEntry = 32;

void PatchDword(std::vector<BYTE>& bytes, size_t at, DWORD v) { std::memcpy(&bytes[at], &v, 4); }

TEST(ResourceIndexTest, RejectsEachKindOfDamage) {
  const std::vector<BYTE> good = ResStreamBuilder().Add(std::u16string(u"AB"), WORD{1}, {1, 2, 3, 4}).Bytes();
  // Entry layout: data size, header size (36), "AB\0" (6 bytes), 0xFFFF 1,
  // padding to 20, then the 16-byte tail, then the data.
  struct Damage {
    const char* what;
    void (*apply)(std::vector<BYTE>&);
  } damages[] = {
      {"data size beyond the stream", [](std::vector<BYTE>& b) { PatchDword(b, kEntry, 5); }},
      {"huge data size", [](std::vector<BYTE>& b) { PatchDword(b, kEntry, 0xFFFFFFF0u); }},
      {"header size beyond the stream", [](std::vector<BYTE>& b) { PatchDword(b, kEntry + 4, 400); }},
      {"header size below the smallest header", [](std::vector<BYTE>& b) { PatchDword(b, kEntry + 4, 28); }},
      {"header too short for its names", [](std::vector<BYTE>& b) { PatchDword(b, kEntry + 4, 32); }},
      {"name text without a terminator",
       [](std::vector<BYTE>& b) {
         for (size_t i = kEntry + 8; i < kEntry + 36; i += 2) b[i] = 'x', b[i + 1] = 0;
       }},
      {"stray bytes after the last entry", [](std::vector<BYTE>& b) { b.insert(b.end(), {1, 0, 0, 0}); }},
  };
  for (const Damage& d : damages) {
    std::vector<BYTE> bytes = good;
    d.apply(bytes);
    ResourceIndex index;
    EXPECT_FALSE(index.Parse(bytes.data(), bytes.size())) << d.what;
    EXPECT_TRUE(index.Entries().empty()) << d.what;
  }
}

TEST(ResourceIndexTest, EveryTruncationIsRejectedWithoutReadingPastTheEnd) {
  const std::vector<BYTE> full = Sample();
  // A stream is complete when it ends after an entry's data, before or
  // within the padding that follows it.
  std::vector<std::pair<size_t, size_t>> ends;
  for (size_t pos = 0; pos < full.size();) {
    DWORD dataSize, headerSize;
    std::memcpy(&dataSize, &full[pos], 4);
    std::memcpy(&headerSize, &full[pos + 4], 4);
    const size_t dataEnd = pos + headerSize + dataSize;
    pos = (dataEnd + 3) & ~size_t{3};
    ends.emplace_back(dataEnd, pos);
  }
  for (size_t n = 1; n < full.size(); ++n) {
    // An exact-size copy, so that a read past the end shows under ASan.
    std::vector<BYTE> prefix(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n));
    ResourceIndex index;
    bool complete = false;
    for (auto [dataEnd, paddedEnd] : ends) complete = complete || (n >= dataEnd && n <= paddedEnd);
    EXPECT_EQ(index.Parse(prefix.data(), prefix.size()), complete) << "prefix of " << n << " bytes";
  }
}

}  // namespace
