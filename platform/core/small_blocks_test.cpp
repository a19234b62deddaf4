#include "platform/core/small_blocks.h"

#include <platform/core/block_region.h>
#include <platform/core/collections.h>
#include <platform/core/cstring.h>
#include <platform/core/object.h>

#include <platform/core/sanitizers.h>

#include <gtest/gtest.h>

#include <malloc.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <set>
#include <thread>
#include <vector>

namespace {

struct Taken {
  unsigned char* bytes;
  size_t size;
  unsigned char mark;
};

// Every block holds its own mark in all its bytes until it is given back.
void ExpectIntact(const Taken& t) {
  for (size_t i = 0; i < t.size; ++i) ASSERT_EQ(t.bytes[i], t.mark) << "block of " << t.size << " bytes, byte " << i;
}

// Takes and gives blocks of sizes across the small classes and beyond, in a
// shuffled order, checking that none overlaps another and that each keeps
// the heap's alignment.
void Churn(unsigned seed, int rounds) {
  std::mt19937 random(seed);
  const size_t sizes[] = {0, 1, 7, 8, 9, 24, 40, 56, 57, 100, 255, 496, 503, 504, 505, 512, 4000, 70000};
  std::vector<Taken> live;
  for (int round = 0; round < rounds; ++round) {
    for (int i = 0; i < 300; ++i) {
      const size_t size = sizes[random() % std::size(sizes)];
      auto* bytes = static_cast<unsigned char*>(qs::SmallBlockTake(size));
      ASSERT_NE(bytes, nullptr);
      ASSERT_EQ(reinterpret_cast<std::uintptr_t>(bytes) % alignof(std::max_align_t), 0u);
      const auto mark = static_cast<unsigned char>(random());
      std::memset(bytes, mark, size);
      live.push_back({bytes, size, mark});
    }
    std::shuffle(live.begin(), live.end(), random);
    // Half go back; the rest stay into the next round.
    while (live.size() > 150) {
      ExpectIntact(live.back());
      qs::SmallBlockGive(live.back().bytes);
      live.pop_back();
    }
  }
  for (const Taken& t : live) {
    ExpectIntact(t);
    qs::SmallBlockGive(t.bytes);
  }
}

TEST(SmallBlocks, BlocksOfEverySizeStayApartAndAligned) {
  Churn(1, 40);
  qs::SmallBlockGive(nullptr);
}

TEST(SmallBlocks, ThreadsTakeAndGiveAtOnce) {
  std::vector<std::thread> threads;
  for (unsigned t = 0; t < 4; ++t) threads.emplace_back([t] { Churn(100 + t, 40); });
  for (std::thread& thread : threads) thread.join();
}

// A block taken on one thread may be given back on another.
TEST(SmallBlocks, BlocksGoBackFromAnotherThread) {
  std::vector<void*> blocks;
  for (int i = 0; i < 2000; ++i) blocks.push_back(qs::SmallBlockTake(static_cast<size_t>(i % 200)));
  std::thread other([&blocks] {
    for (void* block : blocks) qs::SmallBlockGive(block);
  });
  other.join();
  Churn(7, 5);
}

size_t HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

// A tree released and built again finds its blocks' chunks kept, within a
// bound: what a very large one leaves goes back to the heap.
TEST(SmallBlocks, EmptiedChunksStayForTheNextBlocksWithinABound) {
  if (QS_UNDER_SANITIZER) GTEST_SKIP() << "every block comes from the heap under the sanitizers";
  constexpr size_t kSize = 472;  // a class nothing else in these tests takes from
  std::vector<void*> blocks;
  blocks.reserve(40000);
  auto take = [&blocks](size_t count) {
    for (size_t i = 0; i < count; ++i) blocks.push_back(qs::SmallBlockTake(kSize));
  };
  auto giveAll = [&blocks] {
    for (void* block : blocks) qs::SmallBlockGive(block);
    blocks.clear();
  };
  const size_t start = HeapInUse();
  take(160);  // twenty chunks of eight blocks, about 77 KB
  const size_t built = HeapInUse();
  giveAll();
  EXPECT_GT(HeapInUse(), start + 70 * 1024) << "the emptied chunks went back to the heap";
  take(160);
  EXPECT_LE(HeapInUse(), built) << "the kept chunks were not used again";
  giveAll();

  take(40000);  // about 20 MB
  EXPECT_GT(HeapInUse(), start + 16 * 1024 * 1024);
  giveAll();
  EXPECT_LT(HeapInUse(), start + 256 * 1024);
}

// Blocks of a region stay whole after it closes, are given back in any order
// (from another thread too), and take the region's storage back with the last.
TEST(BlockRegion, BlocksOutliveTheRegionAndItsStorageGoesBackWithTheLast) {
  if (QS_UNDER_SANITIZER) GTEST_SKIP() << "every block comes from the heap under the sanitizers";
  std::vector<Taken> outer, inner;
  outer.reserve(2000);
  inner.reserve(1000);
  std::mt19937 random(11);
  const auto take = [&random](std::vector<Taken>& into, int count) {
    for (int i = 0; i < count; ++i) {
      const size_t size = random() % 520;  // the small classes and a few larger blocks
      auto* bytes = static_cast<unsigned char*>(qs::SmallBlockTake(size));
      ASSERT_NE(bytes, nullptr);
      ASSERT_EQ(reinterpret_cast<std::uintptr_t>(bytes) % alignof(void*), 0u);
      const auto mark = static_cast<unsigned char>(random());
      std::memset(bytes, mark, size);
      into.push_back({bytes, size, mark});
    }
  };
  const size_t start = HeapInUse();
  {
    QsBlockRegion region;
    take(outer, 1000);
    {
      QsBlockRegion nested;
      take(inner, 1000);
    }
    take(outer, 1000);
  }
  EXPECT_GT(HeapInUse(), start + 400 * 1024);
  std::shuffle(outer.begin(), outer.end(), random);
  for (size_t i = 0; i + 1 < outer.size(); ++i) {
    ExpectIntact(outer[i]);
    qs::SmallBlockGive(outer[i].bytes);
  }
  std::thread other([&inner] {
    for (const Taken& t : inner) {
      ExpectIntact(t);
      qs::SmallBlockGive(t.bytes);
    }
  });
  other.join();
  EXPECT_GT(HeapInUse(), start + 200 * 1024) << "the outer region went back before its last block";
  ExpectIntact(outer.back());
  qs::SmallBlockGive(outer.back().bytes);
  EXPECT_LT(HeapInUse(), start + 16 * 1024);
}

// Strings and collections made in a region are like any others: changed,
// copied and released after it closed.
TEST(BlockRegion, StringsAndCollectionsMadeInARegionOutliveIt) {
  CString kept;
  CMapStringToString map;
  CObList list;
  CStringArray element;  // any object the list can point at
  {
    QsBlockRegion region;
    kept = u"a text long enough for a block of its own";
    for (int i = 0; i < 100; ++i) {
      CString key;
      key.Format(u"key number %d of the map", i);
      map.SetAt(key, kept);
      list.AddTail(&element);
    }
  }
  CString copy = kept;
  kept += u", and longer";
  EXPECT_EQ(copy, CString(u"a text long enough for a block of its own"));
  CString value;
  ASSERT_TRUE(map.Lookup(u"key number 42 of the map", value));
  EXPECT_EQ(value, copy);
  map.RemoveKey(u"key number 42 of the map");
  EXPECT_EQ(map.GetCount(), 99);
  EXPECT_EQ(list.GetCount(), 100);
  list.RemoveAll();
}

}  // namespace
