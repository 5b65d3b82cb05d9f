/*
 * Checks font metrics, glyph outlines, the list of installed faces, and the font list that
 * documents refer to by index. An RFont is built from a YFontInfo and answers in local units, 1440
 * to an inch, whereas RFontList keeps YFont entries (a face description and a colour), counts
 * their uses and hands out an RFont for an index. The substitutes for missing faces belong to the
 * RFontList class and not to one list, so the test that adds them clears them at its end. The
 * expected metrics need the DejaVu fonts to be installed.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "FrameworkErrors.h"
#include "RBitmapImage.h"
#include "RBufferStream.h"
#include "RFont.h"
#include "RFontList.h"
#include "ROffscreenDrawingSurface.h"
#include "RStorage.h"

namespace {

YFontInfo Info(const char* name, int32_t height, uint32_t attributes = 0) {
  YFontInfo info;
  info.SetName(name);
  info.height = height;
  info.attributes = attributes;
  return info;
}

// Catches widths that wrap past int32 in a face scaled far enough (a calendar's text fit
// into a huge cell): a string's width is held at the largest value.
TEST(FontTest, AStringWiderThanInt32IsHeldAtItsEnd) {
  // An advance above 53,687,091 units is enough for 40 characters to pass 2,147,483,647. One
  // character must still fit, which the next line makes sure of before the sums are tested.
  const RFont font(Info("DejaVu Sans", 2000000000));
  ASSERT_GT(font.GetCharacterWidth('W'), 0);
  EXPECT_EQ(font.GetStringWidth(std::string(40, 'W'), true), INT32_MAX);
  EXPECT_EQ(font.GetStringBounds(std::string(40, 'W')).right, INT32_MAX);
}

TEST(FontTest, MetricsInLocalUnits) {
  // With a height of 1440 the metrics are simply the face's em fractions times 1440: 'M' is about
  // 1440 × 0.863 = 1243 units wide.
  const RFont font(Info("DejaVu Sans", 1440));
  const YFontDimensions d = font.GetDimensions();
  EXPECT_EQ(d.height, 1440);
  // DejaVu Sans: ascent 0.928 em, descent 0.236 em.
  EXPECT_NEAR(d.ascent, 1440 * 0.928, 20);
  EXPECT_NEAR(d.descent, 1440 * 0.236, 20);
  // Advance of 'M' is 0.863 em.
  EXPECT_NEAR(font.GetCharacterWidth('M'), 1440 * 0.863, 4);
  EXPECT_EQ(font.GetStringWidth("MM"), 2 * font.GetCharacterWidth('M'));
  // The bounds are relative to the start of the baseline with y growing downwards, so the ascent
  // is negative and the descent positive.
  EXPECT_EQ(font.GetStringBounds("MM"), RIntRect(0, -d.ascent, 2 * font.GetCharacterWidth('M'), d.descent));
  const RIntRect bounds = font.GetMaxCharBounds();
  EXPECT_LT(bounds.top, -d.ascent / 2);
  EXPECT_GT(bounds.bottom, 0);
  EXPECT_GT(font.GetUnderlineThickness(), 0);
  EXPECT_GT(font.GetUnderlinePosition(), 0);  // below the baseline
  EXPECT_GE(font.GetCompensationAmount(), 0);
  EXPECT_GT(font.GetInfo().width, 0);
  // Kerning may draw this pair together or do nothing, but must not push it apart.
  EXPECT_LE(font.GetKernAmount('A', 'V'), 0);

  // Above the rasteriser's sizes the metrics still scale.
  const RFont huge(Info("DejaVu Sans", 14400));
  // Multiplying the smaller width by 10 multiplies its rounding too: one unit there is 10 here,
  // hence the wider tolerance.
  EXPECT_NEAR(huge.GetCharacterWidth('M'), 10 * font.GetCharacterWidth('M'), 40);
}

TEST(FontTest, FacesOnTheSystem) {
  EXPECT_TRUE(RFont::IsFontOnSystem("DejaVu Sans"));
  EXPECT_TRUE(RFont::IsFontOnSystem("dejavu sans"));
  EXPECT_FALSE(RFont::IsFontOnSystem("Nessun Carattere Simile"));
  EXPECT_FALSE(RFont::IsFontOnSystem(""));
  int32_t count = 0;
  const std::string list = BuildFontList(count);
  EXPECT_GT(count, 1);
  // The bars stand between names, with none at either end, so there is one fewer than there are
  // names.
  EXPECT_EQ(std::count(list.begin(), list.end(), '|'), count - 1);
  // Bars are added at both ends so that only a whole name matches, wherever it stands; "DejaVu
  // Sans Mono" alone would not do.
  EXPECT_NE(("|" + list + "|").find("|DejaVu Sans|"), std::string::npos);
  std::vector<std::string> names{"beta", "Alpha", "alpha", "Gamma"};
  // Sorting ignores case and also drops names that differ only in case: "alpha" goes and "Alpha"
  // stays.
  SortFontNames(names);
  EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "beta", "Gamma"}));
}

// Dark pixels of a 24-bit image.
std::vector<bool> Ink(const RBitmapImage& image) {
  // Row by row, pixel (x, y) is entry y × width + x, so images of one size can be compared entry
  // by entry. A grey edge pixel counts as ink when its green is below 128.
  std::vector<bool> ink;
  for (int y = 0; y < image.GetHeightInPixels(); ++y)
    for (int x = 0; x < image.GetWidthInPixels(); ++x) ink.push_back(image.GetPixelColor(x, y).GetGreen() < 128);
  return ink;
}

TEST(FontTest, GlyphOutlinesMatchTheRasterisersRendering) {
  // 100-pixel glyphs on a 96-dpi surface: 1500 local units.
  const RFont font(Info("DejaVu Sans", 1500));
  for (unsigned char c : std::string("gA&@e")) {
    SCOPED_TRACE(c);
    RBitmapImage outlined, rendered;
    outlined.Initialize(160, 160, 24);
    rendered.Initialize(160, 160, 24);
    const auto path = font.GetGlyphPath(c);
    ASSERT_TRUE(path);
    ROffscreenDrawingSurface surface;
    surface.SetImage(&outlined);
    // No fill colour is set, so this relies on a new surface filling with a light one; a dark one
    // would make the whole image count as ink.
    surface.FillRectangle(RIntRect(0, 0, 160, 160));
    R2dTransform toDevice = R2dTransform::Scaling(96.0f / 1440, 96.0f / 1440);
    // The move follows the scaling and so is in pixels: the glyph's origin on the baseline lands
    // on (20, 120), the very point given to DrawString below.
    toDevice.PostTranslate(20, 120);
    path->Render(surface, toDevice, RIntRect(), kFilled, RColor(), 1, RColor(kBlack));
    surface.SetImage(&rendered);
    surface.FillRectangle(RIntRect(0, 0, 160, 160));
    surface.SetFont(font.GetLogFont(96));
    surface.SetPenColor(RColor(kBlack));
    surface.DrawString(RIntPoint(20, 120), std::string(1, static_cast<char>(c)));
    surface.ReleaseImage();

    const std::vector<bool> a = Ink(outlined), b = Ink(rendered);
    const long inkA = std::count(a.begin(), a.end(), true), inkB = std::count(b.begin(), b.end(), true);
    long differing = 0;
    for (size_t i = 0; i < a.size(); ++i) differing += a[i] != b[i];
    // Two blank images would agree with each other, so some ink is required first.
    EXPECT_GT(inkA, 300);
    EXPECT_NEAR(inkA, inkB, inkB * 0.08);
    // Equal amounts of ink can hide a shifted or mirrored glyph, so the pixels are also compared
    // one by one.
    EXPECT_LT(differing, inkB * 0.15);  // edge pixels only
  }
  // A space has no outline, and callers must expect an empty result for it.
  EXPECT_FALSE(font.GetGlyphPath(' '));
}

YFont Described(const char* name, int32_t height, const RSolidColor& color) {
  YFont font;
  font.info = Info(name, height);
  font.color = color;
  return font;
}

TEST(FontListTest, EqualEntriesShareAnIndex) {
  RFontList list;
  const int32_t a = list.AddFont(Described("DejaVu Sans", 240, RSolidColor(kRed)));
  // The face name is compared without case, so this is a second use of the same entry. The colour
  // is part of the comparison, and the blue font below gets an index of its own.
  EXPECT_EQ(list.AddFont(Described("dejavu sans", 240, RSolidColor(kRed))), a);
  const int32_t b = list.AddFont(Described("DejaVu Sans", 240, RSolidColor(kBlue)));
  EXPECT_NE(b, a);
  // An entry without a face name is refused with -1.
  EXPECT_EQ(list.AddFont(Described("", 240, RSolidColor())), -1);
  EXPECT_EQ(list.GetFontColor(b), RSolidColor(kBlue));
  EXPECT_STREQ(list.GetFontInfo(a).sbName, "DejaVu Sans");
  EXPECT_GT(list.GetFontInfo(a).width, 0);
  ASSERT_NE(list.GetRFont(a), nullptr);
  EXPECT_EQ(list.GetRFont(a)->GetHeight(), 240);

  list.RemoveFont(a);  // one of two uses
  EXPECT_TRUE(list.IsValidIndex(a));
  // The second removal matches the second AddFont and frees the entry. From then on the index
  // yields a null font and the default colour, so a stale index does not fail.
  list.RemoveFont(a);
  EXPECT_FALSE(list.IsValidIndex(a));
  EXPECT_EQ(list.GetRFont(a), nullptr);
  EXPECT_EQ(list.GetFontColor(a), RSolidColor());
  // Indexes 0 and 1 have been given out, so the next is 2 even though one is free: an old index
  // cannot come to mean another font.
  EXPECT_EQ(list.AddFont(Described("DejaVu Serif", 240, RSolidColor())), 2);  // freed index not reused
  EXPECT_EQ(list.GetFontCount(), 2);
  list.ClearFontList();
  EXPECT_EQ(list.GetFontCount(), 0);
}

TEST(FontListTest, StoredFormAndSubstitutes) {
  RFontList list;
  list.AddFont(Described("DejaVu Sans", 240, RSolidColor(1, 2, 3)));
  const int32_t gone = list.AddFont(Described("DejaVu Serif", 300, RSolidColor()));
  list.AddFont(Described("Caratt\xE8re Assente", 480, RSolidColor(kGreen)));
  // Removing the middle entry leaves a gap that must survive storing. Otherwise index 2 would move
  // to 1 and text referring to it would change font.
  list.RemoveFont(gone);
  RBufferStream stream;
  RStorage storage(&stream);
  list.WriteFontList(storage);
  // The storage writes and reads through the same stream, so it has to go back to the start first.
  stream.SeekAbsolute(0);
  RFontList read;
  read.ReadFontList(storage);
  EXPECT_EQ(read.GetFontCount(), 2);
  EXPECT_FALSE(read.IsValidIndex(1));
  EXPECT_EQ(read.GetFont(0), list.GetFont(0));
  // The stored name of a face that is not installed comes back unchanged.
  EXPECT_STREQ(read.GetFontInfo(2).sbName, "Caratt\xE8re Assente");

  const uint8_t damaged[] = {1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0x7F};
  RBufferStream bad(damaged, sizeof damaged);
  RStorage badStorage(&bad);
  EXPECT_THROW(read.ReadFontList(badStorage), YException);
  // The failed read leaves the two entries from the earlier read in place.
  EXPECT_EQ(read.GetFontCount(), 2);

  RFontList::AddFontSubstitution("Caratt\xE8re Assente", "DejaVu Serif");
  EXPECT_EQ(RFontList::GetFontSubstitution("caratt\xE8re assente"), "DejaVu Serif");
  RFontList fresh;
  const int32_t index = fresh.AddFont(Described("Caratt\xE8re Assente", 480, RSolidColor()));
  // The entry is removed and added again to show that the substitute also serves an entry created
  // later in the same list.
  fresh.RemoveFont(index);
  const int32_t again = fresh.AddFont(Described("Caratt\xE8re Assente", 480, RSolidColor()));
  ASSERT_NE(fresh.GetRFont(again), nullptr);
  EXPECT_STREQ(fresh.GetRFont(again)->GetInfo().sbName, "DejaVu Serif");
  // Listing a missing face again keeps the substitute chosen for it.
  RFontList::AddMissingFont("CARATT\xE8RE ASSENTE");
  RFontList::AddMissingFont("Altro Assente");
  EXPECT_EQ(RFontList::GetFontSubstitution("Caratt\xE8re Assente"), "DejaVu Serif");
  const auto listed = RFontList::GetFontSubstitutionList();
  // Two and not three: the missing face listed in capitals is the same entry as before. The list
  // comes back ordered by name, although "Altro Assente" was added last, and has an empty string
  // where no substitute is chosen.
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[0], std::make_pair(std::string("Altro Assente"), std::string()));
  EXPECT_EQ(listed[1], std::make_pair(std::string("Caratt\xE8re Assente"), std::string("DejaVu Serif")));
  RFontList::ClearFontSubstitutionList();
  EXPECT_EQ(RFontList::GetFontSubstitution("Caratt\xE8re Assente"), "");
  EXPECT_TRUE(RFontList::GetFontSubstitutionList().empty());
}

}  // namespace
