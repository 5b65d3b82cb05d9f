// Operations on whole text blocks: emptying and copying text with rebuilt specs,
// recolouring links, scaling, colour, block settings, upright editing and the
// outline. The blocks are made by the component's code linked in, with its engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "RApplication.h"
#include "RComponentActions.h"
#include "RConfiguration.h"
#include "RDocument.h"
#include "RBitmapImage.h"
#include "RFontList.h"
#include "RMemoryDataTransfer.h"
#include "ROffscreenDrawingSurface.h"
#include "RPaneView.h"
#include "RResourceManager.h"
#include "RTextApplication.h"
#include "RTextDocument.h"
#include "RTextSettings.h"
#include "RTextView.h"
#include "RURLList.h"
#include "win/module.h"
#include "zyl_testing/scoped_user_data.h"

namespace {

// A page of 8 by 8 inches at 1440 units to the inch, 11520 each way, so the default block
// rectangle of AddText lies well inside it.
class RPage : public RPaneView {
 public:
  explicit RPage(RDocument* document) : RPaneView(document, nullptr) {}
  RRealSize GetSize() const override { return RRealSize(8 * 1440, 8 * 1440); }
};

// The page is built from the document's address, so it is declared after the document and has to
// go before it; the destructor spells that order out.
struct RSheet {
  RDocument document;
  std::unique_ptr<RPage> page = std::make_unique<RPage>(&document);
  ~RSheet() { page.reset(); }
};

// The sink SCStreamWriteText writes to. The context must point to a std::string; pieces are
// appended, so text delivered in several calls ends up joined.
int32_t CollectBytes(void* context, const void* bytes, int32_t length) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(bytes), static_cast<size_t>(length));
  return length;
}

// The face and the size of 200 are only the record's starting values; tests read fields such as
// gcol, gsiz and lled after Resolve has applied the spec.
stSpecRecord Resolved(const RefCountPtr<stSpec>& spec) {
  stSpecRecord record("Times New Roman", 200);
  spec->Resolve(record, 0);
  return record;
}

// What one character run looks like through its document's lists.
struct StyledRun {
  // The offset counts from the start of its paragraph, not of the text: a run that opens the
  // second paragraph is 1,0.
  int32_t paragraph, offset;
  std::string face;
  int32_t height;
  // Runs keeps only the low three attribute bits here, so other flags do not make two runs
  // unequal.
  uint32_t attributes;
  RSolidColor colour;
  // Empty when the run has no link.
  std::string link;
  bool operator==(const StyledRun&) const = default;
};

// Lets googletest print a run when a comparison fails. The colour parts are widened to int so that
// byte values come out as numbers and not as characters.
std::ostream& operator<<(std::ostream& out, const StyledRun& run) {
  return out << "(" << run.paragraph << "," << run.offset << " " << run.face << " " << run.height << " "
             << run.attributes << " rgb " << int{run.colour.GetRed()} << "," << int{run.colour.GetGreen()} << ","
             << int{run.colour.GetBlue()} << " " << run.link << ")";
}

// Tests make real text blocks with AddText, drive them through the engine's selection calls or the
// view's methods, and read the outcome back with Text, Runs, CharSpecs or Draw. m_Blocks owns the
// documents of these blocks, and TearDown takes them apart before the sheets they were placed on.
class RTextBlockOperationsTest : public testing::Test {
 protected:
  // The default face is stored before any block is made, so blocks do not depend on the machine's
  // own preference. If the resource module does not load, the fatal assertion here keeps the test
  // body from running.
  void SetUp() override {
    {
      RCalimorUserPreferences preferences;
      preferences.SetStringValue(RCalimorUserPreferences::kDefaultFont, "Liberation Serif");
    }
    HMODULE resources = LoadLibraryA((std::string(ZYL_TEST_APP_DIR) + "/Resource.so").c_str());
    ASSERT_NE(resources, nullptr);
    RResourceManager::GetResourceManager().AddResourceFile(resources);
  }
  // The order matters: each view leaves its page while its document still exists, then the
  // document goes, and only then the sheets, whose documents were set as parents. The style cache
  // is flushed last, when no block is left.
  void TearDown() override {
    for (Block& block : m_Blocks) {
      block.page->RemoveComponentView(block.view);
      block.document.reset();
    }
    m_First.reset();
    m_Second.reset();
    scCachedStyle::Flush(nullptr);
  }

  // A block on the sheet's page holding the text (paragraphs split at '\n').
  RTextView* AddText(RSheet& sheet, const char16_t* text, const RRealRect& rect = RRealRect(1440, 1440, 7200, 4320)) {
    auto document = std::make_unique<RTextDocument>(&RTextApplication::GetApplication(),
                                                    MakeDefaultComponentAttributes("Text"), RMBCString("Text"), 0);
    document->SetParentDocument(&sheet.document);
    RComponentView* created = document->CreateView(RRealVectorRect(rect), sheet.page.get());
    // The block is not in m_Blocks yet, so on this path the local pointer deletes the document and
    // the null view is left for the test to check.
    if (!created) return nullptr;
    document->AddRView(created);
    sheet.page->AddComponentView(created);
    auto* view = static_cast<RTextView*>(created);
    // From here on TearDown takes the block apart, even if a later step of the test fails.
    m_Blocks.push_back({std::move(document), view, sheet.page.get()});
    SelectAll(view);
    std::u16string typed(text);
    // One key more than the text has characters: the leading backspace deletes the selected
    // initial content, so "Uno due" is sent as 8 keys and replaces whatever the new block held.
    std::vector<scKeyRecord> keys(typed.size() + 1);
    keys[0].keyCode = scBackSpace;
    for (size_t i = 0; i < typed.size(); ++i)
      keys[i + 1].keyCode = typed[i] == u'\n' ? static_cast<uint16_t>(scReturn) : static_cast<uint16_t>(typed[i]);
    EXPECT_EQ(SCSelectionInsertKeys(Document(view).GetSelection(), static_cast<int32_t>(keys.size()), keys.data(),
                                    nullptr),
              0);
    EXPECT_EQ(SCColumnUpdate(view->GetColumn(), nullptr), 0);
    return view;
  }

  // The cast holds because AddText gives its views an RTextDocument.
  static RTextDocument& Document(RTextView* view) { return *static_cast<RTextDocument*>(view->GetComponentDocument()); }

  scContUnit* Stream(RTextView* view) {
    scContUnit* stream = nullptr;
    EXPECT_EQ(SCColumnGetStream(view->GetColumn(), stream), 0);
    return stream;
  }

  // Returns the engine's 8-bit form of the text, with a line feed between paragraphs, so expected
  // strings hold bytes and not UTF-16 units.
  std::string Text(RTextView* view) {
    std::string bytes;
    EXPECT_EQ(SCStreamWriteText(Stream(view), &bytes, CollectBytes), 0);
    return bytes;
  }

  // The move places one end of the selection and the extension carries the other, so the two calls
  // cannot be swapped. A failed ASSERT in a helper like this leaves only the helper; the calling
  // test runs on.
  void SelectAll(RTextView* view) {
    ASSERT_EQ(SCSelectionMove(Document(view).GetSelection(), 26), 0);
    ASSERT_EQ(SCSelectionExtend(Document(view).GetSelection(), 27), 0);
  }

  // Only the offsets are filled in and the other location fields keep their defaults. Equal
  // offsets give an insertion point, which some tests rely on.
  void Select(RTextView* view, int32_t from, int32_t to) {
    scTextLocation a, b;
    a.offset = from;
    b.offset = to;
    scSelection* selection = Document(view).GetSelection();
    ASSERT_EQ(SCColumnSetSelection(Stream(view), &a, &b, selection, 0), 0);
  }

  // A spec of the view's document in the font, with the link when one is given.
  RefCountPtr<stSpec> Spec(RTextView* view, const char* face, int32_t height, uint32_t attributes,
                           const RSolidColor& colour, const char* link = nullptr, float leading = 1.0f) {
    RTextDocument& document = Document(view);
    YFont font;
    font.info.SetName(face);
    font.info.height = height;
    font.info.attributes = attributes;
    font.color = colour;
    const int32_t index = document.GetFontList().AddFont(font);
    std::unique_ptr<stDeltaIter> deltas(document.GetDefaultSpec()->NewDeltaIter());
    // A font is named twice in a spec: gcol holds its index in the document's font list and grnd
    // points to that list's object for the same index. Runs checks that the two agree, so they
    // must be set together.
    deltas->Add(stDelta(stId("gcol"), stOpSet, index));
    deltas->Add(stDelta(stId("grnd"), stOpSet, static_cast<const void*>(document.GetFontList().GetRFont(index))));
    deltas->Add(stDelta(stId("gsiz"), stOpSet, height));
    // Leading is stored as a length, the height times the factor cut to a whole unit: a height of
    // 400 with a factor of 1.5 gives 600.
    deltas->Add(stDelta(stId("lled"), stOpSet, static_cast<int32_t>(height * leading)));
    // The spec holds a pointer to the entry in this document's URL list, so it must only be used
    // on text of the same document.
    if (link) deltas->Add(stDelta(stId("gurl"), stOpSet, static_cast<const void*>(document.GetURLList().AddURL(link))));
    return document.GetDefaultSpec()->Derive(*deltas);
  }

  // Leaves the styled range selected, so a test that needs another selection has to set it after
  // this call.
  void Style(RTextView* view, int32_t from, int32_t to, const RefCountPtr<stSpec>& spec) {
    Select(view, from, to);
    ASSERT_EQ(SCSelectionSetCharSpec(Document(view).GetSelection(), spec, nullptr), 0);
  }

  // A list taken before an operation serves as the baseline its specs are compared with
  // afterwards.
  scSpecList CharSpecs(RTextView* view) {
    scSpecList list;
    EXPECT_EQ(SCStreamGetCharSpecs(Stream(view), list), 0);
    return list;
  }

  // Resolves the spec of each run and looks its font and link up in the view's own document. A run
  // that still pointed into another document's lists would fail the checks in the loop, so a test
  // that calls this also tests where the specs point.
  std::vector<StyledRun> Runs(RTextView* view) {
    RTextDocument& document = Document(view);
    std::vector<StyledRun> runs;
    for (const scSpecListEntry& entry : CharSpecs(view)) {
      const stSpecRecord record = Resolved(entry.spec);
      const YFont font = document.GetFontList().GetFont(static_cast<int32_t>(record.gcol));
      EXPECT_EQ(record.grnd, document.GetFontList().GetRFont(static_cast<int32_t>(record.gcol)));
      std::string link;
      if (record.gurl) {
        EXPECT_EQ(document.GetURLList().FindURL(record.gurl->GetID()), record.gurl) << "a link of another list";
        link = static_cast<const char*>(record.gurl->GetURL());
      }
      runs.push_back({entry.paraNumber, entry.offset, font.info.sbName, font.info.height,
                      font.info.attributes & 7, font.color, link});
    }
    return runs;
  }

  // The view drawn alone at 96 dpi on white.
  static RBitmapImage Draw(RTextView* view) {
    // The scale is 96 / 1440, or 1 pixel for 15 units, so a block 5760 units wide becomes 384
    // pixels.
    constexpr float kDpi = 96.0f;
    const RRealSize size = view->GetReferenceSize();
    RBitmapImage image;
    image.Initialize(static_cast<int32_t>(size.width * kDpi / 1440), static_cast<int32_t>(size.height * kDpi / 1440),
                     24);
    ROffscreenDrawingSurface surface;
    surface.SetImage(&image);
    // Painting the whole bitmap white first gives pixels the block does not touch the same value
    // in each drawing, which Differences depends on.
    surface.SetFillColor(RColor(RSolidColor(kWhite)));
    const RIntRect all(0, 0, image.GetWidthInPixels(), image.GetHeightInPixels());
    surface.FillRectangle(all);
    view->Render(surface, R2dTransform::Scaling(kDpi / 1440, kDpi / 1440), all);
    // The surface was given a pointer to the local image, so it lets go of it before the image is
    // returned.
    surface.ReleaseImage();
    return image;
  }

  // Walks the size of the first image, so the second must be at least as large; the callers
  // compare drawings of one block whose size has not changed.
  static int Differences(const RBitmapImage& a, const RBitmapImage& b) {
    int count = 0;
    for (int32_t y = 0; y < a.GetHeightInPixels(); ++y)
      for (int32_t x = 0; x < a.GetWidthInPixels(); ++x)
        if (!(a.GetPixelColor(x, y) == b.GetPixelColor(x, y))) ++count;
    return count;
  }

  // Declared first, so it is set up before the sheets are built and is destroyed after them.
  zyl::testing::ScopedUserData m_UserData;
  // Only the document is owned here. The page points into one of the sheets, so an entry has to be
  // taken apart while its sheet is alive.
  struct Block {
    std::unique_ptr<RTextDocument> document;
    RTextView* view;
    RPage* page;
  };
  std::vector<Block> m_Blocks;
  std::unique_ptr<RSheet> m_First = std::make_unique<RSheet>();
  // Used by the copy test, whose scratch block needs a parent document and a page apart from the
  // source's.
  std::unique_ptr<RSheet> m_Second = std::make_unique<RSheet>();
};

const RSolidColor kRedText{kRed}, kGreenText{kGreen}, kBlackText{kBlack};

// The styled run adds a font and a link to the document's lists, so one font and no links
// afterwards show that the reset dropped them. The hyph value of 1 has to survive, while the llbi
// of 500 has to return to 120.
TEST_F(RTextBlockOperationsTest, ResetTextLeavesOneEmptyParagraphInTheDefaultFontAlone) {
  RTextView* view = AddText(*m_First, u"Uno due");
  ASSERT_NE(view, nullptr);
  RTextDocument& document = Document(view);
  Style(view, 0, 3, Spec(view, "Liberation Sans", 400, kFontBold, kRedText, "https://example.org/"));
  stSpecRecord defaults = document.GetSpecManager()->GetDefaultRecord();
  defaults.hyph = 1;
  defaults.llbi = 500;
  document.GetSpecManager()->SetDefaultRecord(defaults);
  const YFont font = document.GetFontList().GetFont(static_cast<int32_t>(defaults.gcol));

  document.ResetText();
  EXPECT_EQ(Text(view), "");
  EXPECT_EQ(document.GetURLList().GetURLCount(), 0u);
  EXPECT_EQ(document.GetFontList().GetFontCount(), 1);
  const stSpecRecord record = Resolved(document.GetDefaultSpec());
  EXPECT_STREQ(document.GetFontList().GetFont(static_cast<int32_t>(record.gcol)).info.sbName, font.info.sbName);
  EXPECT_EQ(record.llbi, 120);
  EXPECT_EQ(record.lrbi, 120);
  EXPECT_EQ(record.hyph, 1);
  EXPECT_TRUE(Stream(view)->GetSpec() == document.GetDefaultSpec());

  // The block is still one to type into.
  std::vector<scKeyRecord> keys(1);
  keys[0].keyCode = u'è';
  ASSERT_EQ(SCSelectionInsertKeys(document.GetSelection(), 1, keys.data(), nullptr), 0);
  // The key went in as a Unicode character and comes back as its single Windows-1252 byte.
  EXPECT_EQ(Text(view), "\xE8");
}

// Fonts and links live in lists of their own document, so the copied specs must point at entries
// of the scratch lists; Runs verifies this while it reads. The scratch block's old text has to
// disappear, and the source's hyph value of 1 has to come along.
TEST_F(RTextBlockOperationsTest, CopyToScratchRebuildsTheSelectionsSpecsInTheScratchLists) {
  RTextView* source = AddText(*m_First, u"Ciao mondo\nsecondo");
  RTextView* scratch = AddText(*m_Second, u"vecchio testo");
  ASSERT_NE(source, nullptr);
  ASSERT_NE(scratch, nullptr);
  Style(source, 0, 4, Spec(source, "Liberation Sans", 400, kFontBold, kRedText, "https://example.org/\xE8", 1.5f));
  stSpecRecord defaults = Document(source).GetSpecManager()->GetDefaultRecord();
  defaults.hyph = 1;
  Document(source).GetSpecManager()->SetDefaultRecord(defaults);
  SelectAll(source);

  Document(source).CopyToScratchDocument(Document(scratch));
  EXPECT_EQ(Text(scratch), "Ciao mondo\nsecondo");
  EXPECT_EQ(Resolved(Document(scratch).GetDefaultSpec()).hyph, 1);
  const std::vector<StyledRun> runs = Runs(scratch);
  // The three runs are the styled "Ciao", the rest of the first paragraph from offset 4, and the
  // second paragraph, which gets an entry of its own although its style is the same.
  ASSERT_EQ(runs.size(), 3u) << testing::PrintToString(runs) << testing::PrintToString(Runs(source));
  EXPECT_EQ(runs[0], (StyledRun{0, 0, "Liberation Sans", 400, kFontBold, kRedText, "https://example.org/\xE8"}));
  // The plain runs are compared with the source's own plain run, so the test does not fix the
  // default face, height or colour.
  const StyledRun plain = Runs(source)[1];
  EXPECT_EQ(runs[1], (StyledRun{0, 4, plain.face, plain.height, 0, plain.colour, ""}));
  EXPECT_EQ(runs[2], (StyledRun{1, 0, plain.face, plain.height, 0, plain.colour, ""}));
  // Only fonts the text uses came along: the default one and the bold one.
  EXPECT_EQ(Document(scratch).GetURLList().GetURLCount(), 1u);
  // The leading factor of the source, at the scratch sizes.
  const scSpecList specs = CharSpecs(scratch);
  // Divides leading by size to get the factor back, for the first run 600 / 400 = 1.5. The
  // tolerance of 0.01 leaves room for lengths cut to whole units.
  const auto factor = [&specs](int32_t i) {
    const stSpecRecord record = Resolved(specs[i].spec);
    return static_cast<float>(record.lled) / static_cast<float>(record.gsiz);
  };
  EXPECT_NEAR(factor(0), 1.5f, 0.01f);
  EXPECT_NEAR(factor(1), 1.0f, 0.01f);
}

// The cut from 2 to 9 begins and ends in plain text and takes the whole italic run at 4 to 7 with
// it, so the piece holds three runs. What stays is "Un" and "re".
TEST_F(RTextBlockOperationsTest, ARestoredRangeComesBackInTheRunsItWasCutWith) {
  RTextView* view = AddText(*m_First, u"Uno due tre");
  ASSERT_NE(view, nullptr);
  Style(view, 4, 7, Spec(view, "Liberation Sans", 300, kFontItalic, kRedText));
  const std::vector<StyledRun> before = Runs(view);
  scTextLocation from, to;
  from.offset = 2;
  to.offset = 9;
  scContUnit* cut = nullptr;
  Document(view).CutTextRange(from, to, cut);
  ASSERT_NE(cut, nullptr);
  EXPECT_EQ(Text(view), "Unre");
  // Passing the same location twice names an empty range, so the piece is inserted at offset 2 and
  // replaces nothing. The call sets the caller's pointer to null, so the piece cannot be restored
  // twice by mistake.
  Document(view).RestoreTextRange(from, from, cut, false);
  EXPECT_EQ(cut, nullptr);
  EXPECT_EQ(Text(view), "Uno due tre");
  EXPECT_EQ(Runs(view), before);
}

// The link at 4 to 7 lies between two plain runs, which makes three specs. Only the middle one may
// change; the outer two are compared with the specs they had before.
TEST_F(RTextBlockOperationsTest, RecolourLinksChangesOnlyTheLinkedRuns) {
  RTextView* view = AddText(*m_First, u"Uno due tre");
  ASSERT_NE(view, nullptr);
  Style(view, 4, 7, Spec(view, "Liberation Serif", 240, 0, kBlackText, "https://example.org/"));
  SelectAll(view);
  const scSpecList before = CharSpecs(view);
  ASSERT_EQ(before.NumItems(), 3);

  Document(view).RecolourLinks(kGreenText);
  const std::vector<StyledRun> runs = Runs(view);
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[1].colour, kGreenText);
  EXPECT_EQ(runs[1].link, "https://example.org/");
  // The link was styled without attributes, so the underline can only come from RecolourLinks.
  EXPECT_EQ(runs[1].attributes, kFontUnderline);
  const scSpecList after = CharSpecs(view);
  EXPECT_TRUE(after[0].spec == before[0].spec);
  EXPECT_TRUE(after[2].spec == before[2].spec);

  // Text without links is left as it is.
  Select(view, 0, 3);
  Document(view).RecolourLinks(kRedText);
  EXPECT_TRUE(CharSpecs(view)[0].spec == before[0].spec);
  EXPECT_EQ(Text(view), "Uno due tre");
}

TEST_F(RTextBlockOperationsTest, AlternateScaleFollowsTheHeightWithSizesOfAtLeastFourPoints) {
  RTextView* view = AddText(*m_First, u"Grande piccolo");
  ASSERT_NE(view, nullptr);
  Style(view, 0, 6, Spec(view, "Liberation Serif", 240, 0, kBlackText));
  Style(view, 6, 14, Spec(view, "Liberation Serif", 120, 0, kBlackText));
  const scSpecList before = CharSpecs(view);
  const RRealSize size = view->GetReferenceSize();

  // A factor of 1 must leave the specs themselves in place, not replace them with new ones of the
  // same size.
  view->AlternateScale(RRealPoint(1440, 1440), RRealSize(1.0f, 1.0f), false);
  const scSpecList same = CharSpecs(view);
  for (int32_t i = 0; i < same.NumItems(); ++i) EXPECT_TRUE(same[i].spec == before[i].spec) << "unchanged height";

  view->AlternateScale(RRealPoint(1440, 1440), RRealSize(0.5f, 0.5f), false);
  EXPECT_FLOAT_EQ(view->GetReferenceSize().height, size.height / 2);
  EXPECT_FLOAT_EQ(view->GetReferenceSize().width, size.width / 2);
  const std::vector<StyledRun> runs = Runs(view);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].height, 120);
  EXPECT_EQ(runs[1].height, RTextView::kMinScaledFontSize);
  EXPECT_EQ(Text(view), "Grande piccolo");
}

// In contrast to AlternateScale, Scale changes only the block's frame, and the first run's spec
// has to stay the same.
TEST_F(RTextBlockOperationsTest, ScaleSizesTheBlockWithinItsLimitsAndLeavesTheText) {
  RTextView* view = AddText(*m_First, u"Testo");
  ASSERT_NE(view, nullptr);
  const scSpecList before = CharSpecs(view);
  const RRealSize size = view->GetReferenceSize();
  // The fixed point is the block's top left corner, so its left edge must still be at 1440 after
  // the width has doubled. The new size goes into the rectangle and not into its transform, which
  // would stretch the text.
  view->Scale(RRealPoint(1440, 1440), RRealSize(2.0f, 0.5f), false);
  EXPECT_FLOAT_EQ(view->GetReferenceSize().width, size.width * 2);
  EXPECT_FLOAT_EQ(view->GetReferenceSize().height, size.height / 2);
  EXPECT_TRUE(view->GetBoundingRect().GetTransform().AreScaleAndRotateEqual(R2dTransform())) << "not stretched";
  EXPECT_FLOAT_EQ(view->GetBoundingRect().GetBoundingRect().left, 1440);
  EXPECT_TRUE(CharSpecs(view)[0].spec == before[0].spec);

  // Extreme factors in opposite directions reach both limits in one call: the width stops at the
  // minimum and the height at the maximum.
  view->Scale(RRealPoint(1440, 1440), RRealSize(1e-6f, 1e6f), false);
  EXPECT_FLOAT_EQ(view->GetReferenceSize().width, view->GetMinimumSize().width);
  EXPECT_FLOAT_EQ(view->GetReferenceSize().height, view->GetMaximumSize().height);
}

TEST_F(RTextBlockOperationsTest, ColourOfTheSelectionAndAColourForAllTextOfAnInactiveBlock) {
  RTextView* view = AddText(*m_First, u"Uno due");
  ASSERT_NE(view, nullptr);
  Style(view, 0, 3, Spec(view, "Liberation Serif", 240, 0, kRedText));
  RColor colour;
  Select(view, 0, 3);
  EXPECT_TRUE(view->GetColor(colour));
  EXPECT_EQ(colour.GetSolidColor(), kRedText);
  // The selection now spans red and default-coloured text, so there is no single colour to report
  // and GetColor answers false.
  SelectAll(view);
  EXPECT_FALSE(view->GetColor(colour)) << "mixed colours";

  // With only an insertion point in a block that is not being edited, ApplyColor takes in the
  // whole text, so the red run and the rest both turn green.
  Select(view, 0, 0);
  view->ApplyColor(RColor(kGreenText));
  for (const StyledRun& run : Runs(view)) EXPECT_EQ(run.colour, kGreenText);
  EXPECT_EQ(view->GetColor().GetSolidColor(), kGreenText);
}

TEST_F(RTextBlockOperationsTest, BlockSettingsChangeWhatTheirMaskNames) {
  RTextView* view = AddText(*m_First, u"Testo");
  ASSERT_NE(view, nullptr);
  RTextViewSettings settings;
  settings.m_Placement = 2;
  settings.m_HasBackground = 1;
  settings.m_BackgroundColor = RColor(kGreenText);
  settings.m_WrapMode = 0;
  settings.m_Hyphenation = 1;
  settings.m_FlipVertical = 1;
  settings.m_WrapDistance = 2;
  // The background switch, the wrap mode and the vertical flip are given values above but left out
  // of this mask, so they must read back as 0, 2 and 0, not as the 1, 0 and 1 passed in.
  settings.m_ChangeMask = RTextViewSettings::Bit(RTextViewSettings::kPlacement) |
                          RTextViewSettings::Bit(RTextViewSettings::kBackgroundColor) |
                          RTextViewSettings::Bit(RTextViewSettings::kHyphenation) |
                          RTextViewSettings::Bit(RTextViewSettings::kWrapDistance);
  view->SetTextBlockSettings(settings);

  RTextViewSettings read;
  view->GetTextBlockSettings(read);
  EXPECT_EQ(read.m_Placement, 2);
  EXPECT_EQ(read.m_HasBackground, 0) << "not in the mask";
  EXPECT_EQ(read.m_BackgroundColor.GetSolidColor(), kGreenText);
  EXPECT_EQ(read.m_WrapMode, 2) << "not in the mask";
  EXPECT_EQ(read.m_Hyphenation, 1);
  EXPECT_EQ(read.m_FlipVertical, 0) << "not in the mask";
  EXPECT_EQ(read.m_WrapDistance, 2);
  for (int32_t state : read.m_States) EXPECT_EQ(state, 1);
  // Hyphenation has to reach the document's default spec, not only the value the view reads back.
  EXPECT_EQ(Resolved(Document(view).GetDefaultSpec()).hyph, 1);
}

// Activation turns the block upright about its centre: the rotation disappears from the bounding
// rectangle while the centre stays within 0.01 of a unit. Deactivation has to bring the rotation
// back around that same centre.
TEST_F(RTextBlockOperationsTest, AnActiveBlockIsEditedUprightAndStoredAsPlaced) {
  RTextView* view = AddText(*m_First, u"Testo");
  ASSERT_NE(view, nullptr);
  view->Rotate(0.5f);
  const RRealVectorRect placed = view->GetBoundingRect();

  view->OnEditComponent(kDoubleClick, RRealPoint());
  ASSERT_EQ(m_First->page->GetActiveComponent(), view);
  const RRealVectorRect upright = view->GetBoundingRect();
  EXPECT_TRUE(upright.GetTransform().AreScaleAndRotateEqual(R2dTransform()));
  EXPECT_NEAR(upright.GetCenterPoint().x, placed.GetCenterPoint().x, 0.01f);
  EXPECT_NEAR(upright.GetCenterPoint().y, placed.GetCenterPoint().y, 0.01f);

  // What the panel stores and copies is the block as placed.
  const RRealVectorRect stored = view->GetPlacedBoundingRect();
  EXPECT_TRUE(stored.GetTransform().AreScaleAndRotateEqual(placed.GetTransform()));
  EXPECT_NEAR(stored.GetBoundingRect().left, placed.GetBoundingRect().left, 0.01f);
  EXPECT_NEAR(stored.GetBoundingRect().top, placed.GetBoundingRect().top, 0.01f);

  m_First->page->DeactivateComponentView();
  EXPECT_TRUE(view->GetBoundingRect().GetTransform().AreScaleAndRotateEqual(placed.GetTransform()));
  EXPECT_NEAR(view->GetBoundingRect().GetCenterPoint().x, placed.GetCenterPoint().x, 0.01f);
  // The transform is the identity again once editing ends, so nothing of it is carried into the
  // next activation.
  EXPECT_TRUE(view->GetActivationTransform().AreScaleAndRotateEqual(R2dTransform()));
}

TEST_F(RTextBlockOperationsTest, OutlineIsTheBalloonShapeUnlessAFrameOrBackgroundMakesItTheRectangle) {
  RTextView* view = AddText(*m_First, u"Testo");
  ASSERT_NE(view, nullptr);
  const RRealRect bounds = view->GetBoundingRect().GetBoundingRect();
  // Drops the path held by the view before asking for it, so that it is built from the present
  // shape and background. Without this, a path made before a change could be measured.
  const auto outline = [view] {
    view->UndefineOutlinePath();
    return view->GetOutlinePath().CalcBoundingRect();
  };
  // The point count tells the two outlines apart: a rectangle has 4 points, the balloon used here
  // has more. It reads the current path, so outline has to be called first after a change.
  const auto corners = [view] { return view->GetOutlinePath().GetPoints().size(); };
  RRealRect plain = outline();
  EXPECT_FLOAT_EQ(plain.left, bounds.left);
  EXPECT_FLOAT_EQ(plain.bottom, bounds.bottom);
  EXPECT_EQ(corners(), 4u);

  ASSERT_EQ(view->SetShape(34), 0);
  ASSERT_NE(view->GetOutlineShape(), nullptr);
  const RRealRect balloon = outline();
  EXPECT_GT(corners(), 4u);
  // One unit of slack on each side allows for rounding, and the width check below catches a
  // balloon that has collapsed to a sliver.
  EXPECT_GE(balloon.left, bounds.left - 1);
  EXPECT_LE(balloon.right, bounds.right + 1);
  EXPECT_GT(balloon.Width(), bounds.Width() / 2);

  view->SetBackgroundColor(RColor(kGreenText));
  // Called only to discard the balloon's path and build the new one, which corners then counts.
  outline();
  EXPECT_EQ(corners(), 4u) << "a block with a background";
}

TEST_F(RTextBlockOperationsTest, TheDropCaretIsDrawnOnlyWhileADragIsOverTheBlock) {
  RTextView* view = AddText(*m_First, u"Uno due tre");
  ASSERT_NE(view, nullptr);
  const RBitmapImage plain = Draw(view);
  RMemoryDataTransfer source;
  view->OnXDragEnter(source, 0, RRealPoint(800, 200));
  const RBitmapImage dragged = Draw(view);
  // One line about a text line high.
  const int changed = Differences(plain, dragged);
  // More than 5 changed pixels shows that something was drawn; fewer than 60 rules out text that
  // moved or a filled area.
  EXPECT_GT(changed, 5);
  EXPECT_LT(changed, 60);
  view->OnXDragOver(source, 0, RRealPoint(1600, 200));
  EXPECT_GT(Differences(dragged, Draw(view)), 5) << "the caret follows the drag";
  view->OnXDragLeave();
  // The picture must match exactly, since any pixel left over would be a trace of the caret.
  EXPECT_EQ(Differences(plain, Draw(view)), 0);
}

}  // namespace

namespace {

// A plain rectangle component on a page, taken off the page when it goes.
struct RPlacedBox {
  class RBoxDocument : public RComponentDocument {
   public:
    // The box draws nothing; for the wrapping tests only its rectangle and its place in the
    // z-order count.
    RBoxDocument() : RComponentDocument(nullptr, RComponentAttributes(), "Box", 0) {}
    void Render(RDrawingSurface&, const R2dTransform&, const RIntRect&, const RRealSize&) override {}
    RComponentView* CreateView(const RVectorRect<float>& bounds, RView* parent) override {
      return new RComponentView(bounds, this, parent);
    }
  };
  RPlacedBox(RPaneView& page, const RRealRect& rect, int32_t zPosition) : page(page) {
    view = document.CreateView(RRealVectorRect(rect), &page);
    document.AddRView(view);
    // The position decides which component lies on top: the wrap test passes 1 to put the box
    // above the block and 0 to put it below.
    page.InsertComponentViewAt(view, zPosition);
  }
  // Runs before the members are destroyed, so the view leaves the page while its document still
  // exists.
  ~RPlacedBox() { page.RemoveComponentView(view); }
  RPaneView& page;
  RBoxDocument document;
  RComponentView* view = nullptr;
};

// The right end of each laid-out line of the first paragraph, by line baseline.
std::map<int32_t, int32_t> LineEnds(scContUnit* stream, scSelection* selection) {
  int32_t count = 0;
  EXPECT_EQ(SCStreamGetCharCount(stream, count), 0);
  std::map<int32_t, int32_t> ends;
  // Puts an insertion point before each character in turn and asks the engine where it lies.
  // Characters with the same baseline belong to one line, and the largest x plus width is that
  // line's right end. The selection passed in is moved and not put back.
  for (int32_t offset = 0; offset < count; ++offset) {
    scTextLocation at;
    at.offset = offset;
    EXPECT_EQ(SCColumnSetSelection(stream, &at, &at, selection, 0), 0);
    scTextLocation mark, point;
    EXPECT_EQ(SCSelectionGetLocations(selection, mark, point), 0);
    // A baseline met for the first time starts at 0, which the first character on it then raises.
    int32_t& end = ends[point.lineBaseline];
    end = std::max(end, point.x + point.charWidth);
  }
  return ends;
}

}  // namespace

// Catches text laid through a component it should wrap around, one it should ignore,
// the wrong z-order rule of a mode, or an inset that ignores the wrap distance.
TEST_F(RTextBlockOperationsTest, TextWrapsAroundOverlappingComponentsByWrapMode) {
  std::u16string words;
  // Repeated so that the text runs past the box and well below it; otherwise the lower band
  // checked at the end would have no lines.
  for (int i = 0; i < 10; ++i) words += u"uno due tre quattro cinque sei sette otto nove dieci ";
  // The block lies at (1440, 1440) and is 5760 wide; the box covers its right half
  // from 720 to 1800 below its top.
  constexpr int32_t kBoxLeft = 2880, kBoxTop = 720, kBoxBottom = 1800;
  struct Case {
    int32_t wrapMode;
    bool boxAbove;
    int32_t wrapDistance;
    int32_t inset;  // 0: the lines run through the box
  };
  // Under kWrapAll the box counts whether it lies above or below, under kWrapAbove only when it
  // lies above, and under kWrapIgnore not at all. The last two rows keep the mode and change only
  // the wrap distance, which moves the inset from 360 to 503 or 216.
  const Case cases[] = {
      {RTextView::kWrapAll, true, 0, 360},    {RTextView::kWrapAbove, true, 0, 360},
      {RTextView::kWrapIgnore, true, 0, 0},   {RTextView::kWrapAll, false, 0, 360},
      {RTextView::kWrapAbove, false, 0, 0},   {RTextView::kWrapAll, true, 1, 503},
      {RTextView::kWrapAll, true, 2, 216},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.wrapMode << (c.boxAbove ? " above" : " below") << " distance "
                                    << c.wrapDistance);
    RTextView* view = AddText(*m_First, words.c_str());
    ASSERT_NE(view, nullptr);
    // The box reaches 1440 units past the block's right edge, so no line can go on to the right of
    // it and each line's end shows whether it was cut short.
    RPlacedBox box(*m_First->page, RRealRect(1440 + kBoxLeft, 1440 + kBoxTop, 1440 + 7200, 1440 + kBoxBottom),
                   c.boxAbove ? 1 : 0);
    view->SetWrapMode(c.wrapMode);
    view->SetWrapDistance(c.wrapDistance);
    // A new frame lays the text out again around the others.
    view->SetFrame(kThinLineFrame);
    // One avoidance path is expected when the box is wrapped around and none when it is ignored.
    EXPECT_EQ(view->GetAvoidancePaths().Count(), c.inset != 0 ? 1 : 0);
    const auto ends = LineEnds(Stream(view), Document(view).GetSelection());
    int32_t crossing = 0, below = 0;
    for (const auto& [baseline, end] : ends) {
      // Takes baselines from 920 to 1800. Lines just under the box's top edge are skipped, since
      // whether they touch it depends on their height.
      if (baseline >= kBoxTop + 200 && baseline <= kBoxBottom) {
        ++crossing;
        // With an inset of 360 a line must end by 2880 - 360 + 2 = 2522, the 2 being slack for
        // rounding. Without an inset it must run on past the box's left edge at 2880.
        if (c.inset != 0)
          EXPECT_LE(end, kBoxLeft - c.inset + 2) << "line at " << baseline;
        else
          EXPECT_GT(end, kBoxLeft) << "line at " << baseline;
      }
      // From a baseline of 2400 on, lines are clear of the box and must have their full width
      // again.
      if (baseline >= kBoxBottom + 600) {
        ++below;
        EXPECT_GT(end, kBoxLeft) << "line at " << baseline << " below the box";
      }
    }
    // Without these two checks a layout with no lines in a band would pass with nothing compared.
    EXPECT_GT(crossing, 0);
    EXPECT_GT(below, 0);
    // Takes the block apart in the same order as TearDown, so that the next case finds no block of
    // this one on the page. The box follows at the end of the pass.
    Block& block = m_Blocks.back();
    block.page->RemoveComponentView(block.view);
    block.document.reset();
    m_Blocks.pop_back();
  }
}

// Catches merged text measured with merge preview left on, a fit test that answers
// true for text taller than its block, or a field test that moves the selection.
TEST_F(RTextBlockOperationsTest, AssociateTellsWhetherTheMergedTextFitsAndFieldsAreFound) {
  RTextView* fits = AddText(*m_First, u"Gentile cliente");
  // Eight paragraphs in a block 720 units high, half an inch, cannot fit, so this block is the one
  // that has to answer false.
  RTextView* tall = AddText(*m_First, u"uno\ndue\ntre\nquattro\ncinque\nsei\nsette\notto",
                            RRealRect(1440, 5760, 7200, 6480));
  ASSERT_NE(fits, nullptr);
  ASSERT_NE(tall, nullptr);
  EXPECT_TRUE(fits->Associate(nullptr));
  // Merge preview has to be off again after either answer, so it is checked for the block that
  // fits and for the one that does not.
  EXPECT_FALSE(fits->IsMergePreview());
  EXPECT_FALSE(tall->Associate(nullptr));
  EXPECT_FALSE(tall->IsMergePreview());

  EXPECT_FALSE(fits->HasMergeFields());
  Select(fits, 3, 3);
  ASSERT_EQ(SCSelectionInsertField(Document(fits).GetSelection(), 1, Document(fits).GetDefaultSpec(), nullptr), 0);
  // A range with two different ends is used so that a selection which HasMergeFields moved or
  // collapsed would show in the locations read below.
  Select(fits, 2, 5);
  EXPECT_TRUE(fits->HasMergeFields());
  scTextLocation mark, point;
  ASSERT_EQ(SCSelectionGetLocations(Document(fits).GetSelection(), mark, point), 0);
  EXPECT_EQ(mark.offset, 2);
  EXPECT_EQ(point.offset, 5);
  // The page binds its blocks in order; the tall one refuses.
  EXPECT_TRUE(m_First->page->HasMergeFields());
  EXPECT_FALSE(m_First->page->Associate(nullptr));
}
