// Menus found and changed by command, and the temporary file buffer.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "RMenu.h"
#include "RTempFileBuffer.h"

namespace {

TEST(RMenuTest, InsertsAtTheIndexOfACommand) {
  RMenu menu(::CreatePopupMenu(), true);
  menu.AppendItem(8001, "Nuovo");
  menu.AppendItem(8010, "Stampa");
  menu.AppendItem(8020, "Esci");
  EXPECT_EQ(menu.FindCommandIndex(8010), 1);
  EXPECT_EQ(menu.FindCommandIndex(8007), -1);
  // Index + 1 places the item right after the one found: "Stampa" is at 1, so "Invia" lands at 2
  // and "Esci" moves to 3. For an absent command the sum would be -1 + 1 = 0, the top of the menu.
  menu.InsertItem(menu.FindCommandIndex(8010) + 1, 8007, "Invia");
  EXPECT_EQ(menu.FindCommandIndex(8007), 2);
  EXPECT_EQ(menu.FindCommandIndex(8020), 3);
  menu.InsertItem(99, 8030, "Fine");  // past the end: appended
  EXPECT_EQ(menu.FindCommandIndex(8030), 4);
  menu.RemoveItemByCommand(8007);
  EXPECT_EQ(menu.FindCommandIndex(8007), -1);
  // Three items appended, two inserted and one removed leave four.
  EXPECT_EQ(menu.GetItemCount(), 4);
}

TEST(RTempFileBufferTest, EachBufferHasAPrivateFileThatGetsItsBytes) {
  RTempFileBuffer first(0);
  RTempFileBuffer second(0);
  const std::string path = first.GetFilePath().GetBuffer();
  ASSERT_FALSE(path.empty());
  EXPECT_NE(path, second.GetFilePath().GetBuffer());
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  // The mask drops the file type bits; 0600 lets the owner alone read and write.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(info.st_size, 0);

  first.Resize(3);
  first.GetBuffer()[0] = 'a', first.GetBuffer()[1] = 'b', first.GetBuffer()[2] = 'c';
  EXPECT_EQ(first.Flush(), 0u);
  std::ifstream in(path, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "abc");
  // Checked again after Flush, since writing through a newly created file could have brought back
  // wider permissions.
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  std::filesystem::remove(path);
  std::filesystem::remove(second.GetFilePath().GetBuffer());
}

}  // namespace
