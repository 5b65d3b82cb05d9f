/*
 * Exercises the engine's low-level containers: growing arrays, lockable memory handles, the class
 * registry, the sparse object set, key records and the damage list. Misuse is run inside the
 * guard, which turns the raised error into a status that the test can compare. Several tests then
 * look at the object again, to show that a refused operation left it as it was.
 */
#include "CT/SCMEMARR.h"

#include <gtest/gtest.h>

#include "CT/SCENTRY.h"
#include "CT/SCNSHMEM.h"
#include "CT/SCPARAGR.h"
#include "CT/SCRECORDS.h"
#include "CT/SCSET.h"
#include "CT/SCTBOBJ.h"

namespace {

using scengine::Guard;

TEST(SCMemArrayTest, CapacityIsTheNextBlockAboveTheCount) {
  scMemArray array(sizeof(int32_t), true);
  // Capacity is the next multiple of four strictly above the count: 0 and 1 items give 4, but
  // exactly 4 items already give 8. Removing everything brings it back to 4.
  EXPECT_EQ(array.GetCapacity(), 4);
  int32_t values[5] = {1, 2, 3, 4, 5};
  array.AppendElements(values, 1);
  EXPECT_EQ(array.GetCapacity(), 4);
  array.AppendElements(values + 1, 3);
  EXPECT_EQ(array.GetCapacity(), 8);
  array.RemoveAll();
  EXPECT_EQ(array.GetCapacity(), 4);
}

TEST(SCMemArrayTest, RemovingPastTheCountIsAnAssertionAndChangesNothing) {
  scHandleArray array(sizeof(int32_t), false);
  int32_t values[3] = {7, 8, 9};
  array.AppendElements(values, 3);
  // Two elements from index 2 would end at 4, past the count of 3. The whole request is refused,
  // so even the valid last element stays.
  EXPECT_EQ(Guard([&] { array.RemoveElements(2, 2); }), scERRassertFailed);
  EXPECT_EQ(array.GetNumItems(), 3);
  int32_t out[3] = {};
  array.GetElements(0, out, 3);
  EXPECT_EQ(out[2], 9);
}

TEST(SCMemArrayTest, LockedHandlesRefuseResizeAndDisposal) {
  scMemHandle handle = SCHandleNew(16);
  SCHandleLock(handle);
  // When the resize raises, the assignment does not happen and the handle keeps its old value,
  // which the following calls rely on.
  EXPECT_EQ(Guard([&] { handle = SCHandleResize(handle, 32); }), scERRassertFailed);
  EXPECT_EQ(Guard([&] { SCHandleDispose(handle); }), scERRassertFailed);
  EXPECT_EQ(SCHandleUnlock(handle), 0);
  EXPECT_EQ(Guard([&] { SCHandleUnlock(handle); }), scERRassertFailed);
  handle = SCHandleResize(handle, 32);
  EXPECT_EQ(SCHandleSize(handle), 32u);
  SCHandleDispose(handle);
}

TEST(SCMemArrayTest, OverwrittenHandleHeaderIsCaughtWhenLocking) {
  scMemHandle handle = SCHandleNew(8);
  char* saved = handle->block_;
  // Damages the header by hand, first the block pointer and then the size. Both are put back
  // before disposal, which needs a sound header.
  handle->block_ = nullptr;
  EXPECT_EQ(Guard([&] { SCHandleLock(handle); }), scERRassertFailed);
  handle->block_ = saved;
  handle->size_ = 4;
  EXPECT_EQ(Guard([&] { SCHandleLock(handle); }), scERRassertFailed);
  handle->size_ = 8;
  SCHandleDispose(handle);
}

TEST(SCMemArrayTest, KindTestsByName) {
  scContUnit para;
  EXPECT_TRUE(para.IsKindOf("scTBObj"));
  EXPECT_TRUE(para.IsKindOf("scContUnit"));
  EXPECT_FALSE(para.IsKindOf("scNoSuchClass"));
  EXPECT_FALSE(para.IsKindOf("scSimpleObject"));
  // An abstract class is registered and can be found by name, but creating an object of it raises
  // an error.
  EXPECT_EQ(Guard([] { scClassInfo::Find("scAbstractArray")->CreateObject(); }), scERRabstract);
  scObject* created = scClassInfo::Find("scContUnit")->CreateObject();
  ASSERT_NE(created, nullptr);
  EXPECT_TRUE(created->IsKindOf("scContUnit"));
  delete created;
}

TEST(SCMemArrayTest, SetFillsGapsAndDropsTrailingEmptySlots) {
  scSet set;
  scTBObj a, b;
  // Setting slot 9 of an empty set makes ten slots, with 0 to 8 null. An occupied slot cannot be
  // overwritten. Once the object in slot 9 is removed, the last used slot is 2, so the count falls
  // to 3.
  set.SetAt(9, &a);
  EXPECT_EQ(set.GetNumItems(), 10);
  EXPECT_EQ(set.GetAt(3), nullptr);
  EXPECT_EQ(Guard([&] { set.SetAt(9, &b); }), scERRassertFailed);
  set.SetAt(2, &b);
  set.Remove(&a);
  EXPECT_EQ(set.GetNumItems(), 3);
  set.Remove(&b);
  EXPECT_EQ(set.GetNumItems(), 0);
}

TEST(SCMemArrayTest, InvertTwiceGivesTheSameKeyRecord) {
  scKeyRecord key;
  key.keyCode = 'a';
  key.restoreCode = scBackSpace;
  key.flagA = 1;
  key.flagB = 2;
  // Inverting swaps the key code with the restore code and one flag with the other, so a second
  // call undoes the first.
  key.Invert();
  EXPECT_EQ(key.keyCode, scBackSpace);
  EXPECT_EQ(key.flagA, 2);
  key.Invert();
  EXPECT_EQ(key.keyCode, 'a');
  EXPECT_EQ(key.restoreCode, scBackSpace);
  EXPECT_EQ(key.flagA, 1);
  EXPECT_EQ(key.flagB, 2);
}

TEST(SCMemArrayTest, DamageListFindsEntriesByColumn) {
  scRedispList list;
  // A made-up address: the list may compare and store the pointer but must not follow it. Adding
  // the same column twice returns index 0 both times, so a column keeps one entry.
  scColumn* column = reinterpret_cast<scColumn*>(0x10);
  EXPECT_EQ(list.FindEntry(column), -1);
  EXPECT_EQ(list.AddEntry(column, nullptr), 0);
  EXPECT_EQ(list.AddEntry(column, nullptr), 0);
  EXPECT_TRUE(list.GetEntry(0).eraseArea.IsEmpty());
}

}  // namespace
