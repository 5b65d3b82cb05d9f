// The delta rules between settings records and specs, on a spec manager and a font
// list of the test's own (the component's code linked in, not the plug-in).
#include <gtest/gtest.h>

#include <memory>

#include "RComponentView.h"
#include "RFontList.h"
#include "RTextApplication.h"
#include "RTextDocument.h"
#include "RTextSettings.h"
#include "TextEngine.h"
#include "TextGlobals.h"
#include "zyl_testing/scoped_user_data.h"

namespace {

// The starting face and size differ from the font registered in SetUp, so a value left unresolved
// can't pass for the registered one.
stSpecRecord Resolved(const RefCountPtr<stSpec>& spec) {
  stSpecRecord record("Times New Roman", 200);
  spec->Resolve(record, 0);
  return record;
}

// The lock is the first member, so it is taken before the font list and the specs are built and
// released after they are gone.
class RTextSpecServicesTest : public testing::Test {
 protected:
  // The services are the engine's: the test holds its lock, as the component's callers do.
  RLock m_Engine{gEngineLock};
  void SetUp() override {
    YFont font;
    font.info.height = 240;
    font.info.SetName("Liberation Serif");
    // The two 120s are the left and right indents that the default record later shows as llbi and
    // lrbi.
    RegisterSpecFont(font, *m_Specs, m_Fonts, nullptr, 120, 120, 0, false);
    m_Spec = m_Specs->GetRoot();
  }
  void TearDown() override {
    // The fixture drops its own reference before the flush, while the spec manager and the font
    // list are still alive.
    m_Spec = RefCountPtr<stSpec>();
    scCachedStyle::Flush(nullptr);
  }

  zyl::testing::ScopedUserData m_UserData;
  RFontList m_Fonts;
  std::unique_ptr<stSpecMgr> m_Specs{stSpecMgr::create()};
  RefCountPtr<stSpec> m_Spec;
};

TEST_F(RTextSpecServicesTest, RegisteredFontMakesTheDefaultRecord) {
  const stSpecRecord record = Resolved(m_Spec);
  // gcol is an index into the font list, used here to reach the font behind the record.
  const YFontDimensions metrics = m_Fonts.GetRFont(static_cast<int32_t>(record.gcol))->GetDimensions();
  EXPECT_STREQ(record.gfon, "Liberation Serif");
  // The expected size is computed from the metrics because it depends on the installed font: 240
  // is only a lower bound, and a taller ascent, descent and leading win.
  EXPECT_EQ(record.gsiz, std::max(240, metrics.ascent + metrics.descent + metrics.leading));
  EXPECT_EQ(record.lled, record.gsiz);
  EXPECT_EQ(record.labs, 1);
  EXPECT_EQ(record.llbi, 120);
  EXPECT_EQ(record.lrbi, 120);
  EXPECT_EQ(record.hmin, 6);
  EXPECT_EQ(record.mkrn, 1);
  EXPECT_EQ(record.pasp, 0);
  EXPECT_EQ(record.grnd, m_Fonts.GetRFont(static_cast<int32_t>(record.gcol)));
}

TEST_F(RTextSpecServicesTest, BulletsUseAFontOf85PercentAndTheirIndent) {
  RParagraphSettings on;
  on.m_Bullets = 1;
  on.m_BulletsState = 1;
  on.m_ChangeMask = RParagraphSettings::kBullets;
  // Works on a second handle, since the apply call repoints the one it is given; m_Spec stays the
  // unbulleted original.
  RefCountPtr<stSpec> bulleted = m_Spec;
  ASSERT_TRUE(RTextDocument::ApplyParagraphSettingsToSpec(bulleted, m_Fonts, on, 0));
  const stSpecRecord record = Resolved(bulleted);
  EXPECT_TRUE(record.bits & stBitBullet);
  EXPECT_EQ(record.pbul, 183);
  const YFontInfo bullet = m_Fonts.GetFontInfo(static_cast<int32_t>(record.pbfc));
  // 85 percent of the registered height: 240 * 0.85 = 204.
  EXPECT_EQ(bullet.height, 204);
  EXPECT_STREQ(record.pbfm, bullet.sbName);
  // A bullet up to 360 wide gets the fixed indent, a wider one its width plus 180. A width of 300
  // gives llbi 360 and pbui 240; a width of 400 gives 580 and 460.
  const int32_t indent = bullet.width > 360 ? 180 + bullet.width : 360;
  EXPECT_EQ(record.llbi, indent);
  EXPECT_EQ(record.pbui, indent - 120);

  // Off again, the left indent is 120 whatever it was.
  RParagraphSettings off = on;
  off.m_Bullets = 0;
  RefCountPtr<stSpec> plain = bulleted;
  ASSERT_TRUE(RTextDocument::ApplyParagraphSettingsToSpec(plain, m_Fonts, off, 0));
  EXPECT_FALSE(Resolved(plain).bits & stBitBullet);
  EXPECT_EQ(Resolved(plain).llbi, 120);
}

TEST_F(RTextSpecServicesTest, AlignmentMapsBothWays) {
  // Each pair is the component's value, then the engine's. 0 and 1 trade places, 4 becomes 16 and
  // the others are equal on both sides.
  const int32_t pairs[][2] = {{0, 1}, {1, 0}, {2, 2}, {3, 3}, {4, 16}, {7, 7}};
  for (const auto& pair : pairs) {
    EXPECT_EQ(RTextDocument::AlignmentToEngine(pair[0]), pair[1]);
    EXPECT_EQ(RTextDocument::AlignmentFromEngine(pair[1]), pair[0]);
  }
  RParagraphSettings centred;
  centred.m_Alignment = 1;
  centred.m_AlignmentState = 1;
  centred.m_ChangeMask = RParagraphSettings::kAlignment;
  RefCountPtr<stSpec> spec = m_Spec;
  RTextDocument::ApplyParagraphSettingsToSpec(spec, m_Fonts, centred, 0);
  // The spec holds the engine's value, so the component's 1 is stored as 0 and reading it back has
  // to return 1.
  EXPECT_EQ(Resolved(spec).paln, 0);
  RParagraphSettings read;
  RTextDocument::SpecToParagraphSettings(spec, read);
  EXPECT_EQ(read.m_Alignment, 1);
  EXPECT_EQ(read.m_AlignmentState, 1);
}

TEST_F(RTextSpecServicesTest, LineSpacingBelowTheToleranceChangesNothing) {
  const stSpecRecord record = Resolved(m_Spec);
  const float factor = static_cast<float>(record.lled) / record.gsiz;
  RLineSpaceSettings nearly;
  // The default record has lled equal to gsiz, so the factor is 1.0 and this asks for 1.005.
  nearly.m_Factor = factor + 0.005f;
  nearly.m_State = 1;
  RefCountPtr<stSpec> spec = m_Spec;
  RTextDocument::ApplyLineSpacingToSpec(spec, m_Fonts, nearly);
  // The same pointer means that no new spec was derived, which is stricter than comparing equal
  // values.
  EXPECT_EQ(spec.ptr(), m_Spec.ptr());

  RLineSpaceSettings doubled = nearly;
  doubled.m_Factor = 2.0f;
  RTextDocument::ApplyLineSpacingToSpec(spec, m_Fonts, doubled);
  ASSERT_NE(spec.ptr(), m_Spec.ptr());
  // lled is an absolute height, not a factor, so a factor of 2 has to show as twice the size.
  EXPECT_EQ(Resolved(spec).lled, 2 * Resolved(spec).gsiz);
}

TEST_F(RTextSpecServicesTest, StylesSwapBoldAndItalicAndALockedFaceStays) {
  RCharacterSettings boldItalic;
  boldItalic.m_Bold = 1;
  boldItalic.m_Italic = 1;
  boldItalic.m_NameLocked = 1;
  // Italic is set in the record but left out of the mask, so it must not reach the spec: the
  // attributes checked below hold only bold and the lock.
  boldItalic.m_ChangeMask = RCharacterSettings::kBold | RCharacterSettings::kNameLocked;
  RefCountPtr<stSpec> bold = m_Spec;
  RTextDocument::ApplyCharacterSettingsToSpec(bold, m_Fonts, boldItalic);
  const stSpecRecord record = Resolved(bold);
  EXPECT_EQ(record.gfns, 2);  // the engine's bold bit
  const YFont font = m_Fonts.GetFont(static_cast<int32_t>(record.gcol));
  EXPECT_EQ(font.info.attributes, kFontBold | kFontNameLocked);

  // The locked run keeps its face when the face of everything changes.
  RCharacterSettings face;
  face.m_Name = "DejaVu Sans";
  face.m_NameState = 1;
  face.m_ChangeMask = RCharacterSettings::kName;
  RefCountPtr<stSpec> locked = bold;
  RTextDocument::ApplyCharacterSettingsToSpec(locked, m_Fonts, face);
  EXPECT_STREQ(Resolved(locked).gfon, "Liberation Serif");
  // The same change on an unlocked spec is the control: it shows that the face is applied at all,
  // so the locked result comes from the lock.
  RefCountPtr<stSpec> free = m_Spec;
  RTextDocument::ApplyCharacterSettingsToSpec(free, m_Fonts, face);
  EXPECT_STREQ(Resolved(free).gfon, "DejaVu Sans");

  // Runs of two faces make the face mixed, unless the other one is locked.
  RCharacterSettings mixed;
  RTextDocument::SpecToCharacterSettings(free, m_Fonts, mixed);
  // The second call merges into the record the first one filled; Liberation Serif against DejaVu
  // Sans gives state 2.
  RTextDocument::SpecToCharacterSettings(m_Spec, m_Fonts, mixed);
  EXPECT_EQ(mixed.m_NameState, 2);
  RCharacterSettings withLocked;
  RTextDocument::SpecToCharacterSettings(free, m_Fonts, withLocked);
  // The locked run adds nothing to the name, so DejaVu Sans stays with state 1, but its bold still
  // counts: 0 merged with 1 gives 2, the mixed value.
  RTextDocument::SpecToCharacterSettings(bold, m_Fonts, withLocked);
  EXPECT_EQ(withLocked.m_NameState, 1);
  EXPECT_EQ(withLocked.m_Name, RMBCString("DejaVu Sans"));
  EXPECT_EQ(withLocked.m_Bold, 2);
  EXPECT_EQ(withLocked.m_SizeState, 1);
}

TEST_F(RTextSpecServicesTest, LinksAndMergeFieldsOfTheSelection) {
  RURLList urls;
  RURL* link = urls.AddURL("https://example.org/città");
  RefCountPtr<stSpec> linked = m_Spec;
  RTextDocument::ApplyLinkToSpec(linked, m_Fonts, link, RSolidColor(kBlue));
  stSpecRecord record = Resolved(linked);
  EXPECT_EQ(record.gurl, link);
  // 4 is the engine's underline bit, set by the link itself.
  EXPECT_EQ(record.gfns, 4);
  EXPECT_EQ(m_Fonts.GetFontColor(static_cast<int32_t>(record.gcol)), RSolidColor(kBlue));
  RefCountPtr<stSpec> unlinked = linked;
  // A null link removes the link and its underline together, so gfns goes back to 0.
  RTextDocument::ApplyLinkToSpec(unlinked, m_Fonts, nullptr, RSolidColor(kBlack));
  record = Resolved(unlinked);
  EXPECT_EQ(record.gurl, nullptr);
  EXPECT_EQ(record.gfns, 0);

  // A block of the component's own code: its selected runs give their links.
  RTextDocument document(&RTextApplication::GetApplication(), RComponentAttributes(), RMBCString("Text"), 0);
  RComponentView* view = document.CreateView(RRealVectorRect(RRealRect(0, 0, 5760, 2880)), nullptr);
  ASSERT_NE(view, nullptr);
  document.AddRView(view);
  RURL* own = document.GetURLList().AddURL("https://example.org/già");
  RefCountPtr<stSpec> spec = document.GetDefaultSpec();
  // This spec comes from the document, so the document's own font list has to go with it, not the
  // fixture's m_Fonts.
  RTextDocument::ApplyLinkToSpec(spec, document.GetFontList(), own, RSolidColor(kBlue));
  document.SelectAllText();
  // The spec is applied to the current selection, so the whole text is selected first. These
  // engine calls return 0 on success.
  ASSERT_EQ(SCSelectionSetCharSpec(document.GetSelection(), spec, nullptr), 0);
  RURLList collected;
  document.CollectSelectionURLs(collected);
  // A separate list receives the links, so the count reflects what the selection holds and not
  // what the document's own list contains.
  ASSERT_EQ(collected.GetURLCount(), 1u);
  EXPECT_NE(collected.FindURL(1), nullptr);
  EXPECT_EQ(collected.FindURL(1)->GetURL(), RMBCString("https://example.org/già"));

  EXPECT_FALSE(document.SelectionHasMergeField());
  ASSERT_EQ(SCSelectionMove(document.GetSelection(), 27), 0);
  ASSERT_EQ(SCSelectionInsertField(document.GetSelection(), 3, document.GetDefaultSpec(), nullptr), 0);
  // The query looks at the selection only, so everything is selected again to bring the inserted
  // field inside it.
  document.SelectAllText();
  EXPECT_TRUE(document.SelectionHasMergeField());
}

}  // namespace
