/*
 * Checks how the launcher turns its own path into an INI path, reads one section with values
 * borrowed from [Product], and picks the folder a program runs in. The path checks are plain
 * string cases that create no files. The shortcut checks write a real INI file into the fixture's
 * temporary folder first.
 */
#include "launcher_settings.h"

#include <gtest/gtest.h>

#include "program_start.h"
#include "test_tree.h"

namespace ostrel {
namespace {

using testing::TestTree;

TEST(LauncherSettingsTest, IniFileBearsTheProgramsName) {
  // With no extension .INI is appended, otherwise it replaces the old one; the base name keeps its
  // letter case.
  EXPECT_EQ(iniPathForProgram("/opt/zyl/Ostrel"), "/opt/zyl/Ostrel.INI");
  EXPECT_EQ(iniPathForProgram("/opt/zyl/OSTREL.EXE"), "/opt/zyl/OSTREL.INI");
  EXPECT_EQ(iniPathForProgram("/opt/zyl/ostrel.exe"), "/opt/zyl/ostrel.INI");
}

class ShortcutTest : public TestTree {};

TEST_F(ShortcutTest, SectionFallsBackToProductExceptForExeAndTitle) {
  writeFile("Ostrel.ini",
            "[Product]\nName=Prodotto\nFileCheck=D:\\CHECK\nExe=D:\\PRODUCT.EXE\nMessage=Inserisci il disco\n"
            "Title=Titolo del prodotto\n"
            "[Arte]\nExe=D:\\ARTE.EXE\n"
            "[Vuoto]\nName=Vuoto\nFileCheck=D:\\CHECK\nExe=\n"
            "[Proprio]\nName=Proprio\nFileCheck=D:\\OWN\nExe=D:\\OWN.EXE\nMessage=Il mio\nTitle=Il titolo\n");
  const std::string ini = path("Ostrel.INI");  // found in another case

  // Section names match in any case: "arte" finds [Arte].
  const std::optional<ShortcutSettings> art = readShortcut("arte", ini);
  ASSERT_TRUE(art);
  EXPECT_EQ(art->name, "Prodotto");
  EXPECT_EQ(art->fileCheck, "D:\\CHECK");
  EXPECT_EQ(art->exe, "D:\\ARTE.EXE");
  EXPECT_EQ(art->message, "Inserisci il disco");
  // With no Title of its own the section shows its name, here itself borrowed from Product.
  EXPECT_EQ(art->title, "Prodotto");  // Title is never taken from Product

  const std::optional<ShortcutSettings> own = readShortcut("Proprio", ini);
  ASSERT_TRUE(own);
  EXPECT_EQ(own->fileCheck, "D:\\OWN");
  EXPECT_EQ(own->title, "Il titolo");

  EXPECT_FALSE(readShortcut("Vuoto", ini));    // an empty Exe is missing, Product's is not used
  EXPECT_FALSE(readShortcut("Assente", ini));  // no Exe at all
  EXPECT_FALSE(readShortcut("Product", path("missing.INI")));
}

TEST(ProgramStartTest, WorkingFolderIsTheProgramsFolder) {
  EXPECT_EQ(workingFolderOf("/media/cd/ZYL/SETUP"), "/media/cd/ZYL");
  EXPECT_EQ(workingFolderOf("/media/cd/SETUP"), "/media/cd");
  // The root keeps its slash, since cutting it would leave an empty folder.
  EXPECT_EQ(workingFolderOf("/SETUP"), "/");
  // Without a slash there is no folder to cut, and the text comes back unchanged.
  EXPECT_EQ(workingFolderOf("SETUP"), "SETUP");
}

}  // namespace
}  // namespace ostrel
