#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RList.h"

namespace {

template <class T>
std::vector<T> Values(const RList<T>& list) {
  return std::vector<T>(list.begin(), list.end());
}

struct Counted {
  static inline int sLive = 0;
  Counted() { ++sLive; }
  virtual ~Counted() { --sLive; }
};

// Catches wrong linking: order, removal in the middle and an empty list's sentinel.
TEST(RList, KeepsInsertionOrderAndUnlinksCleanly) {
  RList<std::string> list;
  list.InsertAtEnd("a");
  list.InsertAtEnd("b");
  list.InsertAtEnd("c");
  EXPECT_EQ(Values(list), (std::vector<std::string>{"a", "b", "c"}));
  RList<std::string>::RListIterator b = list.Start();
  ++b;
  list.RemoveAt(b);
  EXPECT_EQ(Values(list), (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(list.Count(), 2);
  list.InsertAt(list.Start(), "z");
  RList<std::string>::RListIterator last = list.End();
  --last;
  EXPECT_EQ(*last, "c");
  EXPECT_EQ(Values(list), (std::vector<std::string>{"z", "a", "c"}));
  list.Empty();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_TRUE(list.Start() == list.End());
  RList<std::string>::RListIterator sentinel = list.End();
  EXPECT_TRUE(--sentinel == list.End());
  list.InsertAtEnd("again");
  EXPECT_EQ(Values(list), (std::vector<std::string>{"again"}));
}

// Catches a copy that shares nodes or a sentinel with its source, and self-assignment
// that empties the list.
TEST(RList, CopiesAreIndependent) {
  RList<int> list;
  for (int i = 0; i < 4; ++i) list.InsertAtEnd(i);
  RList<int> copy(list);
  RList<int> assigned;
  assigned.InsertAtEnd(99);
  assigned = list;
  RList<int>& alias = list;
  list = alias;
  copy.RemoveAt(copy.Start());
  EXPECT_EQ(Values(list), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(Values(copy), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(Values(assigned), (std::vector<int>{0, 1, 2, 3}));
}

// Catches DeleteAllItems stopping at a null element or leaving nodes behind.
TEST(RList, DeleteAllItemsSkipsNullsAndEmptiesTheList) {
  Counted::sLive = 0;
  RList<Counted*> list;
  list.InsertAtEnd(new Counted);
  list.InsertAtEnd(nullptr);
  list.InsertAtEnd(new Counted);
  list.InsertAtEnd(nullptr);
  EXPECT_EQ(Counted::sLive, 2);
  DeleteAllItems(list);
  EXPECT_EQ(Counted::sLive, 0);
  EXPECT_EQ(list.Count(), 0);
  EXPECT_TRUE(list.Start() == list.End());
}

}  // namespace
