// The address check of the mail features.
#include <gtest/gtest.h>

#include "comm.h"

namespace {

TEST(EmailAddressTest, AcceptsOnlyOneSingleAddress) {
  const struct {
    const char* address;
    bool valid;
  } cases[] = {
      {"a@b.c", true},
      {"anna.bianchi@example.org", true},
      {"a@b.", false},          // nothing after the dot
      {"a@.bc", false},         // the dot right after the at sign
      {"@ab.c", false},         // nothing before the at sign
      {"ab@cd", false},         // no dot after the at sign
      {"a.b@c", false},         // the dot only before the at sign
      {"a@b.c.", true},         // the first dot after the at sign counts
      {"a@bc", false},          // fewer than 5 characters
      {"", false},
      {"a b@c.d", false},
      {"a@b.c\r\nRCPT TO:<x@y.z>", false},
      {"a\t@b.c", false},
      {"a@b@c.d", false},
      {"a@b.c,d@e.f", false},
      {"a@b.c;d@e.f", false},
      {"<a@b.c>", false},
      {"a@b.c>", false},
  };
  for (const auto& c : cases) EXPECT_EQ(commIsValidEmailAddress(c.address), c.valid) << c.address;
  EXPECT_FALSE(commIsValidEmailAddress(nullptr));
}

}  // namespace
