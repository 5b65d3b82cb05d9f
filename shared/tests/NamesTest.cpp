/*
 * Pins the component-type names and the error codes to fixed expectations. The error codes are
 * gathered twice through one name list, here as typed constants and in another translation unit as
 * resource-script values, then compared.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "ComponentTypes.h"
#include "ErrorCodes.h"
#include "ErrorCodesNames.h"

// Defined in ErrorCodesRcTable.cpp, which includes ErrorCodes.h with RC_INVOKED set.
std::vector<std::pair<std::string, uint32_t>> ResourceScriptErrorCodes();

namespace {

// Catches a reordered, missing or duplicated component-type name.
TEST(ComponentTypes, ListHasThe34NamesInOrder) {
  // Asserted, not just expected, so a shorter list stops the test before the fixed indexes below
  // are read.
  ASSERT_EQ(kComponentTypeNames.size(), 34u);
  EXPECT_STREQ(kComponentTypeNames.front(), "Yearly Calendar");
  EXPECT_STREQ(kComponentTypeNames[4], "SquareGraphic");
  EXPECT_STREQ(kComponentTypeNames[24], "Zyl Photo");
  EXPECT_STREQ(kComponentTypeNames[28], "Navigation Button Sets");
  EXPECT_STREQ(kComponentTypeNames.back(), "Backgrounds");
  std::set<std::string> unique(kComponentTypeNames.begin(), kComponentTypeNames.end());
  EXPECT_EQ(unique.size(), kComponentTypeNames.size());
  EXPECT_STREQ(kComponentTypeSeparator, "|");
}

// Catches the two lists of ErrorCodes.h drifting apart, and codes thrown as int.
TEST(ErrorCodes, ResourceScriptValuesMatchTheTypedConstants) {
  static_assert(std::is_same_v<std::remove_cv_t<decltype(kErrChunkNotFound)>, uint32_t>);
#define ZYL_ERROR_ENTRY(name) {#name, name},
  const std::vector<std::pair<std::string, uint32_t>> typed = {ZYL_FOR_EACH_ERROR_CODE(ZYL_ERROR_ENTRY)};
#undef ZYL_ERROR_ENTRY
  EXPECT_EQ(ResourceScriptErrorCodes(), typed);
  // Literal values catch both lists shifting together, which the comparison above would accept.
  EXPECT_EQ(kErrChunkNotFound, 61441u);
  EXPECT_EQ(kErrPrintingCancelled, 61470u);
}

}  // namespace
