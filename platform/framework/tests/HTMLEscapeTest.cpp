// The one HTML escaper of the page writers.
#include "HTMLEscape.h"

#include <gtest/gtest.h>

TEST(EscapeHTMLTest, EscapesTheFourMarkupCharacters) {
  EXPECT_EQ(framework::EscapeHTML("a&b<c>\"d\" '\xE8'"), "a&amp;b&lt;c&gt;&quot;d&quot; '\xE8'");
  EXPECT_EQ(framework::EscapeHTML(""), "");
}
