// The style cache: replacement by fill order, metrics of the fixed em,
// widths with the letter space added once, and the font descriptions.
#include "CT/SCSTCACH.h"

#include <gtest/gtest.h>

#include <memory>

#include "EngineTestHost.h"

using namespace enginetest;

namespace {

class scStyleCacheTest : public ::testing::Test {
 protected:
  // Members are destroyed in reverse order, so root gives up its reference before the host and the
  // manager go.
  std::unique_ptr<stSpecMgr> manager{stSpecMgr::create()};
  FixedHost host{manager.get()};
  RefCountPtr<stSpec> root = manager->GetRoot();
  void SetUp() override { scCachedStyle::Init(16); }
};

TEST_F(scStyleCacheTest, SeventeenthSpecReplacesTheFirstFilled) {
  std::vector<RefCountPtr<stSpec>> specs;
  // Every size is different, so no two of these are one shared spec, and the vector's references
  // keep all 17 alive during the test.
  for (int i = 0; i < 17; ++i) specs.push_back(Derived(root, {stDelta(stId("gsiz"), stOpSet, 200 + i)}));
  for (int i = 0; i < 16; ++i) scCachedStyle::GetCachedStyle(specs[i]);
  uint32_t fills = scCachedStyle::FillCount();
  scCachedStyle::GetCachedStyle(specs[0]);  // a hit changes nothing
  EXPECT_EQ(scCachedStyle::FillCount(), fills);
  // The sixteen entries are full, so this fill takes the place of specs[0], although that was the
  // last one asked for. specs[1] is still a hit, which leaves one fill for both calls.
  scCachedStyle::GetCachedStyle(specs[16]);
  scCachedStyle::GetCachedStyle(specs[1]);
  EXPECT_EQ(scCachedStyle::FillCount(), fills + 1);
  scCachedStyle::GetCachedStyle(specs[0]);  // it was replaced
  EXPECT_EQ(scCachedStyle::FillCount(), fills + 2);
  scCachedStyle::Flush(nullptr);
  scCachedStyle::GetCachedStyle(specs[1]);
  EXPECT_EQ(scCachedStyle::FillCount(), fills + 3);
}

TEST_F(scStyleCacheTest, TenPointMetricsAndSmallCapitals) {
  scCachedStyle& style = scCachedStyle::GetCachedStyle(root);
  EXPECT_EQ(style.TopOffset(), -166);
  EXPECT_EQ(style.BottomOffset(), 34);
  EXPECT_EQ(style.EmBox(), scRect(0, -166, 200, 34));
  RefCountPtr<stSpec> small = Derived(root, {stDelta(stId("gsca"), stOpSet, 1)});
  scCachedStyle& caps = scCachedStyle::GetCachedStyle(small);
  // Small capitals take 70% of the size, so 200 becomes 140; lfHeight carries it with a minus
  // sign.
  EXPECT_EQ(caps.MainRender().font.lfHeight, -140);
  EXPECT_DOUBLE_EQ(caps.VerticalScale(), 140 / 2048.0);
}

TEST_F(scStyleCacheTest, LetterSpaceIsAddedOnce) {
  RefCountPtr<stSpec> spaced = Derived(root, {stDelta(stId("mlso"), stOpSet, 10), stDelta(stId("mlsx"), stOpSet, 10)});
  scCachedStyle& style = scCachedStyle::GetCachedStyle(spaced);
  // 100 for the character, half of the 200-unit em, and 10 for the letter space.
  EXPECT_EQ(style.GetCharWidth('a'), 110);
  EXPECT_EQ(style.GetCharWidth('a'), 110);  // kept, not added to again
  EXPECT_EQ(style.GetCharWidth(0x4E00), 110);
}

TEST_F(scStyleCacheTest, DesignMetricsSpecialCodes) {
  stSpecRecord record("Times New Roman", 200);
  record.deviceMetrics = 0;
  manager->SetDefaultRecord(record);
  // Root stays the same spec when the default record changes, so a style already cached for it
  // would keep the old values.
  scCachedStyle::Flush(nullptr);
  scCachedStyle& style = scCachedStyle::GetCachedStyle(root);
  EXPECT_EQ(style.GetCharWidth(30), 100);
  EXPECT_EQ(style.GetCharWidth(26), 0);
  EXPECT_EQ(style.GetCharWidth(160), 100);
  EXPECT_EQ(style.GetCharWidth(31), 200);
  EXPECT_EQ(style.GetCharWidth('x'), 100);
}

TEST(scLogFontTest, FontDescription) {
  // Style 6 is 2 + 4, bold and underline; the italic bit, 1, is clear.
  scLogFont bold("Arial", 200, 6);
  EXPECT_EQ(bold.lfHeight, -200);
  EXPECT_EQ(bold.lfWeight, 700);
  EXPECT_EQ(bold.lfUnderline, 0xFF);
  EXPECT_EQ(bold.lfItalic, 0);
  EXPECT_EQ(bold.lfOutPrecision, 2);
  scLogFont longName("A face name that is longer than thirty-one characters", 200, 0);
  // The Windows face name field holds 32 characters with the terminating zero, so a longer name is
  // cut to 31.
  EXPECT_EQ(std::strlen(longName.lfFaceName), 31u);
  EXPECT_EQ(scLogFont("symbol", 200, 0).lfCharSet, 0);
  // The case of the name counts: only "Symbol" gets 2, the Windows symbol character set.
  EXPECT_EQ(scLogFont("Symbol", 200, 0).lfCharSet, 2);
  scLogFont defaults;
  EXPECT_EQ(defaults.lfHeight, 280);
  EXPECT_EQ(defaults.lfWeight, 0);
  EXPECT_STREQ(defaults.lfFaceName, "Times New Roman");
}

}  // namespace
