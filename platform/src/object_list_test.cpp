/*
 * Runs CObList through its ends, its positions and its empty state. The items live on the stack
 * and are declared before the list, which holds bare pointers to them, so identity can be checked
 * by address.
 */
#include <platform/collections.h>

#include "test_support.h"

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
  // Index 2 is c in the order a, b, c; index 3 is one past the end and gives null.
  EXPECT_EQ(list.FindIndex(2), list.Find(&c));
  EXPECT_EQ(list.FindIndex(3), nullptr);
  list.RemoveAt(pb);
  EXPECT_EQ(list.Find(&b), nullptr);
  POSITION pos = list.GetTailPosition();
  EXPECT_EQ(list.GetPrev(pos), &c);
  // With b gone, c's previous link must lead straight to a.
  EXPECT_EQ(list.GetPrev(pos), &a);
  EXPECT_EQ(pos, nullptr);
}

}  // namespace
