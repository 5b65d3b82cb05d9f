// The project-group page's configuration text.
#include <gtest/gtest.h>

#include <string>

#include "RProjectEntry.h"

namespace {

struct ConfigCase {
  const char* what;
  std::string text;
  std::vector<std::pair<const char*, int>> groups;  // name and enabled value, in order
};

// Catches comments or unknown names taken as groups, a missing number that leaves a
// group enabled, a group named twice taking a second button, and reading past the end.
TEST(ProjectGroupConfig, LinesToGroups) {
  const ConfigCase cases[] = {
      {"tab and number", "Greeting Card\t1\nsign\t0\n", {{"Greeting Card", 1}, {"Sign", 0}}},
      {"spaces before the number, sign", "Banner\t -1\nCalendar\t+3 rest\n", {{"Banner", -1}, {"Calendar", 3}}},
      {"comments", "\\ note\n \\note\nCraft\t1\n", {{"Craft", 1}}},
      {"no number disables", "Sticker\nPost Card\t\n", {{"Sticker", 0}, {"Post Card", 0}}},
      {"carriage return never joins a name", "Sign\r\nBanner\t1\r\n", {{"Sign", 0}, {"Banner", 1}}},
      {"unknown name", "Nothing\t1\nExit/Cancel\t1\n", {{"Exit/Cancel", 1}}},
      {"named twice", "Sign\t1\nSign\t0\n", {{"Sign", 1}}},
      {"zero byte at a line start ends the text", std::string("Sign\t1\n\0Banner\t1\n", 18), {{"Sign", 1}}},
      {"last line cut by the end", "Sign\t1\nBanner\t1", {{"Sign", 1}, {"Banner", 1}}},
  };
  for (const ConfigCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<ProjectGroupLine> lines = ParseProjectConfig(c.text.data(), c.text.size());
    ASSERT_EQ(lines.size(), c.groups.size());
    for (size_t i = 0; i < lines.size(); ++i) {
      EXPECT_STREQ(FindProjectEntry(lines[i].groupId)->fName, c.groups[i].first);
      EXPECT_EQ(lines[i].enabled, c.groups[i].second);
    }
  }
}

// Catches the built-in order lost when no configuration is there.
TEST(ProjectGroupConfig, NoResourceGivesTheTableInOrder) {
  ASSERT_EQ(GetProjectGroupCount(), kProjectEntryCount);
  EXPECT_EQ(GetProjectGroup(0).fId, 1);
  EXPECT_EQ(GetProjectGroup(15).fId, kOpenFileGroup);
  EXPECT_EQ(GetProjectGroup(16).fId, kExitGroup);
  for (int i = 0; i < kProjectEntryCount; ++i) EXPECT_EQ(GetProjectGroup(i).fEnabled, 1);
}

}  // namespace
