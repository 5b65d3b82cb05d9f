// Every picture the resource scripts name is drawn from what it stands for: a file
// name whose label is a bare number ("button_24x24_23003.bmp") draws only that number.
#include <gtest/gtest.h>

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
