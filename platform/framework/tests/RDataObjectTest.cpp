#include "RDataObject.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "FrameworkErrors.h"
#include "RMBCString.h"
#include "RPersistantObject.h"

namespace {

// Catches a lock that ends at the first Unlock and a guard that leaks on an error.
TEST(RDataObjectTest, LocksNestAndTheGuardReleasesOnErrors) {
  RDataObject object;
  object.Initialize();
  EXPECT_TRUE(object.IsAllocated());
  object.Lock();
  object.Lock();
  object.Unlock();
  EXPECT_TRUE(object.IsLocked());
  object.Unlock();
  EXPECT_FALSE(object.IsLocked());

  try {
    RDataObjectLock outer(object);
    RDataObjectLock inner(object);
    EXPECT_EQ(object.GetLockCount(), 2u);
    throw std::runtime_error("failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(object.GetLockCount(), 0u);
}

// A persistent object whose data is one string.
class RTextObject : public RPersistantObject {
 public:
  std::string fText;
  int fReleases = 0;

  void ReleaseData() override {
    fText.clear();
    ++fReleases;
  }
  void ReadData(RArchive& archive) override {
    uint32_t size = 0;
    archive >> size;
    fText.assign(size, '\0');
    if (size) archive.Read(size, fText.data());
  }
  void WriteData(RArchive& archive) override {
    archive << static_cast<uint32_t>(fText.size());
    if (!fText.empty()) archive.Write(static_cast<YStreamLength>(fText.size()), fText.data());
  }
};

struct RPersistantObjectTest : ::testing::Test {
  RChunkStorage backstore;
  RTextObject object;

  void SetUp() override {
    object.Initialize();
    object.fText = "testo pi\xF9 lungo";
    backstore.AddChunk(MakeChunkTag("Qorn"));
    object.Associate(&backstore);
    backstore.SelectParentChunk();
  }
};

// Catches data lost when it leaves memory, a Lock that does not bring it back, and a
// backstore whose selection is moved by the object.
TEST_F(RPersistantObjectTest, DeallocatedDataComesBackOnLock) {
  RChunkStorage::RChunk* selected = backstore.GetSelectedChunk();
  object.Deallocate();
  EXPECT_FALSE(object.IsAllocated());
  EXPECT_TRUE(object.fText.empty());
  EXPECT_EQ(backstore.GetSelectedChunk(), selected);

  {
    RDataObjectLock lock(object);
    EXPECT_TRUE(object.IsAllocated());
    EXPECT_EQ(object.fText, "testo pi\xF9 lungo");
    // Locked data stays in memory.
    object.Deallocate();
    EXPECT_TRUE(object.IsAllocated());
  }
  // A shorter text written over a longer one reads back as itself.
  object.fText = "breve";
  object.Deallocate();
  object.Allocate();
  EXPECT_EQ(object.fText, "breve");
  EXPECT_EQ(backstore.GetSelectedChunk(), selected);
}

// Catches data dropped when the object is detached while its data is in the chunk.
TEST_F(RPersistantObjectTest, DetachingReadsWaitingDataBack) {
  object.Deallocate();
  object.Associate(nullptr);
  EXPECT_TRUE(object.IsAllocated());
  EXPECT_EQ(object.fText, "testo pi\xF9 lungo");

  // Without a chunk only the flag changes: the derived class released its data itself.
  object.Deallocate();
  EXPECT_FALSE(object.IsAllocated());
  EXPECT_EQ(object.fReleases, 1);
}

// Catches a damaged chunk that is read past its end or leaves the object half loaded.
TEST_F(RPersistantObjectTest, ADamagedChunkGivesTheFrameworkError) {
  object.Deallocate();
  backstore.SelectRootChunk();
  auto found = backstore.Start(MakeChunkTag("Qorn"));
  ASSERT_FALSE(found.AtEnd());
  backstore.SeekAbsolute(0);
  backstore << static_cast<uint32_t>(1000);
  backstore.SelectRootChunk();

  try {
    object.Allocate();
    FAIL() << "a size past the chunk was read";
  } catch (YException code) {
    EXPECT_EQ(code, kErrEndOfData);
  }
  EXPECT_FALSE(object.IsAllocated());
}

}  // namespace
