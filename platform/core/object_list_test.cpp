#include <platform/core/collections.h>

#include <cstdint>
#include <vector>

#include "platform/testing/test_support.h"

using qs_test::CatchAs;

namespace {

class Item : public CObject {
 public:
  explicit Item(int v) : value(v) {}
  int value;
};

TEST(CObList, HeadTailOrderAndEmptyRemovalThrows) {
  Item a(1), b(2), c(3);
  CObList list;
  EXPECT_TRUE(CatchAs<CInvalidArgException>([&] { list.RemoveHead(); }));
  list.AddTail(&b);
  list.AddTail(&c);
  list.AddHead(&a);
  EXPECT_EQ(list.GetCount(), 3);
  std::vector<int> order;
  for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) order.push_back(static_cast<Item*>(list.GetNext(pos))->value);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(list.RemoveHead(), &a);
  EXPECT_EQ(list.RemoveTail(), &c);
  EXPECT_EQ(list.GetHead(), &b);
  EXPECT_EQ(list.RemoveHead(), &b);
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_TRUE(CatchAs<CInvalidArgException>([&] { list.RemoveTail(); }));
  EXPECT_TRUE(CatchAs<CInvalidArgException>([&] { list.GetHead(); }));
}

TEST(CObList, PositionsSurviveOtherChanges) {
  Item a(1), b(2), c(3);
  CObList list;
  const POSITION pb = list.AddTail(&b);
  list.AddHead(&a);
  list.AddTail(&c);
  EXPECT_EQ(list.GetAt(pb), &b);
  EXPECT_EQ(list.FindIndex(2), list.Find(&c));
  EXPECT_EQ(list.FindIndex(3), nullptr);
  list.RemoveAt(pb);
  EXPECT_EQ(list.Find(&b), nullptr);
  POSITION pos = list.GetTailPosition();
  EXPECT_EQ(list.GetPrev(pos), &c);
  EXPECT_EQ(list.GetPrev(pos), &a);
  EXPECT_EQ(pos, nullptr);
}

// Nodes come from the list's blocks; a list emptied and filled again, or
// grown far past one block, keeps its order and its positions.
TEST(CObList, ManyNodesAcrossBlocksAndRefills) {
  std::vector<Item> items;
  for (int i = 0; i < 100; ++i) items.emplace_back(i);
  CObList list;
  for (int round = 0; round < 3; ++round) {
    std::vector<POSITION> positions;
    for (Item& item : items) positions.push_back(list.AddTail(&item));
    ASSERT_EQ(list.GetCount(), 100);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(list.GetAt(positions[static_cast<size_t>(i)]), &items[static_cast<size_t>(i)]);
    for (int i = 0; i < 100; i += 2) list.RemoveAt(positions[static_cast<size_t>(i)]);
    std::vector<int> order;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) order.push_back(static_cast<Item*>(list.GetNext(pos))->value);
    std::vector<int> odd;
    for (int i = 1; i < 100; i += 2) odd.push_back(i);
    EXPECT_EQ(order, odd);
    while (!list.IsEmpty()) list.RemoveHead();
  }
  list.AddHead(&items[5]);
  EXPECT_EQ(list.GetTail(), &items[5]);
}

// A reserved list takes the nodes of its first elements from one block, side
// by side; past them, and on a list that had nodes, it grows as before.
TEST(CObList, ReserveTakesOneBlockForTheElementsToCome) {
  std::vector<Item> items;
  for (int i = 0; i < 8; ++i) items.emplace_back(i);
  CObList list;
  list.Reserve(5);
  EXPECT_TRUE(list.IsEmpty());
  std::vector<std::uintptr_t> nodes;
  for (Item& item : items) nodes.push_back(reinterpret_cast<std::uintptr_t>(list.AddTail(&item)));
  const std::uintptr_t step = nodes[1] - nodes[0];
  for (size_t i = 1; i < 5; ++i) EXPECT_EQ(nodes[i] - nodes[i - 1], step) << i;
  std::vector<int> order;
  for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) order.push_back(static_cast<Item*>(list.GetNext(pos))->value);
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
  list.Reserve(100);  // holds nodes already: nothing happens
  EXPECT_EQ(list.GetCount(), 8);
  list.RemoveAll();
  // Reserved and never filled: its block goes with the list.
  CObList unused;
  unused.Reserve(3);
  unused.Reserve(0);
}

}  // namespace
