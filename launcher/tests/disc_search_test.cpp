/*
 * Tests the disc search from its parts up to whole runs. Path parsing and drive order are checked
 * against fixed lists, and one test reads the machine's real mounts. The DiscSearchTest cases
 * build folders in a test tree and pass them off as CD-ROM drives through standIns, so the search
 * probes real files.
 */
#include "disc_search.h"

#include <gtest/gtest.h>

#include "disc_path.h"
#include "test_tree.h"
#include "win/system/files.h"

namespace ostrel {
namespace {

using testing::TestTree;

TEST(DiscPathTest, SplitsDriveAndPathOnDisc) {
  // One mount lies inside another, so a path below the inner one matches all three roots and only
  // the longest is right.
  const std::vector<Drive> drives = {{"/", DRIVE_FIXED}, {"/media/cd/", DRIVE_CDROM}, {"/media/cd/inner/", DRIVE_CDROM}};
  struct Case {
    const char* value;
    bool usable;
    const char* root;
    const char* onDisc;
  } cases[] = {
      {"D:\\ZYL\\SETUP.EXE", true, "", "ZYL/SETUP.EXE"},
      {"d:/zyl/setup.exe", true, "", "zyl/setup.exe"},
      {"D:\\.\\ZYL\\\\SETUP.EXE", true, "", "ZYL/SETUP.EXE"},
      {"/media/cd/ZYL/CHECK", true, "/media/cd/", "ZYL/CHECK"},
      {"/media/cd/inner/CHECK", true, "/media/cd/inner/", "CHECK"},  // the longest mount point
      {"/media/cdrom/CHECK", true, "/", "media/cdrom/CHECK"},         // not below "/media/cd/"
      {"\\media\\cd\\CHECK", true, "/media/cd/", "CHECK"},
      // Paths that leave the disc or name no file on it.
      {"D:\\..\\etc\\passwd", false, "", ""},
      {"D:\\ZYL\\..\\..\\SETUP", false, "", ""},
      {"/media/cd/../../etc/passwd", false, "", ""},
      {"D:\\", false, "", ""},
      {"D:", false, "", ""},
      {"/media/cd/", false, "", ""},
      {"ZYL\\SETUP.EXE", false, "", ""},
      {"", false, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const std::optional<DiscPath> path = parseDiscPath(c.value, drives);
    ASSERT_EQ(path.has_value(), c.usable);
    // Refused values have no parts to compare; their empty root and onDisc in the table are never
    // looked at.
    if (!path) continue;
    EXPECT_EQ(path->root, c.root);
    EXPECT_EQ(path->onDisc, c.onDisc);
  }
}

// Each group has two drives whose list order differs from their sorted order ("/mnt/cd2/" before
// "/mnt/cd1/"), so sorting by name, or an unstable sort that swaps equals, would show.
// DRIVE_REMOTE stands for the types that rank last together with fixed drives.
TEST(DiscDrivesTest, SearchesCdRomThenRemovableThenTheRestInListOrder) {
  const std::vector<Drive> drives = {{"/", DRIVE_FIXED},          {"/mnt/usb/", DRIVE_REMOVABLE},
                                     {"/mnt/cd2/", DRIVE_CDROM},  {"/net/", DRIVE_REMOTE},
                                     {"/mnt/cd1/", DRIVE_CDROM},  {"/mnt/stick/", DRIVE_REMOVABLE}};
  std::vector<std::string> order;
  for (const Drive& drive : searchOrder(drives)) order.push_back(drive.root);
  EXPECT_EQ(order, (std::vector<std::string>{"/mnt/cd2/", "/mnt/cd1/", "/mnt/usb/", "/mnt/stick/", "/", "/net/"}));
}

// Depends on the machine: it needs a readable mount list with "/" as its first entry. The ending
// '/' matters because parsing and joining paths rely on it.
TEST(DiscDrivesTest, RealMountListStartsAtTheRoot) {
  const std::vector<Drive> drives = mountedDrives();
  ASSERT_FALSE(drives.empty());
  EXPECT_EQ(drives.front().root, "/");
  for (const Drive& drive : drives) EXPECT_EQ(drive.root.back(), '/');
}

class DiscSearchTest : public TestTree {
 protected:
  // The names are copied into the lister, but the fixture is held by pointer, so the lister must
  // not be used after the test. Roots get the ending '/' that Drive asks for.
  DriveLister standIns(std::vector<std::string> names) {
    return [this, names] {
      std::vector<Drive> drives;
      for (const std::string& name : names) drives.push_back({path(name) + "/", DRIVE_CDROM});
      return drives;
    };
  }
};

TEST_F(DiscSearchTest, FindsTheDiscInTheSecondCdRomDrive) {
  // E exists but is empty, so the search has to go on past a drive that fails.
  std::filesystem::create_directories(path("E"));
  writeFile("F/ZYL/DISC.CHK", "");
  DiscSearch search("D:\\ZYL\\DISC.CHK", "D:\\ZYL\\SETUP.EXE", standIns({"E", "F"}));
  ASSERT_TRUE(search.run());
  EXPECT_EQ(search.discRoot(), path("F") + "/");
  EXPECT_EQ(search.programPath(), path("F") + "/ZYL/SETUP.EXE");
}

TEST_F(DiscSearchTest, CheckFileAsWrittenGivesItsDriveToTheProgram) {
  writeFile("A/DISC.CHK", "");
  std::filesystem::create_directories(path("B"));
  // The program is written with drive B, but the check file is on A, and the drive of the check
  // file wins.
  DiscSearch search(path("A") + "/DISC.CHK", path("B") + "/bin/setup", standIns({"A", "B"}));
  ASSERT_TRUE(search.run());
  EXPECT_EQ(search.programPath(), path("A") + "/bin/setup");
}

TEST_F(DiscSearchTest, CheckFileIsFoundInAnotherCase) {
  // The file is written in small letters and searched for in capitals, so this rests on OpenFile
  // ignoring case.
  writeFile("E/zyl/disc.chk", "");
  DiscSearch search("D:\\ZYL\\DISC.CHK", "D:\\ZYL\\SETUP.EXE", standIns({"E"}));
  EXPECT_TRUE(search.run());
}

TEST_F(DiscSearchTest, NotFoundWithoutDrivesOrWithAFolderOfTheCheckName) {
  DiscSearch none("D:\\DISC.CHK", "D:\\SETUP.EXE", standIns({}));
  EXPECT_FALSE(none.run());
  EXPECT_TRUE(none.programPath().empty());
  // A folder bearing the check file's name must not count as the file.
  std::filesystem::create_directories(path("E/DISC.CHK"));
  DiscSearch folder("D:\\DISC.CHK", "D:\\SETUP.EXE", standIns({"E"}));
  EXPECT_FALSE(folder.run());
}

TEST_F(DiscSearchTest, ProgramOutsideTheDiscIsNeverFound) {
  // The check file is in place, so only the ".." parts in the program's path can make the search
  // fail.
  writeFile("E/DISC.CHK", "");
  DiscSearch search("D:\\DISC.CHK", "D:\\..\\..\\bin\\sh", standIns({"E"}));
  EXPECT_FALSE(search.run());
}

}  // namespace
}  // namespace ostrel
