// The splash store over a private registry: listings, records, pruning and deletion,
// and what a view writes back.
#include "cDSSStore.h"

#include <gtest/gtest.h>

#include <fstream>

#include "splash_test_support.h"

using namespace splash_test;

namespace {

// Each test gets its own folder_, which holds the image files; records are built from Spec and
// then varied by the test.
class Store : public ::testing::Test {
 protected:
  // The file holds a single "x" and is no picture, which is enough because pruning asks only
  // whether the image is there. The temporary stream closes at the end of its statement, so the
  // file is complete before its path is returned.
  std::string Image(const std::string& name) {
    const std::string path = folder_.path() + "/" + name;
    std::ofstream(path) << "x";
    return path;
  }
  // One show-list entry goes with one zero count. A test that changes showList has to give
  // numViews a matching number of counts, as the view test below does.
  SplashSpec Spec(const std::string& id, const std::string& image) {
    SplashSpec spec;
    spec.id = id;
    spec.image = image;
    spec.showList = "Prog";
    spec.numViews = Counts({0});
    return spec;
  }

  ScopedUserData folder_;
};

}  // namespace

TEST_F(Store, OpenCreatesTheRootAndListsUpToALongName) {
  cDSSStore store;
  store.open("Prog");
  EXPECT_TRUE(KeyExists(RootPath() + "\\SSIDs"));
  EXPECT_TRUE(store.splashIds().empty());

  // Names of 15 characters are the longest that list. "Sixteen_chars_ab" has 16 and ends the
  // listing, so "Zeta" is lost. Enumeration is by name, not by creation: "Uno" is added first but
  // sorts after the 16-character "Sedici_caratteri", so only "Quindici_chars_" remains of the
  // programs.
  for (const char* id : {"Alfa", "Beta", "Sixteen_chars_ab", "Zeta"}) SetNumber(SplashPath(id), "Version", 1);
  for (const char* program : {"Uno", "Quindici_chars_", "Sedici_caratteri", "Zzz"}) AddProgram(program, 1);
  SetText(RootPath(), "RecentlySeen", "Beta,,Alfa_but_much_too_long");
  SetText(RootPath(), "StorageLocation", "/srv/splash");
  // The program id is cut to 15 characters, whereas an overlong key name ends its list instead of
  // being cut.
  store.open("A_program_id_longer_than_15");
  EXPECT_EQ(store.programId(), "A_program_id_lo");
  EXPECT_EQ(store.splashIds(), (std::vector<std::string>{"Alfa", "Beta"}));
  EXPECT_EQ(store.programList(), (std::vector<std::string>{"Quindici_chars_"}));
  EXPECT_EQ(store.recentlySeen(), (std::vector<std::string>{"Beta", "Alfa_but_much_t"}));
  EXPECT_EQ(store.storageLocation(), "/srv/splash");
}

TEST_F(Store, ReadsASplashRecord) {
  SplashSpec spec = Spec("S1", "/pictures/s1.jpg");
  spec.showList = "Uno,Due_is_longer_than_fifteen,,Tre";
  spec.skipList = "Quattro";
  spec.version = 0x10100;  // only the low 16 bits count
  spec.numPieces = 7;
  spec.nextPiece = 3;
  AddSplash(spec);
  AddHotspot(SplashPath("S1") + "\\ImageInfo", "Primo", "http://example.it/a", {{1, 2}, {30, 2}, {30, 40}});
  SetText(SplashPath("S1") + "\\ImageInfo\\Secondo", "URL", "http://example.it/b");
  // The point count sits behind the 32 coordinate slots, at byte 128. Raising it to 40 must clamp
  // to 32 while the stored point (-5, 7) is still read.
  std::vector<uint8_t> tooMany = Region({{-5, 7}});
  tooMany[128] = 40;  // more than 32 slots: 32
  SetBinary(SplashPath("S1") + "\\ImageInfo\\Secondo", "Region", tooMany);
  // An empty address does not drop the hot spot: three are still expected. The two region bytes
  // fill only the first x, 0x0010 = 16, and everything after them, the count included, reads as 0.
  SetText(SplashPath("S1") + "\\ImageInfo\\Terzo", "URL", "");
  SetBinary(SplashPath("S1") + "\\ImageInfo\\Terzo", "Region", {0x10, 0x00});  // cut short

  cDSSStore store;
  store.open("Uno");
  DSSRecord record;
  ASSERT_TRUE(store.readSplash("S1", record));
  EXPECT_EQ(record.id, "S1");
  EXPECT_EQ(record.version, 0x100);
  EXPECT_FALSE(record.isDefault);
  EXPECT_EQ(record.showList, (std::vector<std::string>{"Uno", "Due_is_longer_t", "Tre"}));
  EXPECT_EQ(record.skipList, (std::vector<std::string>{"Quattro"}));
  EXPECT_EQ(record.duration, 3000u);  // 0 means 3000
  EXPECT_EQ(record.startDate, 20000101u);
  EXPECT_EQ(record.stopDate, 20991231u);
  EXPECT_EQ(record.maxViews, 5u);
  EXPECT_EQ(record.imagePath, "/pictures/s1.jpg");
  EXPECT_EQ(record.numPieces, 7);
  EXPECT_EQ(record.nextPiece, 3);
  ASSERT_EQ(record.hotspots.size(), 3u);
  EXPECT_EQ(record.hotspots[0].url, "http://example.it/a");
  EXPECT_EQ(record.hotspots[0].region.count, 3);
  EXPECT_EQ(record.hotspots[0].region.x[2], 30);
  EXPECT_EQ(record.hotspots[0].region.y[2], 40);
  EXPECT_EQ(record.hotspots[1].region.count, 32);
  EXPECT_EQ(record.hotspots[1].region.x[0], -5);
  EXPECT_EQ(record.hotspots[2].region.count, 0);
  EXPECT_EQ(record.hotspots[2].region.x[0], 16);

  // A record without one of its three subkeys cannot be read.
  for (const char* part : {"DisplayInfo", "ImageInfo", "ImagePieces"}) {
    // Adding the splash again restores the subkey deleted in the previous round, so each round
    // lacks exactly one part.
    AddSplash(Spec("S2", "/x.jpg"));
    DeleteTree(SplashPath("S2") + "\\" + part);
    EXPECT_FALSE(store.readSplash("S2", record)) << part;
  }
  EXPECT_FALSE(store.readSplash("", record));
  EXPECT_FALSE(store.readSplash("Absent", record));
}

// The read fails while the program has no default and succeeds once one is stored. A stored
// duration of 0 becomes 3000 here just as it does for a splash.
TEST_F(Store, ReadsTheProgramsDefault) {
  cDSSStore store;
  store.open("Prog");
  DSSRecord record;
  EXPECT_FALSE(store.readDefaultSplash("Prog", record));
  AddDefault("Prog", "D1", "/pictures/d.jpg", 0);
  store.open("Prog");
  ASSERT_TRUE(store.readDefaultSplash("Prog", record));
  EXPECT_TRUE(record.isDefault);
  EXPECT_EQ(record.id, "D1");
  EXPECT_EQ(record.duration, 3000u);
  EXPECT_EQ(record.imagePath, "/pictures/d.jpg");
}

// A splash whose image is gone goes with all its subkeys, from "RecentlySeen" and from
// "PartialDownload"; one that is still being fetched, or whose image is there, stays.
TEST_F(Store, PruningDeletesSplashesWithoutImage) {
  AddSplash(Spec("Gone", folder_.path() + "/missing.jpg"));
  AddHotspot(SplashPath("Gone") + "\\ImageInfo", "H", "http://x.it", {{0, 0}});
  AddSplash(Spec("Fetching", folder_.path() + "/missing.jpg"));
  // With this value at 1 the splash survives pruning although its image path names no file; "Gone"
  // has the same path without the value and is deleted.
  SetNumber(SplashPath("Fetching"), "NotRetrievingImage", 1);
  AddSplash(Spec("Present", Image("present.jpg")));
  SetText(RootPath(), "RecentlySeen", "Present,Gone,Fetching");
  SetText(RootPath(), "PartialDownload", "Gone");

  cDSSStore store;
  store.open("Prog");
  // The returned ids are those left after the deletions, so a caller can read each of them without
  // meeting a pruned one.
  EXPECT_EQ(store.pruneSplashes(), (std::vector<std::string>{"Fetching", "Present"}));
  EXPECT_FALSE(KeyExists(SplashPath("Gone")));
  EXPECT_TRUE(KeyExists(SplashPath("Fetching")));
  EXPECT_EQ(GetText(RootPath(), "RecentlySeen"), "Present,Fetching");
  EXPECT_FALSE(ValueExists(RootPath(), "PartialDownload"));

  // "PartialDownload" is removed only when it names the deleted splash, so "Other" must outlive
  // the deletion of "Present". That direct call also deletes a splash whose image exists.
  SetText(RootPath(), "PartialDownload", "Other");
  store.deleteSplash("Present");
  EXPECT_FALSE(KeyExists(SplashPath("Present")));
  EXPECT_EQ(GetText(RootPath(), "PartialDownload"), "Other");
  EXPECT_EQ(store.splashIds(), (std::vector<std::string>{"Fetching"}));
  // An empty id names no splash, and the call must leave the parent key of all splashes standing.
  store.deleteSplash("");
  EXPECT_TRUE(KeyExists(RootPath() + "\\SSIDs"));
}

// A view moves the id to the end of "RecentlySeen", so A,B,C becomes A,C,B and the front stays the
// one shown longest ago, which the start screen's choice relies on. Prog is entry 1 of the show
// list, so only the second count rises, from 1 to 2.
TEST_F(Store, RecordingAViewUpdatesTheListsAndTheCount) {
  SplashSpec spec = Spec("B", Image("b.jpg"));
  spec.showList = "Altro,Prog";
  spec.numViews = Counts({4, 1});
  AddSplash(spec);
  AddProgram("Prog", 1);
  SetText(RootPath(), "RecentlySeen", "A,B,C");

  cDSSStore store;
  store.open("Prog");
  DSSRecord record;
  ASSERT_TRUE(store.readSplash("B", record));
  store.recordView(record);
  EXPECT_EQ(GetText(RootPath(), "RecentlySeen"), "A,C,B");
  EXPECT_EQ(GetText(RootPath() + "\\AppList\\Prog", "LastSeen"), "B");
  EXPECT_EQ(GetBinary(SplashPath("B"), "NumViews"), Counts({4, 2}));
  EXPECT_EQ(GetNumber(SplashPath("B") + "\\DisplayInfo", "MaxViews"), 5u);

  // Counts it lacks read as 0 and are written back whole.
  SetBinary(SplashPath("B"), "NumViews", Counts({9}));
  store.recordView(record);
  EXPECT_EQ(GetBinary(SplashPath("B"), "NumViews"), Counts({9, 1}));

  // More than four bytes per show-list entry: not read, nothing counted.
  SetBinary(SplashPath("B"), "NumViews", Counts({1, 1, 1}));
  std::vector<uint32_t> counts;
  EXPECT_FALSE(store.readNumViews(record, counts));
  store.recordView(record);
  EXPECT_EQ(GetBinary(SplashPath("B"), "NumViews"), Counts({1, 1, 1}));

  // A default screen records nothing.
  DSSRecord fallback;
  // This flag alone sets the record apart; the id "D" must not reach the list.
  fallback.isDefault = true;
  fallback.id = "D";
  store.recordView(fallback);
  EXPECT_EQ(GetText(RootPath(), "RecentlySeen"), "A,C,B");
}

TEST_F(Store, ProgramFlags) {
  cDSSStore store;
  store.open("Prog");
  EXPECT_EQ(store.isActive(), 0u);
  store.toggleActive();
  store.writeLastRun();
  // Neither the toggle nor the run time may create the key of a program that is not registered.
  EXPECT_FALSE(KeyExists(RootPath() + "\\AppList\\Prog"));  // needs the program's key

  AddProgram("Prog", 0);
  store.toggleActive();
  EXPECT_EQ(store.isActive(), 1u);
  store.toggleActive();
  EXPECT_EQ(store.isActive(), 0u);
  store.writeLastRun();
  EXPECT_GT(GetNumber(RootPath() + "\\AppList\\Prog", "LastRun"), 1600000000u);

  std::string lastSeen;
  // Toggling and writing the run time leave "LastSeen" unset, so the read reports false, which
  // sends the exit screen to the default.
  EXPECT_FALSE(store.readLastSeen(lastSeen));
  SetText(RootPath(), "PartialDownload", "Piece_id_longer_than_15");
  EXPECT_EQ(store.readPartialDownload(), "Piece_id_longer");
}
