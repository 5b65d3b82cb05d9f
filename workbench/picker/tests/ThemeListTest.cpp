// The theme lists: how the text is read into entries and sections, and the lists the
// program ships with the pictures they name.
#include "ThemeList.h"

#include <gtest/gtest.h>

#include <string>

#include "FrameworkErrors.h"
#include "PickerModule.h"
#include "PickerTestSupport.h"
#include "win/resource.h"

using namespace picker;

namespace {

struct ParseCase {
  const char* what;
  std::string text;
  int maxSections;
  std::vector<int> marks;
  std::vector<std::string> names;
};

// Catches an entry lost or invented at the end, a header taken as an entry, sections
// written past their table, and text read past a zero byte.
TEST(ThemeList, SectionsAndEntries) {
  const ParseCase cases[] = {
      {"two sections, final empty line", "PROJECT 1\nA|0|-1\nB|1|2\nPROJECT 2\nC|3|4\n\n", 15, {0, 2, 3}, {"A", "B", "C"}},
      {"end of text after the last line feed", "PROJECT 1\nA|0|-1\n", 15, {0, 1}, {"A"}},
      {"no line feed after the last entry", "PROJECT 1\nA|0|-1\nB|1|2", 15, {0, 2}, {"A", "B"}},
      {"carriage returns", "PROJECT 1\r\nA|0|-1\r\n\r\n", 15, {0, 1}, {"A"}},
      {"more sections than the table", "PROJECT 1\nA|0|1\nPROJECT 2\nB|0|1\n", 1, {0, 1}, {"A"}},
      {"zero byte ends the text", std::string("PROJECT 1\nA|0|1\n\0B|0|1\n", 24), 15, {0, 1}, {"A"}},
      {"no header", "A|0|1\n", 15, {}, {"A"}},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.what);
    const ThemeList list = ParseThemeList(c.text.data(), c.text.size(), c.maxSections);
    EXPECT_EQ(list.marks, c.marks);
    std::vector<std::string> names;
    for (const ThemeEntry& entry : list.entries) names.push_back(static_cast<LPCSTR>(entry.name));
    EXPECT_EQ(names, c.names);
  }
}

// Catches fields split at the wrong bar, and an entry without bars read as a number.
TEST(ThemeList, EntryFields) {
  const std::string text = "PROJECT 1\nCompleanno|12|-1  \nSolo nome\nDue|7\nVirgola|3|40000\n";
  const ThemeList list = ParseThemeList(text.data(), text.size(), 15);
  ASSERT_EQ(list.entries.size(), 4u);
  EXPECT_EQ(list.entries[0].picture, 12);
  EXPECT_EQ(list.entries[0].value, -1);
  EXPECT_STREQ(list.entries[1].name, "Solo nome");
  EXPECT_EQ(list.entries[1].picture, 0);
  EXPECT_EQ(list.entries[1].value, 0);
  EXPECT_EQ(list.entries[2].picture, 7);
  EXPECT_EQ(list.entries[2].value, 0);
  // A value is kept as a signed 16-bit number.
  EXPECT_EQ(list.entries[3].value, static_cast<int16_t>(40000));
  EXPECT_EQ(list.SectionSize(3), 0);
}

bool PickerHasBitmap(int id) {
  return ::FindResourceA(PickerModule(), MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(2)) != nullptr;
}

// Catches a shipped list that misses a group's section or names a picture the picker
// library does not have.
TEST(ThemeList, ShippedListsAndTheirPictures) {
  picker_test::UseApplicationFolder();
  ASSERT_NE(LoadPickerModule(), nullptr);
  const ThemeList themes = LoadThemeList(213, 15);
  ASSERT_EQ(themes.SectionCount(), 15);
  for (int s = 0; s < 15; ++s) {
    SCOPED_TRACE("group " + std::to_string(s + 1));
    const int size = themes.SectionSize(s);
    EXPECT_GE(size, 1);
    EXPECT_LE(size, 5);
    const ThemeEntry& first = themes.entries[themes.SectionStart(s)];
    const int group = s + 1;
    if (group == 3 || group == 5 || group == 8 || group == 9 || group == 12 || group == 14 || group == 15) {
      EXPECT_EQ(size, 1);
      EXPECT_STREQ(first.name, "Nessuno");
      EXPECT_EQ(first.picture, 999);
      EXPECT_EQ(first.value, 20);
    } else if (group != 11) {
      EXPECT_STREQ(first.name, "Tutti");
      EXPECT_EQ(first.value, -1);
    }
    for (int i = 0; i < size; ++i) {
      const int picture = themes.entries[themes.SectionStart(s) + i].picture;
      EXPECT_TRUE(PickerHasBitmap(25380 + picture)) << picture;
      EXPECT_TRUE(PickerHasBitmap(25436 + picture)) << picture;
    }
  }
  EXPECT_EQ(themes.SectionSize(0), 5);

  const ThemeList photos = LoadThemeList(214, 1);
  ASSERT_EQ(photos.SectionCount(), 1);
  ASSERT_EQ(photos.SectionSize(0), 2);
  EXPECT_STREQ(photos.entries[0].name, "Stampe rapide");
  EXPECT_EQ(photos.entries[0].value, 1);
  EXPECT_STREQ(photos.entries[1].name, "Cornici");
  EXPECT_EQ(photos.entries[1].value, 4);
  for (const ThemeEntry& entry : photos.entries) {
    EXPECT_TRUE(PickerHasBitmap(25338 + entry.picture));
    EXPECT_TRUE(PickerHasBitmap(25341 + entry.picture));
  }
  EXPECT_THROW(LoadThemeList(212, 15), YException);
}

}  // namespace
