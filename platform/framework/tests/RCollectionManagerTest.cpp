#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "RAlert.h"
#include "RCollectionManager.h"
#include "win/module.h"
#include "zyl_testing/temporary_folder.h"

namespace {

int gAlerts = 0;
int CountAlert(const char*, const char*, UINT) {
  ++gAlerts;
  return 1;  // OK
}

// A collection file of `id` at root/Collections/<folder>/<name>.
void WriteCollection(const std::string& root, const char* folder, const char* name, uint32_t id) {
  std::filesystem::create_directories(root + "/Collections/" + folder);
  RChunkStorage storage(RMBCString((root + "/Collections/" + folder + "/" + name).c_str()), RChunkStorage::kOpenCreate);
  storage.AddChunk(MakeChunkTag("CLHD"));
  storage << id;
  storage.SelectRootChunk();
  storage.Commit();
}

uint32_t IdOf(RChunkStorage* storage) {
  storage->SelectRootChunk();
  storage->Start(MakeChunkTag("CLHD"));
  uint32_t id = 0;
  *storage >> id;
  return id;
}

class RCollectionManagerTest : public testing::Test {
 protected:
  void SetUp() override {
    gAlerts = 0;
    RAlert::SetPresenter(CountAlert);
    fProgram = fFolder.File("program");
    fDisc = fFolder.File("disc");
    fManager.SetCollectionRoots({fProgram.c_str(), fDisc.c_str()});
  }
  void TearDown() override { RAlert::SetPresenter(nullptr); }

  zyl::testing::TemporaryFolder fFolder;
  std::string fProgram, fDisc;
  RCollectionManager fManager;
};

// Catches files of other types, a collection opened twice under two roots, files out of
// root or name order, and an open that does not say when there is nothing.
TEST_F(RCollectionManagerTest, OpensTheFilesOfOneTypeOncePerId) {
  WriteCollection(fProgram, "Backdrops", "b.col", 20);
  WriteCollection(fProgram, "Backdrops", "a.col", 10);
  WriteCollection(fProgram, "Borders", "c.col", 30);
  WriteCollection(fDisc, "Backdrops", "a.col", 10);
  WriteCollection(fDisc, "Backdrops", "z.col", 40);
  int status = -1;
  RArray<RChunkStorage*>& backdrops = fManager.OpenCollectionsOfType(kBackdropCollection, &status);
  EXPECT_EQ(status, kCollectionsOpen);
  ASSERT_EQ(backdrops.Count(), 3);
  EXPECT_EQ(IdOf(backdrops[0]), 10u);
  EXPECT_EQ(IdOf(backdrops[1]), 20u);
  EXPECT_EQ(IdOf(backdrops[2]), 40u);
  RMBCString prefix;
  fManager.UpdateImageByReferencePathPrefix(backdrops[2]);
  ASSERT_TRUE(fManager.GetImageByReferencePathPrefix(backdrops[2], prefix));
  EXPECT_EQ(prefix, fDisc.c_str());

  EXPECT_EQ(fManager.OpenCollectionsOfType(kLineCollection, &status).Count(), 0);
  EXPECT_EQ(status, kNoCollections);
  EXPECT_EQ(gAlerts, 0);
}

// Catches files closed while another user still holds the type, or kept after the last.
TEST_F(RCollectionManagerTest, ClosesWithTheLastUser) {
  WriteCollection(fProgram, "Art", "a.col", 1);
  RArray<RChunkStorage*>& first = fManager.OpenCollectionsOfType(kArtCollection);
  RChunkStorage* storage = first[0];
  RArray<RChunkStorage*>& second = fManager.OpenCollectionsOfType(kArtCollection);
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(second.Count(), 1);
  fManager.CloseCollectionsOfType(kArtCollection);
  ASSERT_EQ(first.Count(), 1);
  EXPECT_EQ(first[0], storage);
  EXPECT_EQ(IdOf(storage), 1u);
  fManager.CloseCollectionsOfType(kArtCollection);
  EXPECT_EQ(first.Count(), 0);
  fManager.CloseCollectionsOfType(kArtCollection);
  fManager.CloseCollectionsOfType(kPhotoFrameCollection);
  EXPECT_EQ(fManager.OpenCollectionsOfType(kArtCollection).Count(), 1);
}

// Catches a file that is not a chunk tree stopping the others or refused silently, and
// hidden files (a safe save's temporary file) taken for collections.
TEST_F(RCollectionManagerTest, DamagedFileIsLeftOutAndTold) {
  WriteCollection(fProgram, "Frames", "a.col", 1);
  std::ofstream(fProgram + "/Collections/Frames/b.col") << "non una collezione";
  std::ofstream(fProgram + "/Collections/Frames/.a.col.Xy12Z9") << "un salvataggio a met\xE0";
  WriteCollection(fProgram, "Frames", "c.col", 3);
  EXPECT_EQ(fManager.OpenCollectionsOfType(kPhotoFrameCollection).Count(), 2);
  EXPECT_EQ(gAlerts, 1);
}

// Catches a prefix still given for a collection whose medium went away, and the product
// medium not preferred over the program's own folder.
TEST_F(RCollectionManagerTest, ReferencePathPrefixes) {
  RMBCString prefix;
  EXPECT_FALSE(fManager.GetImageByReferencePathPrefix(nullptr, prefix));
  WriteCollection(fProgram, "FullMasks", "a.col", 1);
  fManager.UpdateImageByReferencePathPrefix(nullptr);
  ASSERT_TRUE(fManager.GetImageByReferencePathPrefix(nullptr, prefix));
  EXPECT_EQ(prefix, fProgram.c_str());
  WriteCollection(fDisc, "FullMasks", "b.col", 2);
  fManager.UpdateImageByReferencePathPrefix(nullptr);
  ASSERT_TRUE(fManager.GetImageByReferencePathPrefix(nullptr, prefix));
  EXPECT_EQ(prefix, fDisc.c_str());

  RArray<RChunkStorage*>& masks = fManager.OpenCollectionsOfType(kFullMaskCollection);
  ASSERT_EQ(masks.Count(), 2);
  std::filesystem::remove_all(fDisc);
  EXPECT_TRUE(fManager.GetImageByReferencePathPrefix(masks[1], prefix));
  fManager.UpdateImageByReferencePathPrefix(masks[1]);
  EXPECT_FALSE(fManager.GetImageByReferencePathPrefix(masks[1], prefix));
  fManager.UpdateImageByReferencePathPrefix(nullptr);
  ASSERT_TRUE(fManager.GetImageByReferencePathPrefix(nullptr, prefix));
  EXPECT_EQ(prefix, fProgram.c_str());
}

// Catches default roots without the program's folder first, or with the system's root.
TEST(RCollectionManagerRootsTest, DefaultRoots) {
  char program[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, program, sizeof program);
  const std::string folder = std::filesystem::path(program).parent_path().string();
  RCollectionManager manager;
  const std::vector<RMBCString> roots = manager.GetCollectionRoots();
  ASSERT_GE(roots.size(), 2u);
  EXPECT_EQ(roots[0], folder.c_str());
  EXPECT_EQ(std::find(roots.begin(), roots.end(), RMBCString("/")), roots.end());
  EXPECT_EQ(&RCollectionManager::TheCollectionManager(), &RCollectionManager::TheCollectionManager());
}

}  // namespace
