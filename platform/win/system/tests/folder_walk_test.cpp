/*
 * Checks WalkedFolder on a small tree that holds a file with an accented name, a subfolder and a
 * link to a folder outside the tree.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "win/detail/folder_walk.h"
#include "zyl_testing/scoped_user_data.h"

namespace {

using win::detail::WalkedFolder;
namespace fs = std::filesystem;

// Catches a walk that follows a link below its top: a link to a folder is not
// entered, deleting a link leaves its target, and entries come in listing order.
TEST(WalkedFolder, LinksBelowTheTopAreFilesNeverFollowed) {
  zyl::testing::ScopedUserData root;
  const fs::path top = fs::path(root.path()) / "cartella";
  fs::create_directories(top / "sotto");
  fs::create_directories(fs::path(root.path()) / "altrove");
  // This file lies behind the link; it must survive the link's deletion.
  std::ofstream(fs::path(root.path()) / "altrove" / "tenuto.txt") << "x";
  std::ofstream(top / "B.txt") << "b";
  std::ofstream(top / "citt\xC3\xA0.txt") << "c";
  fs::create_directory_symlink(fs::path(root.path()) / "altrove", top / "link");

  const WalkedFolder folder = WalkedFolder::Open(top.string());
  ASSERT_TRUE(folder.IsOpen());
  std::vector<std::string> names;
  for (const auto& entry : folder.Entries()) names.push_back(entry.ansi);
  // The names come sorted and as 1252: the UTF-8 bytes C3 A0 on disk become the single byte E0.
  EXPECT_EQ(names, (std::vector<std::string>{"B.txt", "citt\xE0.txt", "link", "sotto"}));
  EXPECT_TRUE(folder.IsFolder("sotto"));
  EXPECT_FALSE(folder.IsFolder("link"));
  // SubNoLink refuses the link that Sub follows on the next line, so code that deletes whole trees
  // needs SubNoLink to stay inside them.
  EXPECT_FALSE(folder.SubNoLink("link").IsOpen());
  EXPECT_TRUE(folder.Sub("link").IsOpen());
  EXPECT_TRUE(folder.SubNoLink("sotto").IsOpen());
  // Zero means success. Only the link itself goes, as the next check shows.
  EXPECT_EQ(folder.DeleteFile("link"), 0);
  EXPECT_TRUE(fs::exists(fs::path(root.path()) / "altrove" / "tenuto.txt"));
  // The subfolder is empty, so it can be removed.
  EXPECT_TRUE(folder.RemoveFolder("sotto"));
  EXPECT_FALSE(folder.IsFileSystemRoot());
  EXPECT_TRUE(WalkedFolder::Open("/").IsFileSystemRoot());
  EXPECT_FALSE(WalkedFolder::Open(root.path() + "/assente").IsOpen());
}

}  // namespace
