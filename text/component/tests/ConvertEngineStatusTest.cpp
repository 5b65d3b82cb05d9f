/*
 * Checks a table of engine statuses against both the code EngineStatusCode returns and the
 * YException ConvertEngineStatus throws, or its silence where the code is 0.
 */
#include <gtest/gtest.h>

#include "ConvertEngineStatus.h"
#include "FrameworkErrors.h"

namespace {

TEST(ConvertEngineStatusTest, StatusesBecomeTheirCodes) {
  // The rows include both edges of the range that keeps its value: 61440 and 122880 come back as
  // themselves, 61439 and 122881 give 0.
  const struct {
    int32_t status;
    uint32_t code;
  } cases[] = {
      {0, 0},           {3, 0},           {-14, 0},          {122881, 0},        {61439, 0},
      {61440, 61440},   {61444, 61444},   {122880, 122880},  {1, 61454},         {2, 61454},
      {-1, 61454},      {-4, 61454},      {-7, 61454},       {-10, 61454},       {-12, 61454},
      {-13, 61454},     {-3, 61457},      {-11, 61457},      {-2, 61441},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EngineStatusCode(c.status), c.code) << c.status;
    if (c.code == 0) {
      EXPECT_NO_THROW(ConvertEngineStatus(c.status)) << c.status;
    } else {
      try {
        ConvertEngineStatus(c.status);
        ADD_FAILURE() << c.status << " threw nothing";
      } catch (YException code) {
        EXPECT_EQ(code, c.code) << c.status;
      }
    }
  }
}

}  // namespace
