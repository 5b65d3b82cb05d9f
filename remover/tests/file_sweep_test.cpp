#include "file_sweep.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "remover_tree.h"

namespace sweepor {
namespace {

class FileSweepTest : public testing::RemoverTree {
 protected:
  void sweep(const std::string& value) { removeFilesByPattern(value, path("app")); }
};

TEST_F(FileSweepTest, RemovesMatchesAndEmptiedSubFoldersKeepingTheRest) {
  writeFile("data/a.prj");
  writeFile("data/b.txt");
  writeFile("data/sub/c.prj");
  sweep(path("data") + "/*.prj");
  EXPECT_FALSE(exists("data/a.prj"));
  EXPECT_TRUE(exists("data/b.txt"));
  EXPECT_FALSE(exists("data/sub"));  // emptied, so removed
  EXPECT_TRUE(exists("data"));       // b.txt is still there
}

TEST_F(FileSweepTest, EmptiedFolderGoesItself) {
  writeFile("data/a.prj");
  writeFile("data/deep/er/c.prj");
  sweep(path("data") + "/*.PRJ");
  EXPECT_FALSE(exists("data"));
  EXPECT_TRUE(exists(""));
}

TEST_F(FileSweepTest, SymbolicLinksAreDeletedNeverFollowed) {
  // Outside the cleaned folder: a folder and a file that links point to.
  writeFile("outside/keep.prj", "folder content");
  writeFile("outside/sub/deep.prj", "deeper content");
  writeFile("outside.prj", "file content");
  writeFile("data/own.prj");
  std::filesystem::create_directories(path("data/nested"));
  std::filesystem::create_directory_symlink(path("outside"), path("data/linked-folder"));
  std::filesystem::create_directory_symlink(path("outside"), path("data/nested/inner-link"));
  std::filesystem::create_symlink(path("outside.prj"), path("data/link.prj"));

  sweep(path("data") + "/*.prj");
  EXPECT_FALSE(exists("data/own.prj"));
  EXPECT_FALSE(exists("data/link.prj"));        // a matching link goes as a file
  EXPECT_TRUE(exists("data/linked-folder"));    // a link not matching stays, unentered
  EXPECT_TRUE(exists("data/nested/inner-link"));
  EXPECT_EQ(readFile("outside/keep.prj"), "folder content");
  EXPECT_EQ(readFile("outside/sub/deep.prj"), "deeper content");
  EXPECT_EQ(readFile("outside.prj"), "file content");

  sweep(path("data") + "/*.*");
  EXPECT_FALSE(exists("data"));  // the links went as files, and the folder with them
  EXPECT_EQ(readFile("outside/keep.prj"), "folder content");
  EXPECT_EQ(readFile("outside/sub/deep.prj"), "deeper content");
  EXPECT_EQ(readFile("outside.prj"), "file content");
}

TEST_F(FileSweepTest, NamesOnDiskMatchPatternsInWindows1252) {
  writeFile("data/Perché.prj");  // UTF-8 on disk
  writeFile("data/Perche.prj");
  sweep(path("data") + "/PERCH\xC9.PRJ");
  EXPECT_FALSE(exists("data/Perché.prj"));
  EXPECT_TRUE(exists("data/Perche.prj"));
}

TEST_F(FileSweepTest, HiddenFoldersAreNotEntered) {
  writeFile("data/.hidden/c.prj");
  writeFile("data/a.prj");
  sweep(path("data") + "/*.prj");
  EXPECT_TRUE(exists("data/.hidden/c.prj"));
  EXPECT_FALSE(exists("data/a.prj"));
}

TEST_F(FileSweepTest, ReadOnlyFoldersAreNotEntered) {
  if (geteuid() == 0) GTEST_SKIP() << "every folder is writable for root";
  writeFile("data/locked/c.prj");
  chmod(path("data/locked").c_str(), 0555);
  sweep(path("data") + "/*.prj");
  EXPECT_TRUE(exists("data/locked/c.prj"));
  chmod(path("data/locked").c_str(), 0755);
}

TEST_F(FileSweepTest, RefusesDrivesClimbingAndFoldersThatAreNotThere) {
  writeFile("data/a.prj");
  writeFile("data/sub/b.prj");
  writeFile("app/C:/c.prj");  // what "C:" would be as a relative folder
  const std::string cases[] = {
      "C:\\*.prj",                          // a bare drive
      "C:" + path("data") + "\\*.prj",      // a drive letter names no place here
      "/a/*.prj",                           // shorter than three characters
      path("data/sub") + "/../*.prj",       // climbs out of the folder named
      path("data/sub") + "\\..\\..\\*.prj",
      path("missing") + "/*.prj",
      "*.prj",                              // no folder
  };
  for (const std::string& value : cases) {
    SCOPED_TRACE(value);
    sweep(value);
    EXPECT_TRUE(exists("data/a.prj"));
    EXPECT_TRUE(exists("data/sub/b.prj"));
    EXPECT_TRUE(exists("app/C:/c.prj"));
  }
}

TEST_F(FileSweepTest, RootsOfMountedFileSystemsAreBareDrives) {
  EXPECT_TRUE(isFileSystemRoot("/"));
  EXPECT_TRUE(isFileSystemRoot("/proc"));
  writeFile("data/a.prj");
  EXPECT_FALSE(isFileSystemRoot(path("data")));
}

TEST_F(FileSweepTest, RelativeFolderLiesInTheRemoversFolder) {
  writeFile("app/Progetti/a.prj");
  writeFile("Progetti/a.prj");
  sweep("Progetti\\*.prj");
  EXPECT_FALSE(exists("app/Progetti"));
  EXPECT_TRUE(exists("Progetti/a.prj"));
}

TEST_F(FileSweepTest, NamedFolderMayItselfBeALink) {
  writeFile("real/a.prj");
  writeFile("real/b.txt");
  std::filesystem::create_directory_symlink(path("real"), path("named"));
  sweep(path("named") + "/*.prj");
  EXPECT_FALSE(exists("real/a.prj"));
  EXPECT_TRUE(exists("real/b.txt"));
  EXPECT_TRUE(exists("named"));  // the link is not a folder to remove
}

}  // namespace
}  // namespace sweepor
