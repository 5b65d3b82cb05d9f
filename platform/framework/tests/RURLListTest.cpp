// The document's list of web links: one entry per address, stored and read back.
#include "RURLList.h"

#include <gtest/gtest.h>

#include "FrameworkErrors.h"
#include "RScript.h"

namespace {

TEST(RURLListTest, AnAddressGetsOneEntryWhoseIdStays) {
  RURLList list;
  RURL* first = list.AddURL("http://127.0.0.1/è");
  RURL* second = list.AddURL("http://127.0.0.1/b");
  // Adding a known address hands back the same RURL pointer and makes no new entry, which is why
  // the stored copy below counts two after three calls.
  EXPECT_EQ(list.AddURL("http://127.0.0.1/è"), first);
  EXPECT_NE(first->GetID(), second->GetID());
  EXPECT_EQ(list.FindURL(second->GetID()), second);
  EXPECT_EQ(list.FindURL(0), nullptr);

  RScript stored;
  list.WriteURLList(stored);
  RURLList read;
  read.ReadURLList(stored);
  ASSERT_EQ(read.GetURLCount(), 2u);
  EXPECT_EQ(read.FindURL(first->GetID())->GetURL(), "http://127.0.0.1/è");
  // New entries never take a stored id.
  EXPECT_GT(read.AddURL("http://127.0.0.1/c")->GetID(), second->GetID());
}

TEST(RURLListTest, DamagedListsAreRefusedAndLeaveTheListAlone) {
  struct Case {
    const char* fault;
    uint32_t count;
    std::vector<uint32_t> ids;
    uint32_t error;
  };
  const Case cases[] = {
      {"a repeated id is read", 2, {4, 4}, kErrDamagedFile},
      {"id 0 is read", 1, {0}, kErrDamagedFile},
      {"a count past the data is read", 3, {1, 2}, kErrEndOfData},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    RScript stored;
    stored << c.count;
    // The stored form is the count, then an id and a string for each entry. A count of 3 with two
    // entries runs out of data on the third.
    for (uint32_t id : c.ids) stored << id << RMBCString("x");
    RURLList list;
    // This entry gets id 1. The third case holds two readable entries before its failure, yet the
    // list must still hold only this one, so entries may not enter the list before the whole read
    // has succeeded.
    list.AddURL("kept");
    uint32_t error = 0;
    try {
      list.ReadURLList(stored);
    } catch (YException code) {
      error = code;
    }
    EXPECT_EQ(error, c.error);
    ASSERT_EQ(list.GetURLCount(), 1u);
    EXPECT_EQ(list.FindURL(1)->GetURL(), "kept");
  }
}

}  // namespace
