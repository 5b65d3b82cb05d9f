/*
 * Runs a table of name and pattern pairs through matchesPattern, covering case folding, '*'
 * backtracking, '?' and an empty string on either side.
 */
#include "wildcard.h"

#include <gtest/gtest.h>

namespace sweepor {
namespace {

TEST(WildcardTest, MatchesAsWindowsPatternsDo) {
  // "abcabcabd" against "*abd" needs the backtracking: both "abc" runs fail at 'c', and each retry
  // starts one character later until "abd" fits.
  struct Case {
    const char* name;
    const char* pattern;
    bool matches;
  } cases[] = {
      {"a.prj", "*.prj", true},      {"A.PRJ", "*.prj", true},       {"b.txt", "*.prj", false},
      {"a.prj.bak", "*.prj", false}, {"prj", "*.prj", false},        {"readme", "*.*", true},
      {"a.b.c", "*.*", true},        {"x1.dat", "x?.dat", true},     {"x12.dat", "x?.dat", false},
      {"abcabcabd", "*abd", true},   {"abc", "a*b*c*d", false},      {"Caff\xE8.doc", "caff\xC8.*", true},
      {"", "*", true},               {"a", "", false},               {"name", "name", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " ~ " + c.pattern);
    EXPECT_EQ(matchesPattern(c.name, c.pattern), c.matches);
  }
}

}  // namespace
}  // namespace sweepor
