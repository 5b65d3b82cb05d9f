#include "RWaitCursor.h"

#include <gtest/gtest.h>

#include "win/window.h"

namespace {

// Catches a wait cursor that is not shown, one left behind, and nested ones that put
// back the wrong cursor.
TEST(RWaitCursorTest, ShowsTheWaitCursorAndPutsBackThePreviousOne) {
  const HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
  const HCURSOR wait = LoadCursor(nullptr, IDC_WAIT);
  ASSERT_NE(arrow, nullptr);
  ASSERT_NE(wait, nullptr);
  ASSERT_NE(arrow, wait);

  for (HCURSOR previous : {arrow, static_cast<HCURSOR>(nullptr)}) {
    SetCursor(previous);
    {
      RWaitCursor outer;
      EXPECT_EQ(GetCursor(), wait);
      { RWaitCursor inner; }
      EXPECT_EQ(GetCursor(), wait);
    }
    EXPECT_EQ(GetCursor(), previous);
  }
}

}  // namespace
