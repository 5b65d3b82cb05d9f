#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "RArray.h"
#include "RRect.h"

namespace {

std::vector<int32_t> Values(const RArray<int32_t>& array) { return std::vector<int32_t>(array.begin(), array.end()); }

RArray<int32_t> Filled(int32_t growBy, int32_t count) {
  RArray<int32_t> array(growBy);
  for (int32_t i = 0; i < count; ++i) array.InsertAtEnd(i);
  return array;
}

// Counts live objects and can be told to fail on a later copy.
struct Tracked {
  static inline int sLive = 0;
  static inline int sCopiesUntilFailure = -1;
  int value = 0;
  Tracked(int v = 0) : value(v) { ++sLive; }
  Tracked(const Tracked& other) : value(other.value) {
    if (sCopiesUntilFailure == 0) throw std::runtime_error("copy failed");
    if (sCopiesUntilFailure > 0) --sCopiesUntilFailure;
    ++sLive;
  }
  Tracked& operator=(const Tracked&) = default;
  ~Tracked() { --sLive; }
};

// Catches a growth rule other than "exactly grow-by more slots per overflow".
TEST(RArray, InsertAtEndGrowsByTheGrowByStep) {
  RArray<int32_t> array(64);
  EXPECT_EQ(array.GetData(), nullptr);
  array.InsertAtEnd(0);
  EXPECT_EQ(array.Count(), 1);
  EXPECT_EQ(array.Capacity(), 64);
  for (int32_t i = 1; i < 64; ++i) array.InsertAtEnd(i);
  EXPECT_EQ(array.Capacity(), 64);
  array.InsertAtEnd(64);
  EXPECT_EQ(array.Capacity(), 128);
  ASSERT_EQ(array.Count(), 65);
  for (int32_t i = 0; i < 65; ++i) EXPECT_EQ(*array.GetAt(i), i);
}

// Catches AppendRange rounding the capacity wrongly.
TEST(RArray, AppendRangeRoundsCountUpToAMultipleOfGrowBy) {
  struct Case {
    int32_t existing;
    int32_t appended;
    int32_t capacity;
  };
  const Case cases[] = {{0, 70, 128}, {60, 10, 128}, {60, 4, 64}, {0, 64, 64}, {0, 1, 64}};
  for (const Case& c : cases) {
    RArray<int32_t> array = Filled(64, c.existing);
    if (c.existing == 60) {
      ASSERT_EQ(array.Capacity(), 64);
    }
    const RArray<int32_t> source = Filled(64, c.appended);
    array.AppendRange(source.Start(), source.End());
    EXPECT_EQ(array.Capacity(), c.capacity) << c.existing << " + " << c.appended;
    ASSERT_EQ(array.Count(), c.existing + c.appended);
    EXPECT_EQ(array[c.existing], 0);
    EXPECT_EQ(array[array.Count() - 1], c.appended - 1);
  }
}

// Catches a lost or misplaced element when inserting in front of a full array.
TEST(RArray, InsertAtStartOfAFullArrayPutsTheValueFirst) {
  RArray<int32_t> array = Filled(4, 4);
  ASSERT_EQ(array.Capacity(), 4);
  array.InsertAt(array.Start(), 99);
  EXPECT_EQ(Values(array), (std::vector<int32_t>{99, 0, 1, 2, 3}));
  EXPECT_EQ(array.Capacity(), 8);
  array.InsertAt(array.Start() + 2, 7);
  EXPECT_EQ(Values(array), (std::vector<int32_t>{99, 0, 7, 1, 2, 3}));
}

// Catches inserting a reference to an element that the shift has already overwritten.
TEST(RArray, InsertAtTakesAValueFromTheArrayItself) {
  RArray<int32_t> array = Filled(8, 4);
  array.InsertAt(array.Start(), array[2]);
  EXPECT_EQ(Values(array), (std::vector<int32_t>{2, 0, 1, 2, 3}));
  array.InsertAt(array.End(), array[0]);
  EXPECT_EQ(Values(array), (std::vector<int32_t>{2, 0, 1, 2, 3, 2}));
}

// Catches RemoveAt moving the wrong elements or touching the buffer.
TEST(RArray, RemoveAtShiftsTheTailAndKeepsTheBuffer) {
  RArray<int32_t> array = Filled(8, 5);
  int32_t* buffer = array.GetData();
  array.RemoveAt(array.End() - 1);
  EXPECT_EQ(Values(array), (std::vector<int32_t>{0, 1, 2, 3}));
  array.RemoveAt(array.Start());
  EXPECT_EQ(Values(array), (std::vector<int32_t>{1, 2, 3}));
  array.RemoveAt(array.Start() + 1);
  EXPECT_EQ(Values(array), (std::vector<int32_t>{1, 3}));
  EXPECT_EQ(array.GetData(), buffer);
  EXPECT_EQ(array.Capacity(), 8);
}

// Catches Empty freeing the buffer it should keep for reuse.
TEST(RArray, EmptyKeepsTheBuffer) {
  RArray<int32_t> array = Filled(8, 3);
  int32_t* buffer = array.GetData();
  array.Empty();
  EXPECT_EQ(array.Count(), 0);
  EXPECT_TRUE(array.Start() == array.End());
  EXPECT_EQ(array.GetData(), buffer);
  array.InsertAtEnd(5);
  EXPECT_EQ(array.GetData(), buffer);
}

// Catches copies whose rectangles still refer to the source's values.
TEST(RArray, CopiedRectanglesBindTheirReferencesToTheCopy) {
  RArray<RRect<float>> source(2);
  for (int i = 0; i < 5; ++i) source.InsertAtEnd(RRect<float>(float(i), 0, 10, 10));
  source.InsertAt(source.Start() + 1, RRect<float>(-1, -1, 1, 1));
  RArray<RRect<float>> copy(source);
  RArray<RRect<float>> assigned(4);
  assigned = source;
  for (const RArray<RRect<float>>* array : {&source, &copy, &assigned}) {
    for (const RRect<float>& rect : *array) {
      EXPECT_EQ(&rect.left, &rect.m_TopLeft.x);
      EXPECT_EQ(&rect.bottom, &rect.m_BottomRight.y);
    }
  }
  copy[0].left = 42;
  EXPECT_EQ(source[0].left, 0.0f);
  EXPECT_EQ(copy.GetGrowBy(), 2);
}

// Catches self-assignment emptying the array.
TEST(RArray, SelfAssignmentLeavesTheArrayUnchanged) {
  RArray<int32_t> array = Filled(4, 6);
  RArray<int32_t>& alias = array;
  array = alias;
  array.CopyFrom(alias);
  EXPECT_EQ(Values(array), (std::vector<int32_t>{0, 1, 2, 3, 4, 5}));
}

// Catches reading the freed block when a range of the array is appended to itself.
TEST(RArray, AppendingItsOwnRangeIsSafe) {
  RArray<int32_t> array = Filled(4, 4);
  array.AppendRange(array.Start(), array.End());
  EXPECT_EQ(Values(array), (std::vector<int32_t>{0, 1, 2, 3, 0, 1, 2, 3}));
}

// Catches leaked or doubly destroyed elements across growth, removal and emptying.
TEST(RArray, EveryElementIsDestroyedExactlyOnce) {
  Tracked::sLive = 0;
  {
    RArray<Tracked> array(3);
    for (int i = 0; i < 10; ++i) array.InsertAt(array.Start(), Tracked(i));
    array.RemoveAt(array.Start() + 4);
    RArray<Tracked> copy(array);
    copy.AppendRange(array.Start(), array.End());
    EXPECT_EQ(Tracked::sLive, 9 + 18);
    array.Empty();
    EXPECT_EQ(Tracked::sLive, 18);
  }
  EXPECT_EQ(Tracked::sLive, 0);
}

// Catches a failed growth that leaves the array half changed.
TEST(RArray, AFailedGrowthLeavesTheArrayAsItWas) {
  Tracked::sLive = 0;
  {
    RArray<Tracked> array(2);
    array.InsertAtEnd(Tracked(1));
    array.InsertAtEnd(Tracked(2));
    Tracked* buffer = array.GetData();
    const Tracked extra(3);
    const RArray<Tracked> more(array);
    for (int failAfter : {0, 1, 2}) {
      Tracked::sCopiesUntilFailure = failAfter;
      EXPECT_THROW(array.InsertAt(array.Start(), extra), std::runtime_error);
      Tracked::sCopiesUntilFailure = failAfter;
      EXPECT_THROW(array.AppendRange(more.Start(), more.End()), std::runtime_error);
      Tracked::sCopiesUntilFailure = -1;
      ASSERT_EQ(array.Count(), 2);
      EXPECT_EQ(array.GetData(), buffer);
      EXPECT_EQ(array[0].value, 1);
      EXPECT_EQ(array[1].value, 2);
    }
    EXPECT_EQ(Tracked::sLive, 5);
  }
  EXPECT_EQ(Tracked::sLive, 0);
}

// Catches iterator arithmetic that does not step by whole elements.
TEST(RArray, IteratorsStepByElements) {
  RArray<int32_t> array = Filled(4, 5);
  RArray<int32_t>::RArrayIterator it = array.Start();
  RArray<int32_t>::RArrayIterator old = it++;
  EXPECT_EQ(*old, 0);
  EXPECT_EQ(*it, 1);
  EXPECT_EQ(*(it + 3), 4);
  EXPECT_EQ(*(array.End() - 1), 4);
  EXPECT_TRUE(array.Start() + 5 == array.End());
  EXPECT_EQ(array.GetData() + 2, array.GetAt(2));
}

}  // namespace
