/*
 * Checks the Global memory calls: resizing movable and fixed blocks, counting locks, and answers
 * for freed or empty handles. A movable block is reached through GlobalLock, whose pointer must be
 * fetched again after a resize, while a fixed block's handle is its address.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "win/system.h"

namespace {

// A movable block grown to many times its size must keep its bytes and its handle.
TEST(GlobalMemory, MovableResizeKeepsContentAndHandle) {
  HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, 16);
  ASSERT_NE(mem, nullptr);
  EXPECT_EQ(GlobalSize(mem), 16u);
  auto* bytes = static_cast<char*>(GlobalLock(mem));
  ASSERT_NE(bytes, nullptr);
  // The accented letters take two bytes each in UTF-8, so 16 bytes fill the block before the text
  // ends. No final zero is copied, hence memcmp below.
  std::memcpy(bytes, "perché è così!", 16);
  // FALSE with NO_ERROR is no failure here: it says that the lock count reached zero.
  EXPECT_FALSE(GlobalUnlock(mem));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(NO_ERROR));

  HGLOBAL grown = GlobalReAlloc(mem, 1 << 20, GMEM_MOVEABLE | GMEM_ZEROINIT);
  ASSERT_EQ(grown, mem);
  EXPECT_EQ(GlobalSize(mem), static_cast<SIZE_T>(1 << 20));
  bytes = static_cast<char*>(GlobalLock(mem));
  EXPECT_EQ(std::memcmp(bytes, "perché è così!", 16), 0);
  // Only the added bytes are cleared, from index 16 to the last one.
  EXPECT_EQ(bytes[16], 0);
  EXPECT_EQ(bytes[(1 << 20) - 1], 0);
  GlobalUnlock(mem);
  EXPECT_EQ(GlobalFree(mem), nullptr);
}

// The text engine's pattern: a fixed block resized with movable | zero-init.
TEST(GlobalMemory, FixedBlockMovesOnlyWhenAllowed) {
  HGLOBAL fixed = GlobalAlloc(GMEM_FIXED, 64);
  ASSERT_NE(fixed, nullptr);
  EXPECT_EQ(GlobalLock(fixed), fixed);
  std::memset(fixed, 'x', 64);
  EXPECT_EQ(GlobalReAlloc(fixed, 1 << 16, GMEM_FIXED), nullptr);  // cannot grow in place
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
  EXPECT_EQ(GlobalSize(fixed), 64u);

  // 0x42 is GMEM_MOVEABLE (0x02) with GMEM_ZEROINIT (0x40). For a fixed block the first allows a
  // new address, so only the returned pointer may be used afterwards.
  HGLOBAL moved = GlobalReAlloc(fixed, 1 << 16, 0x42);
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(GlobalSize(moved), static_cast<SIZE_T>(1 << 16));
  EXPECT_EQ(static_cast<char*>(moved)[63], 'x');
  EXPECT_EQ(static_cast<char*>(moved)[64], 0);
  EXPECT_EQ(GlobalFree(moved), nullptr);
}

TEST(GlobalMemory, LockCountsAndBadHandles) {
  HGLOBAL mem = GlobalAlloc(GHND, 8);
  GlobalLock(mem);
  GlobalLock(mem);
  EXPECT_EQ(GlobalFlags(mem) & GMEM_LOCKCOUNT, 2u);
  // The count goes from 2 to 1 (TRUE), then to 0 (FALSE); a third unlock is an error.
  EXPECT_TRUE(GlobalUnlock(mem));
  EXPECT_FALSE(GlobalUnlock(mem));
  EXPECT_FALSE(GlobalUnlock(mem));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_LOCKED));
  EXPECT_EQ(GlobalFree(mem), nullptr);

  EXPECT_EQ(GlobalFree(mem), mem);  // already freed
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_EQ(GlobalLock(mem), nullptr);
  EXPECT_EQ(GlobalSize(mem), 0u);

  // A movable block of size zero is a valid handle without memory: it counts as discarded and
  // cannot be locked, but must still be freed.
  HGLOBAL discarded = GlobalAlloc(GMEM_MOVEABLE, 0);
  ASSERT_NE(discarded, nullptr);
  EXPECT_EQ(GlobalLock(discarded), nullptr);
  EXPECT_EQ(GlobalFlags(discarded) & GMEM_DISCARDED, static_cast<UINT>(GMEM_DISCARDED));
  GlobalFree(discarded);
}

}  // namespace
