// The project-group configuration text: which groups the first page shows, in which
// order, and which of them are disabled.
#include "ProjectGroupList.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Groups = std::vector<std::pair<int, int>>;  // id, enabled

Groups Read(const std::string& text) {
  Groups groups;
  for (const RProjectEntry& entry :
       picker::ReadGroupConfiguration(reinterpret_cast<const uint8_t*>(text.data()), text.size()))
    groups.emplace_back(entry.fId, entry.fEnabled);
  return groups;
}

// Catches a carriage return that joins a name, lines past the end of the data or the
// end mark, comments read as groups, and more groups than there are buttons.
TEST(ProjectGroupList, ConfigurationText) {
  std::string everyGroupTwice;
  for (int round = 0; round < 2; ++round)
    for (int i = 0; i < kProjectEntryCount; ++i) everyGroupTwice += std::string(GetProjectEntry(i).fName) + "\t1\n";
  Groups allOnce;
  for (int i = 0; i < kProjectEntryCount; ++i) allOnce.emplace_back(GetProjectEntry(i).fId, 1);

  const struct {
    const char* what;
    std::string text;
    Groups groups;
  } cases[] = {
      {"names without regard to case", "sign\t1\nBANNER\t0\n", {{2, 1}, {4, 0}}},
      {"carriage returns after the number and the name", "Sign\t1\r\nBanner\r\n", {{2, 1}, {4, 0}}},
      {"spaces before a signed number", "Craft\t  -3\n", {{11, -3}}},
      {"comments and unknown names", "\\Sign\t1\n \\Banner\t1\nPostino\t1\nCalendar\t1\n", {{9, 1}}},
      {"a zero byte ends the text", std::string("Sign\t1\n\0Banner\t1\n", 17), {{2, 1}}},
      {"a last line without a line feed", "Sign\t1\nEnvelope\t1", {{2, 1}, {8, 1}}},
      {"the data ends in a name", "Sign\t1\nEnve", {{2, 1}}},
      {"a group named again", "Sign\t1\nsign\t0\n", {{2, 1}}},
      {"every group twice fills the buttons once", everyGroupTwice, allOnce},
      {"empty", "", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Read(c.text), c.groups);
  }
}

}  // namespace
