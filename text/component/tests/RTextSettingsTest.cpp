// The settings records: how runs merge and when two records count as different.
#include <gtest/gtest.h>

#include "RTextSettings.h"

namespace {

RCharacterSettings FontRun(const char* face, int32_t bold, int32_t nameLocked = 0) {
  RCharacterSettings run;
  run.m_Name = face;
  run.m_Size = 240;
  run.m_Bold = bold;
  run.m_NameLocked = nameLocked;
  run.m_NameState = run.m_SizeState = run.m_ColorState = run.m_StyleState = 1;
  return run;
}

// A mixed bold would show as unchecked; a locked face would make the name mixed.
TEST(RTextSettingsTest, CharacterRunsMerge) {
  RCharacterSettings merged;
  merged.Merge(FontRun("Liberation Serif", 1));
  merged.Merge(FontRun("Symbol", 0, 1));
  EXPECT_EQ(merged.m_NameState, 1);
  EXPECT_EQ(merged.m_Name, "Liberation Serif");
  EXPECT_EQ(merged.m_Bold, 2);
  merged.Merge(FontRun("Liberation Sans", 0));
  EXPECT_EQ(merged.m_NameState, 2);
  EXPECT_EQ(merged.m_Name, "Liberation Serif");
}

// Values whose state is not 1 must not count, nor the sample text and the mask.
TEST(RTextSettingsTest, CharacterComparisonIgnoresUnsetValues) {
  RCharacterSettings a = FontRun("Liberation Serif", 1), b = a;
  b.m_SampleText = "altro";
  b.m_ChangeMask = 1;
  EXPECT_FALSE(a.IsDifferent(b));
  a.m_SizeState = b.m_SizeState = 2;
  b.m_Size = 480;
  EXPECT_FALSE(a.IsDifferent(b));
  b.m_Italic = 1;
  EXPECT_TRUE(a.IsDifferent(b));
}

// Each of the eleven values of a text block merges on its own state.
TEST(RTextViewSettingsTest, MergeAndCompareEachValue) {
  RTextViewSettings block;
  block.m_Placement = 1;
  block.m_BackgroundColor = RColor(RSolidColor(kRed));
  block.m_WrapDistance = 2;
  for (int32_t& state : block.m_States) state = 1;

  RTextViewSettings merged;
  merged.Merge(block);
  for (int32_t state : merged.m_States) EXPECT_EQ(state, 1);
  EXPECT_FALSE(merged.IsDifferent(block));

  RTextViewSettings other = block;
  other.m_BackgroundColor = RColor(RSolidColor(kBlue));
  other.m_ChangeMask = 0;
  merged.Merge(other);
  EXPECT_EQ(merged.m_States[RTextViewSettings::kBackgroundColor], 2);
  EXPECT_EQ(merged.m_States[RTextViewSettings::kPlacement], 1);
  EXPECT_TRUE(merged.IsDifferent(block));
  EXPECT_TRUE(block.IsDifferent(other));
}

}  // namespace
