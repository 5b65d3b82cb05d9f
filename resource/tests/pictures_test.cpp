// Every picture the resource scripts name is drawn from what it stands for: a file
// name whose label is a bare number ("button_24x24_23003.bmp") draws only that number.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

namespace {

// Pictures still drawn as their numbers, to be drawn and taken off this list. The list
// only shrinks: an entry whose picture got a description fails too.
const std::set<std::string> kStillNumbered = {
    "BITMAP 13130", "BITMAP 13131", "BITMAP 13132", "BITMAP 13133", "BITMAP 13134", "BITMAP 13135",
    "BITMAP 13136", "BITMAP 13137", "BITMAP 13138", "BITMAP 13139", "BITMAP 13140", "BITMAP 13141",
    "BITMAP 13142", "BITMAP 13143", "BITMAP 13144", "BITMAP 13145", "BITMAP 13146", "BITMAP 13147",
    "BITMAP 13148", "BITMAP 13149", "BITMAP 13150", "BITMAP 13151", "BITMAP 13152", "BITMAP 13153",
    "BITMAP 13154", "BITMAP 13155", "BITMAP 13156", "BITMAP 13157", "BITMAP 13158", "BITMAP 13159",
};

// "BITMAP 23003" for each picture named by its number alone, in every script; counts
// all pictures named.
std::set<std::string> NumberedPictures(int& pictures) {
  static const std::regex entry(R"re(^\s*([0-9]+)\s+(BITMAP|CURSOR|ICON)\s+"[a-z]+_[0-9x+]+_([^".]*)\.(bmp|cur|ico)")re");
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
  for (const std::string& picture : numbered)
    EXPECT_TRUE(kStillNumbered.count(picture)) << picture << " is drawn as its number";
  for (const std::string& picture : kStillNumbered)
    EXPECT_TRUE(numbered.count(picture)) << picture << " is drawn from a description now: take it off the list";
}
