// Text components made through the component manager from the plug-in, edited
// through the engine inside it, stored, read back and drawn.
#include <dlfcn.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "CommandIds.h"
#include "FrameworkErrors.h"
#include "ProbeEngine.h"
#include "RApplication.h"
#include "RApplicationGlobals.h"
#include "RBitmapImage.h"
#include "RCaret.h"
#include "RClipboardDataSource.h"
#include "RDragDrop.h"
#include "RMFCCommandUI.h"
#include "RChunkStorage.h"
#include "RComponentActions.h"
#include "RComponentManager.h"
#include "RConfiguration.h"
#include "RDocument.h"
#include "RFont.h"
#include "RImageLibrary.h"
#include "ROffscreenDrawingSurface.h"
#include "RPaneView.h"
#include "RResourceManager.h"
#include "RBufferStream.h"
#include "RStorage.h"
#include "RTextDocument.h"
#include "RTextFindReplaceInterface.h"
#include "RTextInterfaces.h"
#include "RTextSettingsInterfaces.h"
#include "RTextSpellCheckInterface.h"
#include "RTextSelection.h"
#include "RTextView.h"
#include "win/clipboard.h"
#include "win/codepage.h"
#include "win/module.h"
#include "zyl_testing/scoped_user_data.h"

namespace {

// Resolution of the pictures Draw makes. Lengths in these tests are local units, 1440 to the inch,
// so one pixel covers 15 units: a block of 5760 by 2160 units becomes a picture of 384 by 144
// pixels.
constexpr float kDpi = 96.0f;

// The least page a component can be placed on: all it adds to the pane view is a fixed size.
// Without a size given it is 8 inches square, 11520 units a side.
class RPage : public RPaneView {
 public:
  explicit RPage(RDocument* document, const RRealSize& size = RRealSize(8 * 1440, 8 * 1440))
      : RPaneView(document, nullptr), m_Size(size) {}
  RRealSize GetSize() const override { return m_Size; }

 private:
  RRealSize m_Size;
};

// A document with one page on it. The page is built from the document's address, so the document
// must be declared first: members are built in order of declaration, and the page may then use it
// from its constructor to its end.
struct RSheet {
  RSheet() = default;
  // Naming the page in the initializer list replaces the default initializer below, so only one
  // page is made here too.
  explicit RSheet(const RRealSize& size) : page(std::make_unique<RPage>(&document, size)) {}
  RDocument document;
  std::unique_ptr<RPage> page = std::make_unique<RPage>(&document);
  // The page goes while the document it points to is still whole. The order of the members would
  // give the same; a change of that order must not.
  ~RSheet() { page.reset(); }
};

// Decodes UTF-8 forms of one, two and three bytes into one UTF-16 unit each. The input must be
// well-formed, end in a zero and stay within U+FFFF, since no surrogate pairs are made; the tests'
// Italian literals and the euro sign meet that.
std::u16string Utf16(const char* utf8) {
  std::u16string out;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8); *p;) {
    char32_t c = *p++;
    // The larger lead byte is asked for first, because it would also pass the two-byte test below.
    // For the euro sign, E2 82 AC, the parts are 2, 2 and 0x2C, which join to 0x20AC.
    if (c >= 0xE0) {
      c = ((c & 0x0F) << 12) | ((p[0] & 0x3F) << 6) | (p[1] & 0x3F);
      p += 2;
    } else if (c >= 0xC0) {
      // For "à", C3 A0, this gives 3 shifted by six bits plus 0x20, which is 0xE0.
      c = ((c & 0x1F) << 6) | (p[0] & 0x3F);
      p += 1;
    }
    out.push_back(static_cast<char16_t>(c));
  }
  return out;
}

// Sink for the engine's WriteText: `context` is the std::string to fill. It appends rather than
// assigns, so text handed over in several pieces ends up joined, and it returns the full length to
// say that all of it was taken.
int32_t CollectBytes(void* context, const void* bytes, int32_t length) {
  auto* out = static_cast<std::string*>(context);
  out->append(static_cast<const char*>(bytes), static_cast<size_t>(length));
  return length;
}

// The 'Qorn' chunk of the first component of a stored document. The mark word of a
// paragraph (after its class name and id) holds the engine's passing state (not yet
// laid out, pointers restored); it says nothing of the text and is cleared here.
std::string StoredText(const RBuffer& document) {
  // The chunks are nested, so the Start calls must go from the outside in: the list of components,
  // the first component in it, then its text.
  RChunkStorage storage(document.GetBuffer(), document.GetBufferSize());
  storage.Start(MakeChunkTag("CMPS"), false);
  storage.Start(MakeChunkTag("CMPN"), false);
  RBuffer bytes;
  // Without a text chunk `bytes` stays empty and so does the result. Two empty results would
  // compare as equal, so callers check that one of them holds something before they compare.
  if (!storage.Start(MakeChunkTag("Qorn"), false).AtEnd()) bytes = storage.GetCurrentChunkBuffer();
  std::string image(reinterpret_cast<const char*>(bytes.GetBuffer()), bytes.GetBufferSize());
  // The mark word is the four bytes at 36 from the start of the class name, so an entry needs 40
  // bytes to be changed. A name found nearer to the end of the chunk is left as it is.
  for (size_t at = image.find("scContUnit"); at != std::string::npos; at = image.find("scContUnit", at + 1))
    if (at + 40 <= image.size()) image.replace(at + 36, 4, 4, '\0');
  return image;
}


// Fixture that runs the text plug-in as the application would: the component manager loads it from
// a folder, components are made and stored through the manager and the documents, and ProbeEngine
// calls the text engine inside the same loaded module. Tests edit a block on m_First and often
// read its stored form into m_Second. Helpers that return a value use EXPECT, since ASSERT only
// compiles in functions returning void, so tests check a returned view themselves.
class TextComponentTest : public testing::Test {
 protected:
  // The steps build on each other: preferences and resources first, then the plug-in's folder, the
  // globals that name the manager, the loading itself, and last the engine found in the loaded
  // module. A failed ASSERT here skips the test's body, but TearDown still runs and must cope with
  // the steps not reached.
  void SetUp() override {
    {
      // The default font is fixed before the plug-in loads, because several tests rest on it: the
      // reference picture, and the widths compared with FreeType's for Liberation Serif.
      RCalimorUserPreferences preferences;
      preferences.SetStringValue(RCalimorUserPreferences::kDefaultFont, "Liberation Serif");
    }
    HMODULE resources = LoadLibraryA((std::string(ZYL_TEST_APP_DIR) + "/Resource.so").c_str());
    ASSERT_NE(resources, nullptr);
    RResourceManager::GetResourceManager().AddResourceFile(resources);
    // The folder lies in the test's own user data and receives a single plug-in, which is why the
    // manager must report exactly one server loaded from it.
    const std::string folder = m_UserData.path() + "/Components";
    std::filesystem::create_directory(folder);
    m_PluginPath = folder + "/Quorline.so";
    std::filesystem::copy_file(TEXT_PROBE, m_PluginPath);
    // The manager is made known through the application's globals before the servers are loaded
    // and initialized, so it can already be found there while they start.
    m_Globals.m_pComponentManager = &m_Manager;
    RApplication::m_gsApplicationGlobals = &m_Globals;
    ASSERT_EQ(m_Manager.LoadComponentServers(folder.c_str(), RComponentManager::kInitializeServers), 1u);
    // RTLD_NOLOAD returns a handle only for a library that is already loaded, so this is the very
    // module the manager works with and not a second copy with its own state. The handle counts as
    // one more reference, which TearDown gives back.
    m_Module = dlopen(m_PluginPath.c_str(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(m_Module, nullptr);
    m_Engine = std::make_unique<ProbeEngine>(m_Module);
    // Asked before any test runs, so an engine function that could not be found fails here rather
    // than in the middle of an edit.
    ASSERT_TRUE(m_Engine->Complete());
  }
  // The sheets go first, since the components and views in them run code of the plug-in and cannot
  // be destroyed once it is unloaded. Then the extra handle is closed, the manager unloads its
  // servers, and the globals are withdrawn last.
  void TearDown() override {
    m_First.reset();
    m_Second.reset();
    // Null when SetUp stopped before the module was found.
    if (m_Module) dlclose(m_Module);
    m_Manager.UnloadComponentServers();
    RApplication::m_gsApplicationGlobals = nullptr;
  }

  // Makes a text block in two steps: the manager builds the component, then an action sent to the
  // document places it. The result is the component's view on the sheet's page; the caller does
  // not own it.
  RTextView* AddText(RSheet& sheet, const RRealRect& rect) {
    RComponentDocument* text = m_Manager.CreateNewComponent("Text", &sheet.document, sheet.page.get(),
                                                            MakeDefaultComponentAttributes("Text"),
                                                            RRealVectorRect(rect), false);
    EXPECT_NE(text, nullptr);
    // Placing the block goes through the document's actions, so the undo history need not be empty
    // when a test starts editing. That is why the editing tests count steps from a `before` value
    // instead of from zero.
    EXPECT_TRUE(sheet.document.SendAction(
        new RNewComponentAction(text, &sheet.document, &sheet.page->GetSelection(), kUndoNewComponentStringId)));
    return static_cast<RTextView*>(framework::FindViewIn(text, sheet.page.get()));
  }

  // The first sheet stored and read into the second: the stored bytes.
  RBuffer StoreAndReadBack() {
    // The document holds the components with their text and the page holds their views, so both
    // are written, and both are read back in the same order from one storage whose position runs
    // on from the first to the second.
    RChunkStorage storage;
    m_First->document.Write(storage, kWriteDocument);
    m_First->page->Write(storage, kWriteDocument);
    const RBuffer bytes = storage.GetCurrentChunkBuffer();
    RChunkStorage stored(bytes.GetBuffer(), bytes.GetBufferSize());
    m_Second->document.Read(stored, kReadUnattended);
    m_Second->page->Read(stored, kReadUnattended);
    return bytes;
  }

  // An unchecked cast: the view must be that of a text component, as those from AddText are.
  static RTextDocument& DocumentOf(RTextView* view) {
    return *static_cast<RTextDocument*>(view->GetComponentDocument());
  }

  // Sends the characters straight to the engine as key records, one for each UTF-16 unit, past the
  // view's own key handling; Typed in TextEditingTest takes the other road. A failed ASSERT leaves
  // only this helper, and the test goes on.
  void Type(RTextView* view, const std::u16string& text) {
    std::vector<scKeyRecord> keys(text.size());
    for (size_t i = 0; i < text.size(); ++i) keys[i].keyCode = text[i];
    ASSERT_EQ(m_Engine->InsertKeys(DocumentOf(view).GetSelection(), static_cast<int32_t>(keys.size()), keys.data(),
                                   nullptr),
              0);
    // The column is brought up to date after the insertion, so that a drawing or a question about
    // positions that follows sees the new text.
    ASSERT_EQ(m_Engine->Update(view->GetColumn(), nullptr), 0);
  }

  // Selects the whole text, deletes it and types the new one. The pair of 26 for Move and 27 for
  // Extend spans the text from its start to its end; ApplyToAll and SelectAll use it too. With
  // empty text the method ends after the deletion, which leaves an empty block.
  void ReplaceText(RTextView* view, const std::u16string& text) {
    scSelection* selection = DocumentOf(view).GetSelection();
    ASSERT_EQ(m_Engine->Move(selection, 26), 0);
    ASSERT_EQ(m_Engine->Extend(selection, 27), 0);
    ASSERT_EQ(m_Engine->Delete(selection, nullptr), 0);
    if (!text.empty()) Type(view, text);
  }

  // Gives the text as the engine writes it out, in single bytes of the code page and not in UTF-8,
  // so it is compared with plain literals only where they are ASCII. Characters in
  // TextEncodingTest gives the Unicode values instead.
  std::string Text(RTextView* view) {
    scContUnit* stream = nullptr;
    EXPECT_EQ(m_Engine->GetStream(view->GetColumn(), stream), 0);
    std::string bytes;
    EXPECT_EQ(m_Engine->WriteText(stream, &bytes, CollectBytes), 0);
    return bytes;
  }

  // A spec of the view's document in that font of its list.
  RefCountPtr<stSpec> FontSpec(RTextView* view, const YFont& font) {
    RTextDocument& document = DocumentOf(view);
    // Both values set below refer to this document's font list, the index and the pointer to the
    // font kept there, so the spec is good only for text of the same document. Everything else in
    // it comes from the document's default spec.
    const int32_t index = document.GetFontList().AddFont(font);
    std::unique_ptr<stDeltaIter> deltas(document.GetDefaultSpec()->NewDeltaIter());
    deltas->Add(stDelta(stId("gcol"), stOpSet, index));
    deltas->Add(stDelta(stId("grnd"), stOpSet, static_cast<const void*>(document.GetFontList().GetRFont(index))));
    return document.GetDefaultSpec()->Derive(*deltas);
  }

  // Leaves the whole text selected afterwards, which matters to a caller that goes on to type or
  // to draw an active block.
  void ApplyToAll(RTextView* view, const RefCountPtr<stSpec>& spec) {
    scSelection* selection = DocumentOf(view).GetSelection();
    ASSERT_EQ(m_Engine->Move(selection, 26), 0);
    ASSERT_EQ(m_Engine->Extend(selection, 27), 0);
    ASSERT_EQ(m_Engine->SetCharSpec(selection, spec, nullptr), 0);
    ASSERT_EQ(m_Engine->Update(view->GetColumn(), nullptr), 0);
  }

  // The view drawn alone at 96 dpi on white.
  RBitmapImage Draw(RTextView* view) {
    // The picture takes its size from the view, with fractions of a pixel cut off. Two drawings
    // can be compared pixel by pixel only while the block keeps its size.
    const RRealSize size = view->GetReferenceSize();
    RBitmapImage image;
    image.Initialize(static_cast<int32_t>(size.width * kDpi / 1440), static_cast<int32_t>(size.height * kDpi / 1440),
                     24);
    ROffscreenDrawingSurface surface;
    surface.SetImage(&image);
    surface.SetFillColor(RColor(RSolidColor(kWhite)));
    // A white ground is laid first, so pixels the view does not paint have a known colour;
    // CountInk would otherwise count whatever the new image held.
    surface.FillRectangle(RIntRect(0, 0, image.GetWidthInPixels(), image.GetHeightInPixels()));
    view->Render(surface, R2dTransform::Scaling(kDpi / 1440, kDpi / 1440),
                 RIntRect(0, 0, image.GetWidthInPixels(), image.GetHeightInPixels()));
    // The surface works on the address of the local image, so it has to let go of it before the
    // image is returned.
    surface.ReleaseImage();
    return image;
  }

  // Pixels darker than mid-grey: text, anti-aliased edges included.
  static int CountInk(const RBitmapImage& image) {
    int count = 0;
    // Only green is looked at. That is enough for black on white, and pure red text counts as
    // well, its green being 0; a background with little green would count in full, so this is for
    // blocks on a light ground.
    for (int32_t y = 0; y < image.GetHeightInPixels(); ++y)
      for (int32_t x = 0; x < image.GetWidthInPixels(); ++x)
        if (image.GetPixelColor(x, y).GetGreen() < 128) ++count;
    return count;
  }

  // Counts exact matches only, so the blended pixels at glyph edges are left out. Callers expect
  // either a whole area or none of it, or set a floor well below what the strokes give.
  static int CountPixels(const RBitmapImage& image, const RSolidColor& colour) {
    int count = 0;
    for (int32_t y = 0; y < image.GetHeightInPixels(); ++y)
      for (int32_t x = 0; x < image.GetWidthInPixels(); ++x)
        if (image.GetPixelColor(x, y) == colour) ++count;
    return count;
  }

  // Declared first and therefore destroyed last: the folder with the copied plug-in outlives the
  // manager and the sheets.
  zyl::testing::ScopedUserData m_UserData;
  std::string m_PluginPath;
  RComponentManager m_Manager;
  RApplicationGlobals m_Globals;
  // The extra reference to the plug-in taken in SetUp; null until then.
  void* m_Module = nullptr;
  std::unique_ptr<ProbeEngine> m_Engine;
  // Both sheets exist before SetUp runs, but their components come later from the plug-in, so
  // TearDown empties these pointers by hand instead of leaving them to the order of the members.
  std::unique_ptr<RSheet> m_First = std::make_unique<RSheet>();
  std::unique_ptr<RSheet> m_Second = std::make_unique<RSheet>();
};

TEST_F(TextComponentTest, NewBlockStartsWithTheInitialText) {
  RTextView* view = AddText(*m_First, RRealRect(1440, 1440, 5760, 4320));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(Text(view), "Nuovo blocco di testo. Clicca due volte per aprire e iniziare a digitare.");
  // The flag tells a block that still has its first text from one with text of its own. A return
  // address, made in a later test, must start without it.
  EXPECT_TRUE(DocumentOf(view).GetNewTextFlag());
}

// Catches a new block whose first text runs out of it (a sticker's block showed
// "Nuo-" and no more): the text comes down in size and the block grows within its
// page, taller and if need be wider, until the whole text shows; a block that holds
// it already stays as it is.
TEST_F(TextComponentTest, NewBlockHoldsItsWholeFirstText) {
  // One page with the block first asked for on it, in local units, and whether the block must come
  // out taller or wider than asked.
  struct Case {
    const char* kind;
    RRealSize page;
    RRealRect block;
    bool taller, wider;
  };
  // Pages and blocks as the projects make them: two stickers of label sheets, a
  // mini-fold card's front, a sign.
  const Case cases[] = {
      {"sticker", RRealSize(3780, 1440), RRealRect(1444, 497, 2336, 943), true, false},
      {"narrow sticker", RRealSize(2520, 720), RRealRect(1037, 0, 1483, 720), false, true},
      {"mini-fold card", RRealSize(3672, 2837), RRealRect(734, 867, 2938, 1970), true, false},
      {"sign", RRealSize(11088, 15119), RRealRect(1750, 5663, 9338, 9457), false, false},
  };
  // The narrow sticker shows why width counts too: its block is 720 units high on a page of 720,
  // so it cannot grow taller and has to widen from 446. The first sticker's block is 446 high on a
  // page of 1440 and has room to grow in height.
  for (const Case& test : cases) {
    SCOPED_TRACE(test.kind);
    // Each case has a sheet of its own, as the growth is bounded by the page's size.
    RSheet sheet(test.page);
    RTextView* view = AddText(sheet, test.block);
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->HasOverflow());
    const RRealRect placed = view->GetBoundingRect().GetBoundingRect();
    // A difference of up to one unit passes as rounding and not as growth. The comparison with the
    // flag works both ways, so a block that grows without need fails as well.
    EXPECT_EQ(placed.Height() > test.block.Height() + 1.0f, test.taller);
    EXPECT_EQ(placed.Width() > test.block.Width() + 1.0f, test.wider);
    EXPECT_GE(placed.left, 0.0f);
    EXPECT_GE(placed.top, 0.0f);
    EXPECT_LE(placed.right, test.page.width);
    EXPECT_LE(placed.bottom, test.page.height);
    // Nothing more shows in a block three times as tall: none of the text was cut.
    const int shown = CountInk(Draw(view));
    // Without this a block that draws nothing would pass the comparison below, blank against
    // blank.
    EXPECT_GT(shown, 0);
    RRealVectorRect taller = view->GetBoundingRect();
    // Lines cut off at the foot would appear in the added height and raise the count of dark
    // pixels. The extra area itself is white and adds nothing.
    taller.SetUntransformedSize(RRealSize(placed.Width(), placed.Height() * 3));
    view->SetBoundingRect(taller);
    EXPECT_EQ(CountInk(Draw(view)), shown);
  }
}

// Catches a block too short for its first line measured, as it is laid out, from the
// engine's extents of no line at all (their start values, subtracted, overflow): it
// measures as empty, and the column then takes the text.
TEST_F(TextComponentTest, BlockTooShortForItsFirstLineMeasuresAsEmpty) {
  // Leaves 20 units for the text above the bottom inset, far less than a line of the default size
  // of 240 units needs.
  RTextView* view = AddText(*m_First, RRealRect(1440, 1440, 5760, 1440 + RTextView::kTextBottomInset + 20));
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(view->HasOverflow());
  std::unique_ptr<RInterface> scroll(view->GetInterface(kTextScrollInterfaceId));
  ASSERT_NE(scroll, nullptr);
  // Measured from the column's lines once it holds the text: above minus its height.
  EXPECT_GT(static_cast<RTextScrollInterface*>(scroll.get())->GetScrollPosition(), -view->GetReferenceSize().height);
}

TEST_F(TextComponentTest, ServesTextAndReturnAddressAndPastesTextFormatsAsText) {
  EXPECT_TRUE(m_Manager.IsComponentAvailable("Text"));
  EXPECT_TRUE(m_Manager.IsComponentAvailable("Return Address"));
  for (const char* name : {"Zyl 5.0 Text Component", "Rich Text Format"}) {
    // Seeded with a word of its own, so that the refused format further down can be seen to leave
    // the caller's value alone.
    RMBCString type = "unchanged";
    EXPECT_TRUE(m_Manager.CanPasteDataFormat(RegisterClipboardFormatA(name), type)) << name;
    EXPECT_EQ(type, RMBCString("Text")) << name;
  }
  RMBCString type = "unchanged";
  // Format 1 is the clipboard's predefined plain text, which needs no registering.
  EXPECT_TRUE(m_Manager.CanPasteDataFormat(1, type));
  EXPECT_EQ(type, RMBCString("Text"));
  type = "unchanged";
  // The format of whole components is not text: it must be refused here, and the type name must
  // not be touched.
  EXPECT_FALSE(m_Manager.CanPasteDataFormat(RegisterClipboardFormatA("Zyl 5.0 Component"), type));
  EXPECT_EQ(type, RMBCString("unchanged"));

  RComponentDocument* address = m_Manager.CreateNewComponent("Return Address", &m_First->document, m_First->page.get(),
                                                               MakeDefaultComponentAttributes("Return Address"),
                                                               RRealVectorRect(RRealRect(0, 0, 2880, 1440)), false);
  ASSERT_NE(address, nullptr);
  // Unlike a new text block, the address does not count as new text still to be replaced.
  EXPECT_FALSE(static_cast<RTextDocument*>(address)->GetNewTextFlag());
  EXPECT_FALSE(address->GetComponentAttributes().IsVignetteable());
  ASSERT_TRUE(m_First->document.SendAction(new RNewComponentAction(address, &m_First->document,
                                                                   &m_First->page->GetSelection(),
                                                                   kUndoNewComponentStringId)));
}

TEST_F(TextComponentTest, StoredProjectGivesBackTextSpecsAndSelection) {
  RTextView* view = AddText(*m_First, RRealRect(1440, 1440, 5760, 4320));
  ReplaceText(view, Utf16("Città più bella: 5 €"));
  // The character with code 5 begins a new paragraph, as the locations at the end show: the text
  // after it is paragraph 1. The escape ends before the "S", which is no hexadecimal digit.
  Type(view, Utf16("\x05Seconda riga è qui"));
  YFont bold;
  bold.info.SetName("Liberation Sans");
  // In local units, 20 to the point: 300 is 15 points.
  bold.info.height = 300;
  bold.info.attributes = kFontBold;
  bold.color = RSolidColor(kRed);
  scSelection* selection = DocumentOf(view).GetSelection();
  scTextLocation mark, point;
  ASSERT_EQ(m_Engine->Move(selection, 26), 0);
  // Five steps of one character from the start select "Città", so the text is stored with two
  // different runs and two fonts.
  for (int i = 0; i < 5; ++i) ASSERT_EQ(m_Engine->Extend(selection, 1), 0);
  ASSERT_EQ(m_Engine->SetCharSpec(selection, FontSpec(view, bold), nullptr), 0);
  const std::string text = Text(view);

  const RBuffer bytes = StoreAndReadBack();
  ASSERT_EQ(m_Second->page->GetNumComponents(), 1);
  RTextView* back = static_cast<RTextView*>(m_Second->page->GetComponentViewByIndex(0));
  EXPECT_EQ(Text(back), text);

  // Stored again, the read block gives the same text chunk: specs, fonts and the
  // selection values are all equal.
  ASSERT_EQ(m_Engine->Update(back->GetColumn(), nullptr), 0);
  // Only the document is written this time. The text chunk compared lies in the document's part,
  // so the page is not needed for it.
  RChunkStorage again;
  m_Second->document.Write(again, kWriteDocument);
  const std::string written = StoredText(bytes);
  // Guards the comparisons that follow: with no text chunk found on either side they would hold
  // without saying anything.
  ASSERT_FALSE(written.empty());
  EXPECT_EQ(StoredText(again.GetCurrentChunkBuffer()), written);

  // A block read without its view is stored again as it was read.
  RSheet unplaced;
  // A new storage over the same bytes, so that reading starts from the beginning again.
  RChunkStorage components(bytes.GetBuffer(), bytes.GetBufferSize());
  // The page's part is left unread, so the component gets no view before it is written again.
  unplaced.document.Read(components, kReadUnattended);
  RChunkStorage unshown;
  unplaced.document.Write(unshown, kWriteDocument);
  EXPECT_EQ(StoredText(unshown.GetCurrentChunkBuffer()), written);

  // The selection read back spans the whole text, as it was written.
  ASSERT_EQ(m_Engine->GetLocations(DocumentOf(back).GetSelection(), mark, point), 0);
  EXPECT_EQ(mark.paraNumber, 0);
  EXPECT_EQ(mark.offset, 0);
  EXPECT_EQ(point.paraNumber, 1);
  // Offsets count characters and not bytes, hence the conversion: the paragraph has 18 characters
  // but 19 bytes in UTF-8, because "è" takes two.
  EXPECT_EQ(point.offset, static_cast<int32_t>(Utf16("Seconda riga è qui").size()));
}

// Catches a block read from storage that is not laid out by the time it is drawn: read
// with its page, or drawn from its component alone without being read, it shows the
// text as the block it was stored from does.
TEST_F(TextComponentTest, AStoredBlockIsLaidOutByTheTimeItIsDrawn) {
  // Used for the first block and again for the view made by hand below. Lines break at the block's
  // width, so the pixel counts can be equal only for the same rectangle.
  const RRealRect rect(1440, 1440, 5760, 4320);
  RTextView* view = AddText(*m_First, rect);
  ReplaceText(view, Utf16("Che questo giorno speciale ti porti gioia, serenità e tanti sorrisi."));
  const int ink = CountInk(Draw(view));
  // A reference without any ink would let blocks that are not laid out pass as equal to it.
  ASSERT_GT(ink, 0);

  RChunkStorage storage;
  m_First->document.Write(storage, kWriteDocument);
  m_First->page->Write(storage, kWriteDocument);
  const RBuffer bytes = storage.GetCurrentChunkBuffer();
  RChunkStorage stored(bytes.GetBuffer(), bytes.GetBufferSize());
  m_Second->document.Read(stored, kReadUnattended);
  m_Second->page->Read(stored, kReadUnattended);
  ASSERT_EQ(m_Second->page->GetNumComponents(), 1);
  EXPECT_EQ(CountInk(Draw(static_cast<RTextView*>(m_Second->page->GetComponentViewByIndex(0)))), ink);

  RSheet unplaced;
  RChunkStorage components(bytes.GetBuffer(), bytes.GetBufferSize());
  unplaced.document.Read(components, kReadUnattended);
  ASSERT_EQ(unplaced.document.GetNumComponents(), 1);
  RComponentDocument* component = unplaced.document.GetComponentByIndex(0);
  // No view was read for this component, so one is made directly and given to the component.
  // Nothing but the making and the drawing of the view can then have caused the text to be laid
  // out.
  RComponentView* alone = component->CreateView(RRealVectorRect(rect), unplaced.page.get());
  ASSERT_NE(alone, nullptr);
  component->AddRView(alone);
  EXPECT_EQ(CountInk(Draw(static_cast<RTextView*>(alone))), ink);
}

TEST_F(TextComponentTest, DamagedTextIsRefusedAndTheProjectKeepsItsComponents) {
  AddText(*m_First, RRealRect(1440, 1440, 5760, 4320));
  RChunkStorage storage;
  m_First->document.Write(storage, kWriteDocument);
  const RBuffer bytes = storage.GetCurrentChunkBuffer();
  // Copied with its length, as the stored form contains zero bytes, into a string that can be
  // searched and changed.
  std::string image(reinterpret_cast<const char*>(bytes.GetBuffer()), bytes.GetBufferSize());
  // The engine stream's first class name, damaged.
  const size_t at = image.find("scContUnit");
  ASSERT_NE(at, std::string::npos);
  // Turns the name into "scXontUnit". The length stays the same, so the chunks around it remain
  // well formed and only the engine's reading of its stream can object.
  image[at + 2] = 'X';
  // Gives the second document one component beforehand. A count of 1 after each failed reading
  // then shows both that this one was kept and that nothing half read was added.
  AddText(*m_Second, RRealRect(0, 0, 2880, 2880));
  RChunkStorage damaged(image.data(), static_cast<YStreamLength>(image.size()));
  try {
    m_Second->document.Read(damaged, kReadUnattended);
    // FAIL records the failure and returns from the test; it throws nothing that the handler below
    // could take for the expected error.
    FAIL() << "a damaged engine stream was read";
  } catch (YException code) {
    EXPECT_EQ(code, kErrChunkNotFound);
  }
  EXPECT_EQ(m_Second->document.GetNumComponents(), 1);

  // Without 'TDoc' the component is refused before its text is read.
  std::string noTDoc(reinterpret_cast<const char*>(bytes.GetBuffer()), bytes.GetBufferSize());
  const size_t tag = noTDoc.find("TDoc");
  ASSERT_NE(tag, std::string::npos);
  // The replacement has four letters like the tag, so sizes and positions in the storage still
  // hold and the chunk is simply not found.
  noTDoc.replace(tag, 4, "TDox");
  RChunkStorage missing(noTDoc.data(), static_cast<YStreamLength>(noTDoc.size()));
  try {
    m_Second->document.Read(missing, kReadUnattended);
    FAIL() << "a component without 'TDoc' was read";
  } catch (YException code) {
    EXPECT_EQ(code, kErrChunkNotFound);
  }
  EXPECT_EQ(m_Second->document.GetNumComponents(), 1);
}

TEST_F(TextComponentTest, StoredViewWithoutItsTextChunkIsRefused) {
  AddText(*m_First, RRealRect(1440, 1440, 5760, 4320));
  RChunkStorage storage;
  m_First->document.Write(storage, kWriteDocument);
  m_First->page->Write(storage, kWriteDocument);
  const RBuffer bytes = storage.GetCurrentChunkBuffer();
  std::string image(reinterpret_cast<const char*>(bytes.GetBuffer()), bytes.GetBufferSize());
  const size_t tag = image.find("TVie");
  ASSERT_NE(tag, std::string::npos);
  image.replace(tag, 4, "TVix");
  RChunkStorage stored(image.data(), static_cast<YStreamLength>(image.size()));
  // The components are intact and are read without complaint. The damage shows only when the page
  // reads its views from the rest of the same storage.
  m_Second->document.Read(stored, kReadUnattended);
  try {
    m_Second->page->Read(stored, kReadUnattended);
    FAIL() << "a text view without 'TVie' was read";
  } catch (YException code) {
    // A different code from the one for a damaged component: here the view's own chunk is missing.
    EXPECT_EQ(code, kErrUnsupportedFormat);
  }
  // The view that failed must not stay on the page half read.
  EXPECT_EQ(m_Second->page->GetNumComponents(), 0);
}

TEST_F(TextComponentTest, PlaceholderOnlyForAnInactiveEmptyBlockWithTheFlagAndNoColours) {
  RTextView* view = AddText(*m_First, RRealRect(0, 0, 2880, 1440));
  const RSolidColor placeholder(kLightGray);
  // The conditions for the placeholder, and whether it is to be drawn. One row meets them all, and
  // each of the others breaks exactly one.
  struct Case {
    const char* what;
    bool empty, flag, background, frame;
    bool drawn;
  } cases[] = {
      {"empty, flag, no colours", true, true, false, false, true},
      {"flag cleared", true, false, false, false, false},
      {"with a background colour", true, true, true, false, false},
      {"with a frame colour", true, true, false, true, false},
      {"with text", false, true, false, false, false},
  };
  for (const Case& c : cases) {
    // All four settings are made anew in each round, because the rounds share one view and would
    // otherwise inherit from the one before.
    ReplaceText(view, c.empty ? u"" : u"Testo");
    DocumentOf(view).SetEmptyFrameFlag(c.flag);
    // The colour is passed in every case; the first argument says whether the block has it.
    view->SetBlockBackground(c.background, RColor(RSolidColor(kCyan)));
    view->SetBlockFrameColor(c.frame, RColor(RSolidColor(kBlue)));
    const RBitmapImage image = Draw(view);
    const int filled = CountPixels(image, placeholder);
    // The placeholder has to fill the block to its edges: 2880 by 1440 units are 192 by 96 pixels,
    // all 18432 of them light grey. In the other cases not one may be.
    const int all = image.GetWidthInPixels() * image.GetHeightInPixels();
    if (c.drawn)
      EXPECT_EQ(filled, all) << c.what;
    else
      EXPECT_EQ(filled, 0) << c.what;
  }
}

TEST_F(TextComponentTest, TextInTheBackgroundColourIsDrawnBlackAndBlackOnBlackWhite) {
  RTextView* view = AddText(*m_First, RRealRect(0, 0, 4320, 1440));
  ReplaceText(view, u"MMMM WWWW");
  // The document and the component are both made active, so this is the drawing of a block being
  // edited.
  m_First->document.OnXActivate(true);
  view->GetComponentDocument()->OnXActivate(true);
  YFont red;
  red.info.SetName("Liberation Serif");
  // At 480 units the em is 32 pixels high, large enough for the strokes to have many pixels of the
  // pure colour, which is all CountPixels counts.
  red.info.height = 480;
  red.color = RSolidColor(kRed);
  ApplyToAll(view, FontSpec(view, red));
  view->SetBackgroundColor(RColor(RSolidColor(kRed)));
  const RBitmapImage onRed = Draw(view);
  // Red on red could not be read, so the text has to appear in black; the floor of 100 pixels
  // tells real strokes from chance.
  EXPECT_GT(CountPixels(onRed, RSolidColor(kBlack)), 100);

  YFont black = red;
  black.color = RSolidColor(kBlack);
  ApplyToAll(view, FontSpec(view, black));
  view->SetBackgroundColor(RColor(RSolidColor(kBlack)));
  const RBitmapImage onBlack = Draw(view);
  // Black is the replacement colour above and would vanish here, so the text must turn white.
  EXPECT_GT(CountPixels(onBlack, RSolidColor(kWhite)), 100);
  view->GetComponentDocument()->OnXActivate(false);
}

// Catches text cut at the block's foot without a sign: the block being edited shows
// the more-text square at its lower right while text lies below it, and none when
// it all fits or the block is not edited.
TEST_F(TextComponentTest, TextBelowTheBlockShowsTheMoreTextMarkWhileEdited) {
  // The block is 192 by 96 pixels when drawn, so the square's side is 8 pixels.
  RTextView* view = AddText(*m_First, RRealRect(0, 0, 2880, 1440));
  m_First->document.OnXActivate(true);
  const RSolidColor mark(kYellow);
  // The square's side is a twelfth of the block's smaller side, at the lower right.
  const auto marked = [&](const RBitmapImage& image) {
    const int side = image.GetHeightInPixels() / 12;
    int yellow = 0;
    for (int32_t y = image.GetHeightInPixels() - side; y < image.GetHeightInPixels(); ++y)
      for (int32_t x = image.GetWidthInPixels() - side; x < image.GetWidthInPixels(); ++x)
        yellow += image.GetPixelColor(x, y) == mark;
    // A quarter of the square is enough, more than 16 of its 64 pixels, so a border or sign drawn
    // inside it does not hide the mark.
    return yellow > side * side / 4;
  };
  std::string longText;
  // Twelve times 33 characters, 396 in all, much more than the block shows.
  for (int i = 0; i < 12; ++i) longText += "Una riga di testo che va a capo. ";
  struct Case {
    const char* what;
    std::string text;
    bool active, shown;
  } cases[] = {
      {"text below the block", longText, true, true},
      {"text that fits", "Uno", true, false},
      {"not edited", longText, false, false},
  };
  for (const Case& c : cases) {
    ReplaceText(view, Utf16(c.text.c_str()));
    view->GetComponentDocument()->OnXActivate(c.active);
    const RBitmapImage image = Draw(view);
    EXPECT_EQ(marked(image), c.shown) << c.what;
    // Each round ends with the component inactive, so that the next sets its own state from the
    // same start.
    view->GetComponentDocument()->OnXActivate(false);
  }
}

TEST_F(TextComponentTest, ItalianParagraphMatchesTheReferencePicture) {
  RTextView* view = AddText(*m_First, RRealRect(0, 0, 5760, 2160));
  ReplaceText(view, Utf16("Perché la città è così bella? Là, più in là, c'è un caffè: l'aria è già "
                          "più fresca, e l'umore è alto. Però è tardi, e il conto fa 12 €."));
  const RBitmapImage image = Draw(view);
  const std::string reference = std::string(TEXT_TEST_DATA) + "/italian_paragraph.png";
  // With this variable set, the run writes the picture and is reported as skipped, so that writing
  // a reference never looks like a comparison that passed.
  if (std::getenv("ZYL_UPDATE_REFERENCE")) {
    ASSERT_TRUE(RImageLibrary::ExportImage(image, reference.c_str(), kImageFormatPNG));
    GTEST_SKIP() << "reference written";
  }
  const auto expected = RImageLibrary::ImportImage(reference.c_str(), 0);
  ASSERT_TRUE(expected) << reference;
  // The sizes must agree before the loop, which asks both pictures for the same coordinates.
  ASSERT_EQ(expected->GetWidthInPixels(), image.GetWidthInPixels());
  ASSERT_EQ(expected->GetHeightInPixels(), image.GetHeightInPixels());
  // Counts the pixels where a channel is off by more than 8. The picture has 384 by 144, that is
  // 55296 pixels, so the limit of 150 allows less than a third of a percent to differ: slight
  // changes at edges pass, a moved word does not.
  int differing = 0;
  for (int32_t y = 0; y < image.GetHeightInPixels(); ++y)
    for (int32_t x = 0; x < image.GetWidthInPixels(); ++x) {
      const RSolidColor a = image.GetPixelColor(x, y), b = expected->GetPixelColor(x, y);
      if (std::abs(a.GetRed() - b.GetRed()) > 8 || std::abs(a.GetGreen() - b.GetGreen()) > 8 ||
          std::abs(a.GetBlue() - b.GetBlue()) > 8)
        ++differing;
    }
  // Glyph edges may move by a pixel between font builds; the words may not.
  EXPECT_LT(differing, 150);
}

TEST_F(TextComponentTest, WidthsAreFreeTypeAdvancesOfTheSameFontAndSize) {
  // Ten inches wide, so that the text stays on one line and the caret's position grows from
  // character to character.
  RTextView* view = AddText(*m_First, RRealRect(0, 0, 14400, 1440));
  // The caret after the last character stands at the line's end: one more follows.
  // The engine sets characters above U+0100 (the euro sign) at the spec's set width,
  // without asking the host: the euro is measured in the layout test of the bench.
  const std::u16string text = Utf16("Wxyz àèx");
  ReplaceText(view, text);
  const int32_t size = 240;  // the default size, in local units (1440 to the inch)
  YFontInfo info;
  info.height = size;
  info.SetName("Liberation Serif");
  const RFont font(info);

  FT_Library library = nullptr;
  ASSERT_EQ(FT_Init_FreeType(&library), 0);
  std::string path;
  // Asks fontconfig for the file behind the font's name, so that FreeType opens the face the
  // system gives for it. The format prints the path without a line break, and it can be used as
  // read.
  if (FILE* pipe = popen("fc-match -f '%{file}' 'Liberation Serif'", "r")) {
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) path += buffer;
    pclose(pipe);
  }
  FT_Face face = nullptr;
  ASSERT_EQ(FT_New_Face(library, path.c_str(), 0, &face), 0) << path;
  // Local units are pixels of a 1440-dpi device, where the em is `size` pixels.
  FT_Set_Pixel_Sizes(face, 0, size);

  scSelection* selection = DocumentOf(view).GetSelection();
  scContUnit* stream = nullptr;
  ASSERT_EQ(m_Engine->GetStream(view->GetColumn(), stream), 0);
  // Places an empty selection at the offset and returns its horizontal position. The difference
  // between two neighbouring offsets is the width the engine gave to the character between them.
  auto xAt = [&](int32_t offset) {
    scTextLocation at, mark, point;
    at.offset = offset;
    EXPECT_EQ(m_Engine->SetSelection(stream, &at, &at, selection, 0), 0);
    DocumentOf(view).SetSelection(selection);
    EXPECT_EQ(m_Engine->GetLocations(selection, mark, point), 0);
    return point.x;
  };
  // The same eight characters twice, in step with `text`: the kerning is asked for by bytes of the
  // code page, the glyph by its Unicode value. A change to the text must be made in all three.
  const unsigned char ansi[] = {'W', 'x', 'y', 'z', ' ', 0xE0, 0xE8, 'x'};
  const char32_t unicode[] = {U'W', U'x', U'y', U'z', U' ', U'à', U'è', U'x'};
  int32_t previous = xAt(0);
  // Stops one short of the end: the last "x" is there only to follow the "è" and is not measured
  // itself.
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    const int32_t next = xAt(static_cast<int32_t>(i + 1));
    // A word space is the spec's, not the glyph's.
    if (unicode[i] == U' ') {
      // The position after the space is still taken over, or the next character's width would
      // include the space.
      previous = next;
      continue;
    }
    ASSERT_EQ(FT_Load_Char(face, unicode[i], FT_LOAD_NO_BITMAP | FT_LOAD_DEFAULT), 0);
    // FreeType gives advances in 64ths of a pixel; adding 32 before the shift rounds to the
    // nearest whole one. An advance of 7264, which is 113.5 pixels, becomes 114.
    const int32_t advance = static_cast<int32_t>((face->glyph->advance.x + 32) >> 6);
    // The engine's step to the next character already contains the kerning between the two, so it
    // is taken out before the step is compared with the bare advance.
    const int32_t kern = i + 1 < text.size() ? font.GetKernAmount(ansi[i], ansi[i + 1]) : 0;
    EXPECT_EQ(next - previous - kern, advance) << "character " << i << " at " << next;
    previous = next;
  }
  FT_Done_Face(face);
  FT_Done_FreeType(library);
}

}  // namespace

// --- Keyboard editing: caret keys, typing runs, the highlight's difference.

namespace {

constexpr uint32_t kShift = kModifierShift;
constexpr uint32_t kControl = kModifierControl;
constexpr YDataFormat kPlainText = 1;

// Stands in for a menu item and remembers the last state it was given; a test reads it after the
// command map has updated it.
struct RecordingCommandUI : CCmdUI {
  void Enable(BOOL on) override { enabled = on != FALSE; }
  bool enabled = false;
};

}  // namespace

// Adds editing as a user does it. Keys and characters go through the view's own handlers, which
// make the undo steps, while the engine is called directly only to set a starting position and to
// read the result.
class TextEditingTest : public TextComponentTest {
 protected:
  // Returns a block with the caret at the start of the text, or null when no block could be made;
  // tests assert on that before going on.
  RTextView* MakeText(const char* text) {
    RTextView* view = AddText(*m_First, RRealRect(1440, 1440, 7200, 4320));
    if (!view) return nullptr;
    ReplaceText(view, Utf16(text));
    CaretAt(view, 0, 0);
    return view;
  }
  // The same location is given as both ends, which makes an empty selection. It goes straight to
  // the engine, so the view is not told of a caret move as it is by an arrow key.
  void CaretAt(RTextView* view, int32_t paragraph, int32_t offset) {
    scTextLocation at;
    at.paraNumber = paragraph;
    at.offset = offset;
    scSelection* selection = DocumentOf(view).GetSelection();
    scContUnit* stream = nullptr;
    ASSERT_EQ(m_Engine->GetStream(view->GetColumn(), stream), 0);
    ASSERT_EQ(m_Engine->SetSelection(stream, &at, &at, selection, 0), 0);
  }
  // Both ends as paragraph and offset, in the order of the text and not of the extending: from
  // offset 4, two Shift-Left steps give 2 and then 4.
  std::pair<std::pair<int, int>, std::pair<int, int>> Range(RTextView* view) {
    scTextLocation mark, point;
    EXPECT_EQ(m_Engine->GetLocations(DocumentOf(view).GetSelection(), mark, point), 0);
    return {{mark.paraNumber, mark.offset}, {point.paraNumber, point.offset}};
  }
  // The numbers are virtual key codes: 8 Backspace, 35 End, 36 Home, 37 Left, 38 Up, 39 Right, 40
  // Down, 46 Delete. Each pair adds the modifiers held down.
  static void Keys(RTextView* view, std::initializer_list<std::pair<uint32_t, uint32_t>> keys) {
    for (auto [key, flags] : keys) view->OnXKeyDown(key, flags);
  }
  // Hands over one byte for each character, so text above ASCII must be in the code page and not
  // in UTF-8.
  static void Typed(RTextView* view, const char* text) {
    for (const char* p = text; *p; ++p) view->OnXCharacter(RCharacter(*p), kModifierNone);
  }
  RUndoManager& Undo() { return m_First->document.GetUndoManager(); }
  // The stored text and specs of the first sheet's block.
  std::string StoredSpecs(RTextView* view) {
    // The stored form contains the selection as well, so the caret is put at one fixed place to
    // make two results comparable. The selection the caller had is lost and must be set again.
    CaretAt(view, 0, 0);
    RChunkStorage storage;
    m_First->document.Write(storage, kWriteDocument);
    m_First->page->Write(storage, kWriteDocument);
    return StoredText(storage.GetCurrentChunkBuffer());
  }
};

TEST_F(TextEditingTest, CaretKeysMoveAndExtendByCharacterWordLineParagraph) {
  // The words begin at 0, 4 and 8 and the text ends at 12; the expected offsets below follow from
  // that.
  RTextView* view = MakeText("Uno due tre.");
  ASSERT_NE(view, nullptr);
  struct Case {
    const char* name;
    std::pair<int, int> start;
    std::vector<std::pair<uint32_t, uint32_t>> keys;
    std::pair<int, int> mark, point;
  };
  const std::vector<Case> cases = {
      {"right", {0, 0}, {{39, 0}}, {0, 1}, {0, 1}},
      {"shift right twice", {0, 0}, {{39, kShift}, {39, kShift}}, {0, 0}, {0, 2}},
      {"shift left then right shrinks back", {0, 4}, {{37, kShift}, {39, kShift}}, {0, 4}, {0, 4}},
      {"shift left keeps the anchor", {0, 4}, {{37, kShift}, {37, kShift}}, {0, 2}, {0, 4}},
      {"left with a selection goes to its start", {0, 4}, {{39, kShift}, {39, kShift}, {37, 0}}, {0, 4}, {0, 4}},
      {"right with a selection goes to its end", {0, 4}, {{39, kShift}, {39, kShift}, {39, 0}}, {0, 6}, {0, 6}},
      {"control right to the next word", {0, 0}, {{39, kControl}}, {0, 4}, {0, 4}},
      {"control left to the previous word", {0, 8}, {{37, kControl}}, {0, 4}, {0, 4}},
      {"control shift right selects a word", {0, 0}, {{39, kControl | kShift}}, {0, 0}, {0, 4}},
      {"end of the line", {0, 2}, {{35, 0}}, {0, 12}, {0, 12}},
      {"home", {0, 7}, {{36, 0}}, {0, 0}, {0, 0}},
      {"shift home", {0, 7}, {{36, kShift}}, {0, 0}, {0, 7}},
      {"control end", {0, 0}, {{35, kControl}}, {0, 12}, {0, 12}},
      {"shift up on the first line extends to its start", {0, 5}, {{38, kShift}}, {0, 0}, {0, 5}},
      {"shift down on the last line extends to its end", {0, 5}, {{40, kShift}}, {0, 5}, {0, 12}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts from a caret of its own, so none depends on where the one before left the
    // selection.
    CaretAt(view, c.start.first, c.start.second);
    for (auto [key, flags] : c.keys) view->OnXKeyDown(key, flags);
    EXPECT_EQ(Range(view), std::make_pair(c.mark, c.point));
  }
}

TEST_F(TextEditingTest, ControlUpAndDownGoByParagraph) {
  RTextView* view = MakeText("Primo.");
  ASSERT_NE(view, nullptr);
  CaretAt(view, 0, 6);
  // A carriage return typed as a character splits the paragraph. The first then has 6 characters
  // and the second, once typed, 8.
  view->OnXCharacter(RCharacter('\r'), kModifierNone);
  Typed(view, "Secondo.");
  CaretAt(view, 0, 2);
  Keys(view, {{40, kControl}});
  EXPECT_EQ(Range(view), std::make_pair(std::make_pair(1, 0), std::make_pair(1, 0)));
  // There is no paragraph after the second, so the caret goes to the end of the text, offset 8,
  // instead of staying.
  Keys(view, {{40, kControl}});
  EXPECT_EQ(Range(view), std::make_pair(std::make_pair(1, 8), std::make_pair(1, 8)));
  // From inside or at the end of a paragraph the first step goes to that paragraph's own start;
  // only the next one, from the start, reaches the paragraph before.
  Keys(view, {{38, kControl}});
  EXPECT_EQ(Range(view), std::make_pair(std::make_pair(1, 0), std::make_pair(1, 0)));
  Keys(view, {{38, kControl}});
  EXPECT_EQ(Range(view), std::make_pair(std::make_pair(0, 0), std::make_pair(0, 0)));
}

TEST_F(TextEditingTest, TypingRunUndoesAsOneStepAndBreaksOnACaretMove) {
  RTextView* view = MakeText("");
  ASSERT_NE(view, nullptr);
  const int32_t before = Undo().CountUndoableActions();
  Typed(view, "abc");
  EXPECT_EQ(Text(view), "abc");
  ASSERT_EQ(Undo().CountUndoableActions(), before + 1);
  EXPECT_EQ(Undo().GetTopUndoAction()->GetUndoStringId(), 15000u);
  Undo().UndoAction();
  EXPECT_EQ(Text(view), "");
  Undo().RedoAction();
  EXPECT_EQ(Text(view), "abc");
  // The arrow key closes the run, so the two letters that follow form a second step although they
  // are typed in the same word. Undoing it must leave "abc" from the first.
  Keys(view, {{37, 0}});
  Typed(view, "xy");
  EXPECT_EQ(Text(view), "abxyc");
  EXPECT_EQ(Undo().CountUndoableActions(), before + 2);
  Undo().UndoAction();
  EXPECT_EQ(Text(view), "abc");
}

TEST_F(TextEditingTest, TypingOverASelectionUndoesToTheSelectedText) {
  RTextView* view = MakeText("Uno due tre.");
  ASSERT_NE(view, nullptr);
  CaretAt(view, 0, 4);
  // Selects "due", offsets 4 to 7. The first letter typed replaces it and the other two join the
  // same step, so one undo has to remove three letters and bring the old word back.
  Keys(view, {{39, kShift}, {39, kShift}, {39, kShift}});
  Typed(view, "sei");
  EXPECT_EQ(Text(view), "Uno sei tre.");
  Undo().UndoAction();
  EXPECT_EQ(Text(view), "Uno due tre.");
  Undo().RedoAction();
  EXPECT_EQ(Text(view), "Uno sei tre.");
}

TEST_F(TextEditingTest, ExtensionRepaintsOnlyTheDifference) {
  RTextView* view = MakeText("Uno due tre.");
  ASSERT_NE(view, nullptr);
  // The view asks for the caret through the globals, so one has to be there before it gets the key
  // focus. It is a local object; the pointer is cleared again before the test ends.
  RCaret caret;
  m_Globals.m_pCaret = &caret;
  m_First->page->ActivateComponentView(view, kDoubleClick, RRealPoint());
  view->OnXSetKeyFocus();
  CaretAt(view, 0, 0);
  // A reference to the document's own record, so it shows the latest repaint after each key
  // without being fetched again.
  const RTextSelection& record = DocumentOf(view).GetSelectionRecord();
  Keys(view, {{39, kShift}, {39, kShift}});
  DocumentOf(view).OnXActivate(true);
  ASSERT_TRUE(DocumentOf(view).IsActive());
  ASSERT_EQ(caret.GetCaretOwner(), view);
  // Picture with two characters selected, to be compared with the one for three.
  const RBitmapImage two = Draw(view);
  Keys(view, {{39, kShift}});
  ASSERT_EQ(record.GetLastRepaint().size(), 1u);
  // Copied, because the next key replaces the list it comes from.
  const scRect third = record.GetLastRepaint()[0];
  EXPECT_GT(third.right, third.left);
  // The highlight changed only in the third character's cell.
  const RBitmapImage three = Draw(view);
  const float scale = kDpi / 1440;
  // The repaint rectangle is measured from the text's left edge, so that edge is added before the
  // scaling to pixels.
  const float left = view->GetTextRect().left;
  // The bounds start beyond any picture, low above and high below, so the first changed pixel sets
  // both. They mean something only if a pixel changed, which is checked before they are used.
  int changed = 0, low = 1 << 30, high = -1;
  for (int32_t y = 0; y < three.GetHeightInPixels(); ++y)
    for (int32_t x = 0; x < three.GetWidthInPixels(); ++x)
      if (three.GetPixelColor(x, y) != two.GetPixelColor(x, y)) {
        ++changed;
        low = std::min(low, x);
        high = std::max(high, x);
      }
  EXPECT_GT(changed, 0);
  // One pixel of slack on each side allows for the rounding of the cell's edges to whole pixels.
  EXPECT_GE(low + 1, (left + third.left) * scale);
  EXPECT_LE(high - 1, (left + third.right) * scale);
  // Taking the third character out of the selection again must repaint the same cell and no more.
  Keys(view, {{37, kShift}});
  ASSERT_EQ(record.GetLastRepaint().size(), 1u);
  EXPECT_EQ(record.GetLastRepaint()[0].left, third.left);
  EXPECT_EQ(record.GetLastRepaint()[0].right, third.right);
  view->OnXKillKeyFocus();
  m_Globals.m_pCaret = nullptr;
}

TEST_F(TextEditingTest, BackspaceRunUndoesAsOneStepAndRedoesFromTheSavedText) {
  RTextView* view = MakeText("Uno due");
  ASSERT_NE(view, nullptr);
  CaretAt(view, 0, 7);
  const int32_t before = Undo().CountUndoableActions();
  Keys(view, {{8, 0}, {8, 0}, {8, 0}});
  EXPECT_EQ(Text(view), "Uno ");
  ASSERT_EQ(Undo().CountUndoableActions(), before + 1);
  // The step for removed characters has a text id of its own, different from that of typing.
  EXPECT_EQ(Undo().GetTopUndoAction()->GetUndoStringId(), 15011u);
  Undo().UndoAction();
  EXPECT_EQ(Text(view), "Uno due");
  // Undo restores the place of the caret as well as the text, here the end where the run began.
  EXPECT_EQ(Range(view), std::make_pair(std::make_pair(0, 7), std::make_pair(0, 7)));
  Undo().RedoAction();
  EXPECT_EQ(Text(view), "Uno ");
  // Undone a second time after the redo: the action must still have the removed characters.
  Undo().UndoAction();
  EXPECT_EQ(Text(view), "Uno due");
}

TEST_F(TextEditingTest, DeleteRunRestoresTheCharactersInTheirOrder) {
  RTextView* view = MakeText("abcdef");
  ASSERT_NE(view, nullptr);
  CaretAt(view, 0, 2);
  // With the caret staying at 2, the three presses take "c", "d" and "e". The saved text has to
  // grow at its end, or undo would bring the letters back in reverse.
  Keys(view, {{46, 0}, {46, 0}, {46, 0}});
  EXPECT_EQ(Text(view), "abf");
  Undo().UndoAction();
  EXPECT_EQ(Text(view), "abcdef");
  // A run of both keys: Delete takes "d", Backspace "c" and "b".
  CaretAt(view, 0, 3);
  Keys(view, {{46, 0}, {8, 0}, {8, 0}});
  EXPECT_EQ(Text(view), "aef");
  // One undo covers both keys. The saved text had to grow at either end, from "d" to "cd" to
  // "bcd".
  Undo().UndoAction();
  EXPECT_EQ(Text(view), "abcdef");
}

TEST_F(TextEditingTest, DeletingAtTheEndsOfTheTextMakesNoStep) {
  RTextView* view = MakeText("ab");
  ASSERT_NE(view, nullptr);
  // Counted after the block is made; a key press that finds nothing to remove must not leave an
  // empty step behind.
  const int32_t before = Undo().CountUndoableActions();
  CaretAt(view, 0, 0);
  Keys(view, {{8, 0}});
  CaretAt(view, 0, 2);
  Keys(view, {{46, 0}});
  EXPECT_EQ(Text(view), "ab");
  EXPECT_EQ(Undo().CountUndoableActions(), before);
}

TEST_F(TextEditingTest, BackspaceAfterACaretMoveStartsANewStepAndASelectionGoesWhole) {
  RTextView* view = MakeText("Uno due tre");
  ASSERT_NE(view, nullptr);
  CaretAt(view, 0, 11);
  const int32_t before = Undo().CountUndoableActions();
  // Takes the last "e", moves left between "t" and "r", and takes the "t". The arrow in between
  // makes it two steps.
  Keys(view, {{8, 0}, {37, 0}, {8, 0}});
  EXPECT_EQ(Text(view), "Uno due r");
  EXPECT_EQ(Undo().CountUndoableActions(), before + 2);
  CaretAt(view, 0, 0);
  // Selects "Uno " with the space after it and removes it whole. Deleting a selection is named by
  // another text id than deleting by single characters.
  Keys(view, {{39, kControl | kShift}, {46, 0}});
  EXPECT_EQ(Text(view), "due r");
  EXPECT_EQ(Undo().GetTopUndoAction()->GetUndoStringId(), 15013u);
  Undo().UndoAction();
  EXPECT_EQ(Text(view), "Uno due r");
}

namespace {

// The interface belongs to the caller's holder, and the reference is good only as long as the
// holder keeps it.
RTextInterface& TextInterfaceOf(std::unique_ptr<RInterface>& holder, RTextView* view) {
  holder.reset(view->GetInterface(kTextInterfaceId));
  EXPECT_NE(holder, nullptr);
  // The plug-in's classes have their own type information: no dynamic_cast across.
  return *static_cast<RTextInterface*>(holder.get());
}

// A styled block copied through the text interface must arrive in the other block with
// its text and its bold run; a hostile count or damaged RTF must leave the text alone.
TEST_F(TextComponentTest, TextInterfaceCopiesStyledTextAsRTFIntoAnotherBlock) {
  RTextView* source = AddText(*m_First, RRealRect(1440, 1440, 5760, 4320));
  RTextView* target = AddText(*m_Second, RRealRect(1440, 1440, 5760, 4320));
  ASSERT_TRUE(source && target);
  ReplaceText(source, u"Testo in grassetto");
  YFont bold;
  bold.info.SetName("Liberation Serif");
  bold.info.height = 240;
  bold.info.attributes = kFontBold;
  // The engine's style word carries bold as bit 1, beside the font's own attribute.
  std::unique_ptr<stDeltaIter> style(FontSpec(source, bold)->NewDeltaIter());
  style->Add(stDelta(stId("gfns"), stOpSet, 2));
  ApplyToAll(source, FontSpec(source, bold)->Derive(*style));

  std::unique_ptr<RInterface> sourceHolder, targetHolder;
  RBufferStream stream(4096);
  RStorage storage(&stream);
  TextInterfaceOf(sourceHolder, source).WriteData(storage);
  // The data begin with a count of four bytes, so anything useful must be longer than that.
  ASSERT_GT(stream.GetSize(), 4u);
  // The same storage is read next and has to go back to its start.
  storage.SeekAbsolute(0);
  RTextInterface& text = TextInterfaceOf(targetHolder, target);
  ReplaceText(target, u"");
  text.ReadData(storage);
  EXPECT_EQ(Text(target), "Testo in grassetto");
  RMBCString css, html;
  text.WriteHTML(&css, &html, nullptr, "", "t", nullptr);
  EXPECT_NE(html.GetStdString().find("<B><FONT COLOR=\"#000000\">Testo in grassetto"), std::string::npos) << html.GetStdString();

  // A font table whose entry names no family. The count before it is built by hand as four bytes,
  // the lowest first: the text has 26 characters, so the bytes are 26, 0, 0, 0. That works only
  // while the length fits one byte.
  const std::string noFamily = "{\\rtf1{\\fonttbl{\\f0 X;}}x}";
  const std::string damagedRTF = std::string(1, static_cast<char>(noFamily.size())) + std::string(3, '\0') + noFamily;
  // In the first input the count is 0x7FFFFFFF, about two thousand million, with only eight bytes
  // behind it.
  for (const std::string& bad : {std::string("\xff\xff\xff\x7f{\\rtf1 x}", 12), damagedRTF}) {
    RBufferStream damaged(bad.data(), static_cast<YStreamLength>(bad.size()));
    RStorage input(&damaged);
    EXPECT_ANY_THROW(text.ReadData(input));
    // The input has to be read and found good before the block is changed, so a refusal leaves the
    // earlier text in place.
    EXPECT_EQ(Text(target), "Testo in grassetto");
  }
}

}  // namespace

TEST_F(TextEditingTest, CutCopyAndPasteThroughTheCommandsUndoAndRedo) {
  RTextView* view = MakeText("Uno due tre.");
  ASSERT_NE(view, nullptr);
  RCommandMapBase& commands = *view->GetRCommandMap();
  // The stored form with its specs, kept to show that undo restores more than the letters.
  const std::string specs = StoredSpecs(view);
  ASSERT_FALSE(specs.empty());
  // Set again because StoredSpecs moved the caret to the start. The key after it selects "due "
  // with its space.
  CaretAt(view, 0, 4);
  Keys(view, {{39, kControl | kShift}});
  ASSERT_TRUE(commands.HandleCommand(kCmdEditCopy, view, true));
  {
    // The scope ends the use of the clipboard before the next command needs it.
    RClipboardDataSource clipboard;
    RBuffer copied;
    ASSERT_TRUE(clipboard.GetData(kPlainText, copied));
    EXPECT_STREQ(reinterpret_cast<const char*>(copied.GetBuffer()), "due ");
  }
  const int32_t before = Undo().CountUndoableActions();
  ASSERT_TRUE(commands.HandleCommand(kCmdEditCut, view, true));
  EXPECT_EQ(Text(view), "Uno tre.");
  EXPECT_EQ(Undo().GetTopUndoAction()->GetUndoStringId(), 15009u);

  // Pasted over "Uno ": the selection goes, undo brings it back.
  CaretAt(view, 0, 0);
  Keys(view, {{39, kControl | kShift}});
  ASSERT_TRUE(commands.HandleCommand(kCmdEditPaste, view, true));
  EXPECT_EQ(Text(view), "due tre.");
  // Cutting and pasting are one step each; removing the selected "Uno " belongs to the pasting.
  EXPECT_EQ(Undo().CountUndoableActions(), before + 2);
  EXPECT_EQ(Undo().GetTopUndoAction()->GetUndoStringId(), 15025u);
  Undo().UndoAction();
  EXPECT_EQ(Text(view), "Uno tre.");
  Undo().UndoAction();
  EXPECT_EQ(Text(view), "Uno due tre.");
  EXPECT_EQ(StoredSpecs(view), specs);
  // The check just above moved the caret, so the steps must find their places in the text from
  // what they keep and not from the current selection.
  Undo().RedoAction();
  Undo().RedoAction();
  EXPECT_EQ(Text(view), "due tre.");
}

TEST_F(TextEditingTest, EditingCommandsNeedASelection) {
  RTextView* view = MakeText("Uno due");
  ASSERT_NE(view, nullptr);
  RCommandMapBase& commands = *view->GetRCommandMap();
  // For each command, first only a caret and then one selected character. The map must answer for
  // the command both times; only the enabled state may change.
  for (YCommandID command : {8102u, 8103u, 8105u, 8109u}) {
    SCOPED_TRACE(command);
    CaretAt(view, 0, 2);
    RecordingCommandUI caretUI;
    caretUI.m_nID = command;
    RMFCCommandUI caret(caretUI);
    ASSERT_TRUE(commands.UpdateCommand(caret, view));
    EXPECT_FALSE(caretUI.enabled);
    Keys(view, {{39, kShift}});
    // A second record, so that the state seen is the one set for the selection and nothing left
    // from the caret.
    RecordingCommandUI selectionUI;
    selectionUI.m_nID = command;
    RMFCCommandUI selection(selectionUI);
    ASSERT_TRUE(commands.UpdateCommand(selection, view));
    EXPECT_TRUE(selectionUI.enabled);
  }
}

// Adds the mouse: offsets in the text are turned into points of the view, and presses and releases
// are sent to its button handlers.
class TextMouseTest : public TextEditingTest {
 protected:
  // The view point in the middle of the character after `offset` (paragraph 0).
  RRealPoint PointAt(RTextView* view, int32_t offset) {
    scTextLocation before, after, ignored;
    // Finding a point moves the caret, so a test has to take the points it needs before it makes a
    // selection that must last. The character after `offset` must be on the same line, or the
    // middle between the two positions lies nowhere near it.
    CaretAt(view, 0, offset);
    EXPECT_EQ(m_Engine->GetLocations(DocumentOf(view).GetSelection(), before, ignored), 0);
    CaretAt(view, 0, offset + 1);
    EXPECT_EQ(m_Engine->GetLocations(DocumentOf(view).GetSelection(), after, ignored), 0);
    const RRealRect text = view->GetTextRect();
    // The engine's positions count from the indent inside the text's rectangle. The point lies 60
    // units above the baseline, so that it falls on the line itself.
    return RRealPoint(text.left + kIndent + (before.x + after.x) / 2.0f, text.top + before.lineBaseline - 60.0f);
  }
  static void Click(RTextView* view, const RRealPoint& point, uint32_t modifiers) {
    view->OnXLButtonDown(point, modifiers);
    view->OnXLButtonUp(point, modifiers);
  }
  // Sends what Windows sends for a double click: press, release, a double-click message in place
  // of the second press, and release.
  static void DoubleClick(RTextView* view, const RRealPoint& point) {
    Click(view, point, 0);
    view->OnXLButtonDoubleClick(point, 0);
    view->OnXLButtonUp(point, 0);
  }
  static constexpr float kIndent = 120.0f;
};

TEST_F(TextMouseTest, PressesSelectByCharacterWordSentenceAndParagraph) {
  RTextView* view = MakeText("Prima frase qui. Seconda frase.");
  ASSERT_NE(view, nullptr);
  const auto range = [](int from, int to) { return std::make_pair(std::make_pair(0, from), std::make_pair(0, to)); };

  Click(view, PointAt(view, 2), 0);
  EXPECT_EQ(Range(view), range(2, 2));
  Click(view, PointAt(view, 8), kShift);
  // PointAt has just left the caret at 9, so the 2 can come only from the press before: the view
  // extends from its own remembered place and not from the engine's selection.
  EXPECT_EQ(Range(view), range(2, 8));

  DoubleClick(view, PointAt(view, 8));
  EXPECT_EQ(Range(view), range(6, 12)) << "the word with its trailing space";
  // A Shift-press keeps the unit of the previous press.
  Click(view, PointAt(view, 19), kShift);
  // The press falls in "Seconda", offsets 17 to 23. The range grows by whole words, up to 25 with
  // the space after it, and keeps its start at 6.
  EXPECT_EQ(Range(view), range(6, 25));

  // One point for all three presses: the press that follows a double click at the same place takes
  // the whole paragraph, 31 characters.
  const RRealPoint third = PointAt(view, 8);
  DoubleClick(view, third);
  Click(view, third, 0);
  EXPECT_EQ(Range(view), range(0, 31));

  Click(view, PointAt(view, 2), kControl);
  EXPECT_EQ(Range(view), range(0, 17)) << "the sentence with its trailing space";
  Click(view, PointAt(view, 20), kControl);
  EXPECT_EQ(Range(view), range(17, 31));
}

TEST_F(TextMouseTest, ADecimalPointEndsNoSentence) {
  RTextView* view = MakeText("Vale 3.14 circa. Poi.");
  ASSERT_NE(view, nullptr);
  Click(view, PointAt(view, 2), kControl);
  // The point in "3.14" is followed by a digit and does not count. The sentence runs on past
  // "circa." and its space to 17, where "Poi" begins.
  EXPECT_EQ(Range(view), std::make_pair(std::make_pair(0, 0), std::make_pair(0, 17)));
}

TEST_F(TextMouseTest, ASinglePressInsideTheSelectionPlacesTheCaretOnRelease) {
  RTextView* view = MakeText("Prima frase qui.");
  ASSERT_NE(view, nullptr);
  // Taken before the double click, since finding the point would undo the selection made by it.
  const RRealPoint inside = PointAt(view, 9);
  DoubleClick(view, PointAt(view, 8));
  view->OnXLButtonDown(inside, 0);
  // The press alone must keep the selection, because it may be the start of dragging the text;
  // only the release shows that it was a click.
  EXPECT_EQ(Range(view), std::make_pair(std::make_pair(0, 6), std::make_pair(0, 12)));
  view->OnXLButtonUp(inside, 0);
  const auto caret = Range(view);
  EXPECT_EQ(caret.first, caret.second);
  // The point is the middle of a character, so the caret may go to either side of it.
  EXPECT_TRUE(caret.first.second == 9 || caret.first.second == 10);
}

TEST_F(TextMouseTest, ACopyDroppedIntoAnotherBlockIsOneStepAndAStaleMoveDoesNothing) {
  RTextView* from = MakeText("Uno due");
  ASSERT_NE(from, nullptr);
  RTextView* into = AddText(*m_First, RRealRect(1440, 5760, 7200, 8640));
  ASSERT_NE(into, nullptr);
  ReplaceText(into, Utf16("tre"));
  // The point lies on the first letter of "tre" and resolves to the place before it, so the text
  // dropped there comes first.
  const RRealPoint drop = PointAt(into, 0);

  // A block not being edited copies its whole text.
  RMemoryDataTransfer copy;
  ASSERT_TRUE(DocumentOf(from).Copy(kPlainText, copy));
  const int32_t before = Undo().CountUndoableActions();
  ASSERT_TRUE(into->OnXDrop(copy, drop, kDropEffectCopy));
  EXPECT_EQ(Text(into), "Uno duetre");
  // Dropped as a copy, the text must stay in the block it came from.
  EXPECT_EQ(Text(from), "Uno due");
  ASSERT_EQ(Undo().CountUndoableActions(), before + 1);
  EXPECT_EQ(Undo().GetTopUndoAction()->GetUndoStringId(), 15015u);
  Undo().UndoAction();
  EXPECT_EQ(Text(into), "tre");
  Undo().RedoAction();
  EXPECT_EQ(Text(into), "Uno duetre");

  // Drag information of a drag that no longer runs names no source: the move is refused.
  RMemoryDataTransfer stale;
  ASSERT_TRUE(DocumentOf(from).Copy(kPlainText, stale));
  // Added to the text already in the transfer, so the drop has something to insert and is refused
  // for its source alone. Without a source to take the text from, a move would turn into a copy,
  // so neither block may change and no step be made.
  RDragDropInfo(from, RRealPoint(0, 0), RRealSize(0, 0), false).Copy(stale);
  EXPECT_FALSE(into->OnXDrop(stale, drop, kDropEffectMove));
  EXPECT_EQ(Text(into), "Uno duetre");
  EXPECT_EQ(Text(from), "Uno due");
  EXPECT_EQ(Undo().CountUndoableActions(), before + 1);
}

namespace {

// Like RecordingCommandUI, but it keeps the check mark and the text too. The check starts at -1,
// which differs from the three states looked for, 0 off, 1 on and 2 mixed, so a state never set
// can be told apart.
struct CheckingCommandUI : CCmdUI {
  void Enable(BOOL on) override { enabled = on != FALSE; }
  void SetCheck(int value) override { check = value; }
  void SetText(LPCSTR value) override { text = value ? value : ""; }
  bool enabled = false;
  int check = -1;
  std::string text;
};

// Asks the settings for one command with a new record each time, so nothing is carried from one
// question to the next.
CheckingCommandUI Update(RSettingsInterface& settings, YCommandID command) {
  CheckingCommandUI ui;
  ui.m_nID = command;
  RMFCCommandUI commandUI(ui);
  settings.UpdateCommandUI(commandUI);
  return ui;
}

// A mixed selection must show the style indeterminate and a uniform alignment must not
// count as a change; wrong tolerances check the wrong spacing.
TEST_F(TextComponentTest, SettingsInterfacesReportAndChangeTheSelectionsRecords) {
  RTextView* view = AddText(*m_First, RRealRect(1440, 1440, 5760, 4320));
  ASSERT_NE(view, nullptr);
  ReplaceText(view, u"Uno due");
  YFont bold;
  bold.info.SetName("Liberation Serif");
  bold.info.height = 240;
  bold.info.attributes = kFontBold;
  const RefCountPtr<stSpec> boldSpec = FontSpec(view, bold);
  scSelection* selection = DocumentOf(view).GetSelection();
  ASSERT_EQ(m_Engine->Move(selection, 26), 0);
  // Makes only the first character bold and then extends the selection to the end of the text,
  // which leaves it mixed.
  ASSERT_EQ(m_Engine->Extend(selection, 1), 0);
  ASSERT_EQ(m_Engine->SetCharSpec(selection, boldSpec, nullptr), 0);
  ASSERT_EQ(m_Engine->Extend(selection, 27), 0);

  std::unique_ptr<RInterface> character(view->GetInterface(kCharacterSettingsInterfaceId));
  ASSERT_NE(character, nullptr);
  auto& characterSettings = *static_cast<RCharacterSettingsInterface*>(character.get());
  EXPECT_EQ(Update(characterSettings, kCmdTextBold).check, 2);
  // From a mixed state the command turns bold on for all, not off.
  EXPECT_TRUE(characterSettings.DoCommand(kCmdTextBold));
  EXPECT_EQ(characterSettings.GetBold(), 1);
  characterSettings.SetUnderline(true, false);
  // After the underline is set, bold answers as mixed again.
  EXPECT_EQ(characterSettings.GetBold(), 2);
  uint16_t undo = 0, redo = 0;
  characterSettings.GetUndoRedoStringIds(undo, redo);
  EXPECT_EQ(undo, 5548);
  EXPECT_EQ(redo, 5549);

  std::unique_ptr<RInterface> paragraph(view->GetInterface(kParagraphSettingsInterfaceId));
  ASSERT_NE(paragraph, nullptr);
  auto& paragraphSettings = *static_cast<RParagraphSettingsInterface*>(paragraph.get());
  ASSERT_EQ(paragraphSettings.IsAlignLeft(), 1);
  // Every paragraph is aligned left already, so the command reports that it changes nothing.
  // Centring, which does change something, returns true and is then shown checked.
  EXPECT_FALSE(paragraphSettings.DoCommand(kCmdTextAlignLeft));
  EXPECT_TRUE(paragraphSettings.DoCommand(kCmdTextAlignCenter));
  EXPECT_EQ(Update(paragraphSettings, kCmdTextAlignCenter).check, 1);
  EXPECT_EQ(Update(paragraphSettings, kCmdTextBullets).text, "&Attiva Punti elenco");

  std::unique_ptr<RInterface> spacing(view->GetInterface(kLineSpacingInterfaceId));
  ASSERT_NE(spacing, nullptr);
  auto& spacingSettings = *static_cast<RLineSpacingSettingsInterface*>(spacing.get());
  struct Case {
    float factor;
    int check;
    bool changes;
  };
  // A factor of 1.505 still counts as the medium spacing: it shows checked, and the command
  // changes nothing. At 1.52 it no longer does, and the command applies. Both sides of the
  // tolerance are needed to hold it in place.
  for (const Case& c : {Case{1.505f, 1, false}, Case{1.52f, 0, true}}) {
    spacingSettings.SetLineSpacing(c.factor);
    EXPECT_EQ(Update(spacingSettings, kCmdTextLineSpacingMedium).check, c.check) << c.factor;
    EXPECT_EQ(spacingSettings.DoCommand(kCmdTextLineSpacingMedium), c.changes) << c.factor;
  }
}

}  // namespace

TEST_F(TextEditingTest, SetTextReplacesTheSelectionAsOneStep) {
  RTextView* view = MakeText("Uno due tre.");
  ASSERT_NE(view, nullptr);
  std::unique_ptr<RInterface> holder;
  RTextInterface& text = TextInterfaceOf(holder, view);
  CaretAt(view, 0, 4);
  Keys(view, {{39, kControl | kShift}});
  const int32_t before = Undo().CountUndoableActions();
  // An empty text is refused: the selection stays, and no step is added to the history.
  EXPECT_FALSE(text.SetText(RMBCString("")));
  EXPECT_EQ(Undo().CountUndoableActions(), before);
  ASSERT_TRUE(text.SetText(RMBCString("sei ")));
  EXPECT_EQ(Text(view), "Uno sei tre.");
  EXPECT_EQ(Undo().GetTopUndoAction()->GetUndoStringId(), 15019u);
  Undo().UndoAction();
  EXPECT_EQ(Text(view), "Uno due tre.");
  Undo().RedoAction();
  EXPECT_EQ(Text(view), "Uno sei tre.");
}

namespace {

// Words past the 1024-unit buffer must come out whole, and a check that was never
// started must end at once instead of reaching for a missing iterator.
TEST_F(TextComponentTest, SpellCheckWalksEveryWordWhateverItsLength) {
  RTextView* view = AddText(*m_First, RRealRect(1440, 1440, 5760, 4320));
  ASSERT_NE(view, nullptr);
  // Longer than the buffer, so the word has to be put together from more than one filling and not
  // be split where the buffer ends.
  const std::u16string longWord(1500, u'a');
  ReplaceText(view, u"Uno due\r" + longWord);
  std::unique_ptr<RInterface> holder(view->GetInterface(kSpellCheckInterfaceId));
  ASSERT_NE(holder, nullptr);
  auto& check = *static_cast<RSpellCheckInterface*>(holder.get());
  RMBCString word;
  EXPECT_FALSE(check.FindNext(word));
  check.StartCheck();
  std::vector<std::string> words;
  while (check.FindNext(word)) words.push_back(word.GetStdString());
  EXPECT_EQ(words, (std::vector<std::string>{"Uno", "due", std::string(1500, 'a')}));
  // Asked again after the last word, the check stays finished and does not begin anew.
  EXPECT_FALSE(check.FindNext(word));
  check.EndCheck();

  ReplaceText(view, u"");
  // A block without text offers no spell check at all, so the caller gets null instead of an
  // interface that finds nothing.
  EXPECT_EQ(std::unique_ptr<RInterface>(view->GetInterface(kSpellCheckInterfaceId)), nullptr);
}

}  // namespace

namespace {

// Find must ignore case and the caller's options, keep its first pattern, and stay
// finished once the matches are used up.
TEST_F(TextComponentTest, FindGoesForwardIgnoringCaseWithItsFirstPattern) {
  RTextView* view = AddText(*m_First, RRealRect(1440, 1440, 5760, 4320));
  ASSERT_NE(view, nullptr);
  ReplaceText(view, u"Uno due uno tre");
  std::unique_ptr<RInterface> holder(view->GetInterface(kFindInterfaceId));
  ASSERT_NE(holder, nullptr);
  auto& find = *static_cast<RFindReplaceInterface*>(holder.get());
  find.StartSearch();
  // Finds "Uno" at the start although the case differs; the options in the first argument have no
  // effect on that.
  EXPECT_TRUE(find.FindNext(3, "UNO"));
  // The pattern given now is not used: the search goes on with its first one and finds the second
  // "uno".
  EXPECT_TRUE(find.FindNext(0, "tre"));
  EXPECT_FALSE(find.FindNext(0, "tre"));
  // The pattern that matched before finds nothing either, since the search is over until it is
  // started again.
  EXPECT_FALSE(find.FindNext(0, "uno"));
  find.EndSearch();
  EXPECT_EQ(Text(view), "Uno due uno tre");
}

}  // namespace

namespace {

// Catches a context that is only the match, an offset that is not the match's place in
// it, and a selection left on the context: 64 characters either side of the match's
// end, the offset 64 less the match's length, shorter near the start of the text.
TEST_F(TextComponentTest, TheCurrentMatchAndWordComeWithTheirContextAndOffset) {
  RTextView* view = AddText(*m_First, RRealRect(1440, 1440, 5760, 4320));
  ASSERT_NE(view, nullptr);
  std::string long_text;
  for (int i = 0; i < 30; ++i) long_text += "parola ";
  const std::string text = "Cerca " + long_text + "cerca " + long_text;
  ReplaceText(view, std::u16string(text.begin(), text.end()));
  std::unique_ptr<RInterface> holder(view->GetInterface(kFindInterfaceId));
  ASSERT_NE(holder, nullptr);
  auto& find = *static_cast<RFindReplaceInterface*>(holder.get());
  RMBCString context;
  int offset = -1;
  // Before a search has found anything there is no match to show, and the context comes back
  // empty.
  find.GetCurrent(context, offset);
  EXPECT_TRUE(context.IsEmpty());
  struct Case {
    const char* pattern;  // a search keeps its first pattern
    size_t start;         // of the match in the text
  };
  find.StartSearch();
  // The text has 6 characters, then 210, then the second match. That one starts at 216 and ends at
  // 221, so its context runs from 157 to 285 and the offset is 59. The first ends at 5, so its
  // context is cut at the start of the text: 69 characters, offset 0.
  for (const Case& c : {Case{"cerca", 0}, Case{"cerca", text.find("cerca")}}) {
    SCOPED_TRACE(c.pattern);
    ASSERT_TRUE(find.FindNext(0, c.pattern));
    find.GetCurrent(context, offset);
    const size_t end = c.start + 5;
    const size_t from = end > 64 ? end - 64 : 0;
    EXPECT_EQ(context.GetStdString(), text.substr(from, end + 64 - from));
    EXPECT_EQ(offset, static_cast<int>(c.start - from));
  }
  find.EndSearch();

  std::unique_ptr<RInterface> checkHolder(view->GetInterface(kSpellCheckInterfaceId));
  ASSERT_NE(checkHolder, nullptr);
  auto& check = *static_cast<RSpellCheckInterface*>(checkHolder.get());
  check.StartCheck();
  RMBCString word;
  ASSERT_TRUE(check.FindNext(word));
  ASSERT_TRUE(check.FindNext(word));  // "parola", starting at 6
  check.GetCurrent(context, offset);
  // The word ends at 12, nearer than 64 to the start, so the context begins with the text and
  // reaches 64 characters past the word.
  EXPECT_EQ(context.GetStdString(), text.substr(0, 12 + 64));
  EXPECT_EQ(offset, 6);
  check.EndCheck();
}

}  // namespace

TEST_F(TextEditingTest, ReplacingFoundTextIsOneStepForAnyLength) {
  RTextView* view = MakeText("Uno due uno tre");
  ASSERT_NE(view, nullptr);
  std::unique_ptr<RInterface> holder(view->GetInterface(kFindInterfaceId));
  ASSERT_NE(holder, nullptr);
  auto& find = *static_cast<RFindReplaceInterface*>(holder.get());
  find.StartSearch();
  ASSERT_TRUE(find.FindNext(0, "due"));
  // Longer than the 1023 characters a fixed buffer would hold.
  const std::string longer(1500, 'x');
  // The match is replaced as one step, and the action has to keep both texts at their full length,
  // since undo and redo are each compared whole.
  ASSERT_TRUE(find.Replace("due", longer.c_str()));
  EXPECT_EQ(Text(view), "Uno " + longer + " uno tre");
  EXPECT_EQ(Undo().GetTopUndoAction()->GetUndoStringId(), 10260u);
  Undo().UndoAction();
  EXPECT_EQ(Text(view), "Uno due uno tre");
  Undo().RedoAction();
  EXPECT_EQ(Text(view), "Uno " + longer + " uno tre");
  find.EndSearch();
}

// Sets and reads character styles through the settings interface over ranges selected by key.
class TextAttributeTest : public TextEditingTest {
 protected:
  // Bold and italic of the characters from..to of paragraph 0, read through a new
  // character settings interface.
  std::pair<int, int> Style(RTextView* view, int32_t from, int32_t to) {
    // The range stays selected afterwards, so a caller's own selection does not survive the
    // question. The values are 0 for off, 1 for on and 2 for a range that has both.
    SelectRange(view, from, to);
    std::unique_ptr<RInterface> holder(view->GetInterface(kCharacterSettingsInterfaceId));
    EXPECT_NE(holder, nullptr);
    auto& settings = *static_cast<RCharacterSettingsInterface*>(holder.get());
    return {settings.GetBold(), settings.GetItalic()};
  }
  // Selects with Shift-Right, one character for each press, so the view takes part in it as with a
  // user. `from` must not lie after `to`.
  void SelectRange(RTextView* view, int32_t from, int32_t to) {
    CaretAt(view, 0, from);
    for (int32_t i = from; i < to; ++i) Keys(view, {{39, kShift}});
  }
  // The last argument chooses which style is turned on, bold or italic; neither is ever turned off
  // here.
  void Apply(RTextView* view, int32_t from, int32_t to, bool bold) {
    SelectRange(view, from, to);
    std::unique_ptr<RInterface> holder(view->GetInterface(kCharacterSettingsInterfaceId));
    ASSERT_NE(holder, nullptr);
    auto& settings = *static_cast<RCharacterSettingsInterface*>(holder.get());
    if (bold) ASSERT_TRUE(settings.SetBold(true, true));
    else ASSERT_TRUE(settings.SetItalic(true, true));
  }
};

TEST_F(TextAttributeTest, BoldOverMixedRunsKeepsEachRunsOwnStyleAndUndoesExactly) {
  RTextView* view = MakeText("Uno due tre.");
  ASSERT_NE(view, nullptr);
  m_First->page->ActivateComponentView(view, kDoubleClick, RRealPoint());
  DocumentOf(view).OnXActivate(true);
  Apply(view, 4, 7, false);
  EXPECT_EQ(Style(view, 4, 7), std::make_pair(0, 1));
  // The runs of the stored stream (the spec table keeps the specs the action holds).
  const auto runs = [&] {
    const std::string image = StoredSpecs(view);
    // Cuts away all that precedes the first paragraph, the spec table included, so that only the
    // text and its runs are compared.
    return image.substr(image.find("scContUnit"));
  };
  const std::string italic = runs();
  const int32_t before = Undo().CountUndoableActions();

  // The range covers plain text and the italic "due". Applying one spec to all of it would lose
  // the italic, so every run has to get bold on top of what it has, and all of it in one step.
  Apply(view, 0, 7, true);
  EXPECT_EQ(Undo().CountUndoableActions(), before + 1);
  EXPECT_EQ(Undo().GetTopUndoAction()->GetUndoStringId(), 15004u);
  EXPECT_EQ(Style(view, 0, 3), std::make_pair(1, 0));
  EXPECT_EQ(Style(view, 4, 7), std::make_pair(1, 1));
  EXPECT_EQ(Style(view, 8, 11), std::make_pair(0, 0));
  const std::string bold = runs();
  EXPECT_NE(bold, italic);

  Undo().UndoAction();
  // Compares the stored runs themselves, which catches a restored style that looks the same but is
  // split or referenced differently.
  EXPECT_EQ(runs(), italic);
  EXPECT_EQ(Style(view, 0, 3), std::make_pair(0, 0));
  EXPECT_EQ(Style(view, 4, 7), std::make_pair(0, 1));
  Undo().RedoAction();
  EXPECT_EQ(runs(), bold);
  EXPECT_EQ(Text(view), "Uno due tre.");
}

// --- Windows-1252 through every road of a block's text.

namespace {

// Windows-1252's upper half (0x80 to 0xFF) as its bytes, the five it leaves undefined aside.
std::string UpperHalf() {
  std::string bytes;
  // An int, since an unsigned char could never pass 0xFF and the loop would not end. Of the 128
  // values, 123 remain.
  for (int byte = 0x80; byte <= 0xFF; ++byte)
    if (byte != 0x81 && byte != 0x8D && byte != 0x8F && byte != 0x90 && byte != 0x9D)
      bytes.push_back(static_cast<char>(byte));
  return bytes;
}

// The bytes of `got` that differ from `expected`'s, as "0x80→0x3f", for the failure.
std::string Differences(const std::string& expected, const std::string& got) {
  // With different lengths the positions no longer match, so only the length received is given.
  // Equal strings give an empty list.
  if (expected.size() != got.size()) return "length " + std::to_string(got.size());
  std::string list;
  char item[32];
  for (size_t i = 0; i < expected.size(); ++i)
    if (expected[i] != got[i]) {
      std::snprintf(item, sizeof item, " 0x%02x>0x%02x", static_cast<unsigned char>(expected[i]),
                    static_cast<unsigned char>(got[i]));
      list += item;
    }
  return list;
}

class TextEncodingTest : public TextEditingTest {
 protected:
  // The engine's characters of the block, as Unicode.
  std::u16string Characters(RTextView* view) {
    scContUnit* stream = nullptr;
    EXPECT_EQ(m_Engine->GetStream(view->GetColumn(), stream), 0);
    std::u16string characters(4096, u'\0');
    const int32_t count = m_Engine->Characters(stream, characters.data(), static_cast<int32_t>(characters.size()));
    // The count comes from the engine: a negative one leaves an empty string, and one above the
    // buffer's 4096 units is cut to it.
    characters.resize(static_cast<size_t>(std::clamp<int32_t>(count, 0, 4096)));
    return characters;
  }
  void SelectAll(RTextView* view) {
    scSelection* selection = DocumentOf(view).GetSelection();
    ASSERT_EQ(m_Engine->Move(selection, 26), 0);
    ASSERT_EQ(m_Engine->Extend(selection, 27), 0);
  }
  // The block's text pasted into a new empty block from `source` in `format`.
  std::u16string PastedInto(YDataFormat format, RMemoryDataTransfer& source) {
    // Every call adds one more block to the first sheet, which a later count of the stored
    // components has to allow for.
    RTextView* view = MakeText("");
    // A text that none of the expected ones equals, so the comparison in the caller fails and
    // shows the reason.
    if (view == nullptr) return u"no block";
    EXPECT_TRUE(DocumentOf(view).Paste(format, source));
    return Characters(view);
  }
};

// Catches a character of Windows-1252 ("€" at 0x80, the quotes and dashes up to 0x9F,
// the accented letters above) that reaches the engine as another character than its
// Unicode one, or comes back from it as another byte ("?"), on a road of a block's
// text: typed, copied and pasted as plain text and as RTF (with RTF's byte, Unicode
// and keyword forms of other programs), saved and opened again.
TEST_F(TextEncodingTest, EveryCharacterOfTheCodePageCrossesEachRoadUnchanged) {
  const std::string upper = UpperHalf();
  const std::u16string unicode = win::Utf16FromAnsi(upper);
  // Checks the conversion before relying on it: had the bytes only been widened, 0x80 would have
  // become U+0080 and not the euro sign, U+20AC.
  ASSERT_EQ(unicode.find(u'\x80'), std::u16string::npos);
  RTextView* view = MakeText("");
  ASSERT_NE(view, nullptr);
  Typed(view, upper.c_str());
  EXPECT_EQ(win::AnsiFromUtf16(Characters(view)), upper)
      << "typed:" << Differences(upper, win::AnsiFromUtf16(Characters(view)));
  // The bytes alone could agree if a character were changed on the way in and changed back on the
  // way out, so the Unicode values in the engine are compared as well.
  EXPECT_EQ(Characters(view), unicode) << "typed";

  SelectAll(view);
  RMemoryDataTransfer text, rtf;
  ASSERT_TRUE(DocumentOf(view).Copy(kPlainText, text));
  ASSERT_TRUE(DocumentOf(view).Copy(RegisterClipboardFormatA("Rich Text Format"), rtf));
  RBuffer copied;
  ASSERT_TRUE(text.GetData(kPlainText, copied));
  const std::string plain(reinterpret_cast<const char*>(copied.GetBuffer()));
  EXPECT_EQ(plain, upper) << "copied as text:" << Differences(upper, plain);
  EXPECT_EQ(PastedInto(kPlainText, text), unicode) << "pasted as text";
  EXPECT_EQ(PastedInto(RegisterClipboardFormatA("Rich Text Format"), rtf), unicode) << "the RTF of a copy";

  // Other programs' RTF: the bytes, Unicode words with a fallback, and the keywords
  // of the quotes, dashes and bullet.
  std::string bytes = "{\\rtf1\\ansi ", words = "{\\rtf1\\ansi\\uc1 ";
  char item[32];
  // Each byte is written in two ways. For the euro sign these are the byte form with 80, and the
  // Unicode word with 8364 followed by "?", the fallback that a reader of Unicode must skip, as
  // `uc1` announces one such character.
  for (unsigned char byte : upper) {
    std::snprintf(item, sizeof item, "\\'%02x", byte);
    bytes += item;
    // RTF writes these numbers as signed 16-bit values, hence the cast.
    std::snprintf(item, sizeof item, "\\u%d?", static_cast<int16_t>(win::UnicodeFromAnsi(byte)));
    words += item;
  }
  const std::string keywords = "{\\rtf1\\ansi \\lquote\\rquote\\ldblquote\\rdblquote\\endash\\emdash\\bullet}";
  const struct {
    const char* name;
    std::string rtf;
    std::u16string expected;
  } foreign[] = {
      {"RTF bytes", bytes + "}", unicode},
      {"RTF Unicode words", words + "}", unicode},
      {"RTF keywords", keywords, u"\u2018\u2019\u201c\u201d\u2013\u2014\u2022"},
  };
  for (const auto& c : foreign) {
    RMemoryDataTransfer source;
    source.SetData(RegisterClipboardFormatA("Rich Text Format"), c.rtf.data(), static_cast<YDataLength>(c.rtf.size()));
    EXPECT_EQ(PastedInto(RegisterClipboardFormatA("Rich Text Format"), source), c.expected) << c.name;
  }

  // Saved and opened again.
  StoreAndReadBack();
  // The pasted blocks were stored along with the first, so there are more than one; the typed
  // block was made first and has index 0.
  ASSERT_GE(m_Second->page->GetNumComponents(), 1);
  EXPECT_EQ(Characters(static_cast<RTextView*>(m_Second->page->GetComponentViewByIndex(0))), unicode) << "reopened";
}

// Catches a character drawn as another ("?" for "€"): each one alone in a block is
// drawn unlike the question mark.
TEST_F(TextEncodingTest, EveryCharacterOfTheCodePageIsDrawnAsItself) {
  RTextView* view = MakeText("?");
  ASSERT_NE(view, nullptr);
  const RBitmapImage question = Draw(view);
  // Stops at the first pixel that differs. Both pictures come from the same view, so they are
  // compared point by point.
  const auto same = [&](const RBitmapImage& image) {
    for (int32_t y = 0; y < image.GetHeightInPixels(); ++y)
      for (int32_t x = 0; x < image.GetWidthInPixels(); ++x)
        if (image.GetPixelColor(x, y) != question.GetPixelColor(x, y)) return false;
    return true;
  };
  std::string drawnAsQuestion;
  for (char byte : UpperHalf()) {
    // The character stands alone in the block, so the whole picture shows that glyph and no other
    // can account for a difference.
    ReplaceText(view, std::u16string(1, win::UnicodeFromAnsi(static_cast<unsigned char>(byte))));
    if (same(Draw(view))) drawnAsQuestion.push_back(byte);
  }
  // Collects all failing bytes before it judges, so one run names every character drawn as a
  // question mark.
  EXPECT_EQ(drawnAsQuestion, "") << Differences(std::string(drawnAsQuestion.size(), '?'), drawnAsQuestion);
}

// Catches AltGr's characters ("€", "@", "[") dropped as commands: AltGr is Control
// with Alt, while Control alone with a letter is a command, not text.
TEST_F(TextEncodingTest, AltGrTypesAndControlAloneDoesNot) {
  RTextView* view = MakeText("");
  ASSERT_NE(view, nullptr);
  // The escape ends before "@", which is no hexadecimal digit, so the literal is three characters,
  // the first of them the euro sign's byte.
  for (char c : std::string("\x80@[")) view->OnXCharacter(RCharacter(c), kModifierControl | kModifierAlt);
  // Sent after the others, so an "x" at the end of the text would show that Control alone had
  // typed.
  view->OnXCharacter(RCharacter('x'), kModifierControl);
  EXPECT_EQ(Characters(view), u"\u20ac@[");
}

}  // namespace
