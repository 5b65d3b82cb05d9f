// Every picture the resource scripts name is drawn from what it stands for: a file
// name whose label is a bare number ("button_24x24_23003.bmp") draws only that number.
#include "resource_library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

namespace {

// "BITMAP 23003" for each picture named by its number alone, in every script; counts
// all pictures named.
std::set<std::string> NumberedPictures(int& pictures) {
  static const std::regex entry(R"re(^\s*([0-9]+)\s+(BITMAP|CURSOR|ICON)\s+"[a-z]+_[0-9x+]+_([^"]*)\.(bmp|cur|ico)")re");
  std::set<std::string> found;
  for (const auto& file : std::filesystem::directory_iterator(ZYL_RESOURCE_SCRIPT_DIR)) {
    if (file.path().extension() != ".rc") continue;
    std::ifstream in(file.path());
    std::string line;
    std::smatch match;
    while (std::getline(in, line))
      if (std::regex_search(line, match, entry)) {
        ++pictures;
        if (std::regex_match(match.str(3), std::regex("[0-9]+"))) found.insert(match.str(2) + " " + match.str(1));
      }
  }
  return found;
}

}  // namespace

TEST(ResourcePictures, NoPictureIsNamedByItsNumberAlone) {
  int pictures = 0;
  const std::set<std::string> numbered = NumberedPictures(pictures);
  ASSERT_GT(pictures, 300) << "the scripts in " << ZYL_RESOURCE_SCRIPT_DIR << " name too few pictures";
  for (const std::string& picture : numbered) ADD_FAILURE() << picture << " is drawn as its number";
}

// Catches a long word's block letters drawn smaller than a short word's on buttons of
// one bar: the label navigator's pictures name their actions in letters of one height,
// the whole word inside the button's edges.
TEST(ResourcePictures, LongAndShortButtonWordsShareTheirLetterHeight) {
  namespace res = zyl::win::resource;
  struct Case {
    int id;
    const char* word;
  } cases[] = {{26003, "PREC"}, {26007, "SEG"},   {26011, "COPIA"},
               {26015, "INCOLLA"}, {26019, "TUTTI"}, {26023, "ELIMINA"}};
  int letters = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    auto bitmap = res::read_bitmap(resource_tests::Bytes(MAKEINTRESOURCEA(c.id), RT_BITMAP));
    ASSERT_TRUE(bitmap);
    int left = bitmap->width, right = -1, top = bitmap->height, bottom = -1;
    for (int32_t y = 0; y < bitmap->height; ++y)
      for (int32_t x = 0; x < bitmap->width; ++x)
        if (bitmap->pixel(x, y) == res::Rgb{}) {
          left = std::min(left, int(x)), right = std::max(right, int(x));
          top = std::min(top, int(y)), bottom = std::max(bottom, int(y));
        }
    ASSERT_GE(right, left);
    const int height = bottom - top + 1;
    if (letters == 0) letters = height;
    EXPECT_EQ(height, letters);
    EXPECT_GE(left, 2);
    EXPECT_LT(right, bitmap->width - 2);
  }
  EXPECT_GE(letters, 10);
}
