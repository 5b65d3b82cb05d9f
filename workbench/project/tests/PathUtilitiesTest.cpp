/*
 * These tests check on disk that CreateDirectoryForFile makes the folders above a file path
 * without making the file, and that it answers 0 or ERROR_PATH_NOT_FOUND. The fixture gives each
 * folder test an empty scratch directory and removes it afterwards. A separate test without the
 * fixture covers joining two strings.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <cstdio>
#include <string>

#include <unistd.h>

#include "PathUtilities.h"
#include "win/base.h"

namespace fs = std::filesystem;

namespace {

class PathUtilitiesTest : public testing::Test {
 protected:
  // The process id keeps test programs running side by side apart. Tests of one process share the
  // same path, so leftovers are cleared before the folder is made.
  void SetUp() override {
    m_Root = fs::temp_directory_path() / ("pathutil-" + std::to_string(::getpid()));
    fs::remove_all(m_Root);
    fs::create_directories(m_Root);
  }
  void TearDown() override { fs::remove_all(m_Root); }
  fs::path m_Root;
};

TEST_F(PathUtilitiesTest, CreatesEveryMissingFolderOfAFileAndAcceptsExistingOnes) {
  const std::string file = (m_Root / "a" / "b" / "c.ini").string();
  EXPECT_EQ(CreateDirectoryForFile(file.c_str()), 0u);
  EXPECT_TRUE(fs::is_directory(m_Root / "a" / "b"));
  EXPECT_FALSE(fs::exists(file));
  // Both folders now exist, and the second call must still report 0.
  EXPECT_EQ(CreateDirectoryForFile(file.c_str()), 0u);
}

TEST_F(PathUtilitiesTest, RefusesPathsWithoutAFileNameOrRoot) {
  const std::string folderOnly = (m_Root / "x").string() + "/";
  EXPECT_EQ(CreateDirectoryForFile(folderOnly.c_str()), static_cast<uint32_t>(ERROR_PATH_NOT_FOUND));
  // The path ends in a slash, so its file name is empty; the refusal has to come before x is made.
  EXPECT_FALSE(fs::exists(m_Root / "x"));
  EXPECT_EQ(CreateDirectoryForFile("relative/dir/file.ini"), static_cast<uint32_t>(ERROR_PATH_NOT_FOUND));
  EXPECT_EQ(CreateDirectoryForFile(""), static_cast<uint32_t>(ERROR_PATH_NOT_FOUND));
}

TEST_F(PathUtilitiesTest, AFolderThatCannotBeMadeGivesPathNotFoundAndKeepsTheParentsMade) {
  // A file where a folder should be: the deeper folder cannot be made.
  fs::create_directories(m_Root / "p");
  { FILE* blocker = std::fopen((m_Root / "p" / "file").c_str(), "w"); std::fclose(blocker); }
  const std::string path = (m_Root / "p" / "file" / "q" / "c.ini").string();
  EXPECT_EQ(CreateDirectoryForFile(path.c_str()), static_cast<uint32_t>(ERROR_PATH_NOT_FOUND));
  EXPECT_TRUE(fs::is_regular_file(m_Root / "p" / "file"));
}

TEST(ConcatenateToRMBCStringTest, JoinsBothPartsKeepingAccentedText) {
  // Each accented letter is a single byte above 0x7F, which must come through the join unchanged.
  EXPECT_EQ(std::string(static_cast<const char*>(ConcatenateToRMBCString(CString("Caff\xE8 "), "e t\xE0"))), "Caff\xE8 e t\xE0");
  EXPECT_EQ(std::string(static_cast<const char*>(ConcatenateToRMBCString(CString("solo"), nullptr))), "solo");
}

}  // namespace
