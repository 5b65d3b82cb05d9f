#include <gtest/gtest.h>

#include "ComparePrimarySortKeys.h"
#include "RMBCString.h"
#include "win/system/locale.h"

namespace {

// Catches keys compared past their primary weights (case or accents deciding) or Italian
// names that do not sort as the user's locale sorts them.
TEST(ComparePrimarySortKeysTest, ItalianNamesByPrimaryWeights) {
  struct Case {
    const char* first;
    const char* second;
    int result;
  } cases[] = {
      {"città", "CITTA", CSTR_EQUAL},
      {"Èrba", "erba", CSTR_EQUAL},
      {"perché", "Perche", CSTR_EQUAL},
      {"abete", "Zucca", CSTR_LESS_THAN},
      {"zucca", "Àncora", CSTR_GREATER_THAN},
      {"Alba", "Borgo", CSTR_LESS_THAN},
      {"Cielo", "Borgo", CSTR_GREATER_THAN},
      {"", "a", CSTR_LESS_THAN},
      {"", "", CSTR_EQUAL},
      {"Àncora", "ancore", CSTR_LESS_THAN},
      {"mare", "marea", CSTR_LESS_THAN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " : " + c.second);
    const RMBCString a = RMBCString::FromUtf8(c.first), b = RMBCString::FromUtf8(c.second);
    EXPECT_EQ(ComparePrimarySortKeys(LOCALE_USER_DEFAULT, NORM_IGNORECASE | SORT_STRINGSORT, a, -1, b, -1), c.result);
    EXPECT_EQ(ComparePrimarySortKeys(LOCALE_USER_DEFAULT, NORM_IGNORECASE | SORT_STRINGSORT, a, a.GetDataLength(), b,
                                     b.GetDataLength()),
              c.result);
  }
}

// Catches a failed key that is taken for an answer.
TEST(ComparePrimarySortKeysTest, FailureIsZero) {
  EXPECT_EQ(ComparePrimarySortKeys(0x7FFF, NORM_IGNORECASE, "a", -1, "b", -1), 0);
}

}  // namespace
