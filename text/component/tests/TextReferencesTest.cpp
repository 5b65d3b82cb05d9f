// Return-address blocks, hyperlinks and merge fields of text components made by the
// loaded plug-in: built, changed through their actions and interfaces, undone,
// stored and read back.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ProbeEngine.h"
#include "RApplication.h"
#include "RApplicationGlobals.h"
#include "RBitmapImage.h"
#include "RChunkStorage.h"
#include "RComponentActions.h"
#include "RComponentManager.h"
#include "RConfiguration.h"
#include "RDocument.h"
#include "RMergeData.h"
#include "RMergeEntry.h"
#include "ROffscreenDrawingSurface.h"
#include "RPaneView.h"
#include "RResourceManager.h"
#include "RReturnAddressInterface.h"
#include "RTextDocument.h"
#include "RTextHTMLLinkInterface.h"
#include "RTextInterfaces.h"
#include "RTextSettingsInterfaces.h"
#include "RTextView.h"
#include "RURLList.h"
#include "win/module.h"
#include "zyl_testing/scoped_user_data.h"

namespace {

// Render's scale is kDpi / 1440, so 1440 page units come out as 96 pixels and the page's 8 * 1440
// units as 768.
constexpr float kDpi = 96.0f;

// A merge entry made from a plain list of strings. Field numbers start at 1: for {"Lu"}, field 1
// gives "Lu", while 0 and 2 fall outside the range and give the shared empty field instead of
// reading past the vector.
class RNames : public RMergeEntry {
 public:
  explicit RNames(std::vector<RMBCString> fields) : m_Fields(std::move(fields)) {}
  const RMBCString& GetField(uint8_t field) const override {
    return field >= 1 && field <= m_Fields.size() ? m_Fields[field - 1] : GetEmptyField();
  }
  const RMBCString& GetDisplayName() const override { return GetField(1); }
  void Write(RStorage&) const override {}

 private:
  std::vector<RMBCString> m_Fields;
};

// An address list that supplies captions only. The merge test needs what is drawn for a field when
// no entry is previewed, so choosing, creating and reading records are stubs.
class RNameList : public RMergeData {
 public:
  const RMBCString& GetFieldCaption(uint8_t field) const override {
    // The captions are static because the function returns a reference, which has to stay valid
    // after the call.
    static const RMBCString first("<<Nome>>"), last("<<Cognome>>");
    return field == 1 ? first : field == 2 ? last : RMergeEntry::GetEmptyField();
  }
  bool ChooseField(RArray<unsigned char>&) override { return false; }
  int GetListType() const override { return kAddressList; }
  RMergeEntry* CreateEntry(const RMergeEntry&) const override { return nullptr; }
  void ReadRecords(RStorage&) override {}
  void ReadRecordsAlternate(RStorage&) override {}
  RMBCString GetFileExtension(bool) const override { return "lst"; }
  RMBCString GetFileFilter(bool) const override { return ""; }
};

// A project document that may have an address list.
class RProjectDocument : public RDocument {
 public:
  // The argument is ignored. The pointer is borrowed and null until a test sets it, so one
  // document can be drawn first without and then with a list.
  RMergeData* GetMergeData(bool) override { return m_pList; }
  RMergeData* m_pList = nullptr;
};

class RPage : public RPaneView {
 public:
  explicit RPage(RDocument* document) : RPaneView(document, nullptr) {}
  RRealSize GetSize() const override { return RRealSize(8 * 1440, 8 * 1440); }
};

// A document with one page on it. The document is declared before the page because the page's
// initialiser takes its address.
struct RSheet {
  RProjectDocument document;
  std::unique_ptr<RPage> page = std::make_unique<RPage>(&document);
  // The page goes while the document it was built on is still alive.
  ~RSheet() { page.reset(); }
};

// Write callback for the engine's text export. It goes by the length passed in, not by a
// terminator, and returns that length to report that all bytes were taken.
int CollectBytes(void* context, const void* bytes, int32_t length) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(bytes), static_cast<size_t>(length));
  return length;
}

void SetPreferences(const std::vector<std::pair<const char*, const char*>>& values) {
  // The preferences object lives only for this call, so it is gone before the code under test
  // reads the values. Names not in the list are not touched: a value from an earlier call has to
  // be overwritten with "" to be emptied.
  RCalimorUserPreferences preferences;
  for (const auto& [name, value] : values) preferences.SetStringValue(name, value);
}

// Loads a copy of the plug-in through the component manager and drives its text through the engine
// entries of that same module. Tests work mainly on the first sheet; the second is there to read
// back what the first has stored.
class TextReferencesTest : public testing::Test {
 protected:
  void SetUp() override {
    SetPreferences({{RCalimorUserPreferences::kDefaultFont, "Liberation Serif"}});
    HMODULE resources = LoadLibraryA((std::string(ZYL_TEST_APP_DIR) + "/Resource.so").c_str());
    ASSERT_NE(resources, nullptr);
    RResourceManager::GetResourceManager().AddResourceFile(resources);
    const std::string folder = m_UserData.path() + "/Components";
    std::filesystem::create_directory(folder);
    const std::string plugin = folder + "/Quorline.so";
    // The copy goes into a new folder of the test's own user data, so it is the one server there
    // and the load below must count exactly 1.
    std::filesystem::copy_file(TEXT_PROBE, plugin);
    m_Globals.m_pComponentManager = &m_Manager;
    RApplication::m_gsApplicationGlobals = &m_Globals;
    ASSERT_EQ(m_Manager.LoadComponentServers(folder.c_str(), RComponentManager::kInitializeServers), 1u);
    // RTLD_NOLOAD returns a handle only if the module is already in the process, so a non-null
    // result shows that the manager loaded this very file. The handle adds a reference, which
    // TearDown gives back.
    m_Module = dlopen(plugin.c_str(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(m_Module, nullptr);
    m_Engine = std::make_unique<ProbeEngine>(m_Module);
    ASSERT_TRUE(m_Engine->Complete());
  }
  void TearDown() override {
    // The sheets hold components made by the plug-in, and destroying them runs code of that
    // module, so they must go before it is closed and the servers are unloaded.
    m_First.reset();
    m_Second.reset();
    // TearDown also runs when an assertion ends SetUp early, and then the module may not have been
    // opened.
    if (m_Module) dlclose(m_Module);
    m_Manager.UnloadComponentServers();
    RApplication::m_gsApplicationGlobals = nullptr;
  }

  // Creates a component and puts it on the sheet through the document's own action, as a user's
  // insertion would be. That leaves one undoable action behind, which tests counting undo steps
  // must allow for. Returns null if the component could not be made.
  RTextView* Add(RSheet& sheet, const char* type, const RComponentAttributes& attributes, const RRealRect& rect) {
    RComponentDocument* component = m_Manager.CreateNewComponent(type, &sheet.document, sheet.page.get(), attributes,
                                                                 RRealVectorRect(rect), false);
    EXPECT_NE(component, nullptr);
    if (!component) return nullptr;
    EXPECT_TRUE(sheet.document.SendAction(
        new RNewComponentAction(component, &sheet.document, &sheet.page->GetSelection(), kUndoNewComponentStringId)));
    return static_cast<RTextView*>(framework::FindViewIn(component, sheet.page.get()));
  }
  RTextView* AddText(const char* text) {
    RTextView* view = Add(*m_First, "Text", MakeDefaultComponentAttributes("Text"), RRealRect(1440, 1440, 7200, 4320));
    if (!view) return nullptr;
    std::unique_ptr<RInterface> holder(view->GetInterface(kTextInterfaceId));
    // The whole text is selected first so that SetText replaces whatever the new block starts
    // with.
    Select(view, 0, -1);
    static_cast<RTextInterface*>(holder.get())->SetText(text);
    // Drops the actions of creating and filling the block, so that a test starts with an empty
    // undo history.
    Undo().FreeAllActions();
    return view;
  }

  static RTextDocument& DocumentOf(RTextView* view) {
    return *static_cast<RTextDocument*>(view->GetComponentDocument());
  }
  // Characters from..to of the first paragraph; `to` -1 runs to the end of the text.
  void Select(RTextView* view, int32_t from, int32_t to) {
    scSelection* selection = DocumentOf(view).GetSelection();
    // Code 26 takes the caret to the start of the text and code 1 steps one character on. On "Uno
    // due tre.", Select(view, 4, 7) moves four times to stand before the "d", then extends three
    // times over "due". Equal ends leave a bare caret. A failed assertion leaves only this helper,
    // not the test that called it.
    ASSERT_EQ(m_Engine->Move(selection, 26), 0);
    for (int32_t i = 0; i < from; ++i) ASSERT_EQ(m_Engine->Move(selection, 1), 0);
    if (to < 0) {
      ASSERT_EQ(m_Engine->Extend(selection, 27), 0);
    }
    // For `to` -1 this loop does not run, since `from` is already larger; the extension to the end
    // above has done the work.
    for (int32_t i = from; i < to; ++i) ASSERT_EQ(m_Engine->Extend(selection, 1), 0);
  }
  // The text as the engine exports it, one byte for an accented letter such as \xE0 and "\n"
  // between paragraphs, so it compares directly with the literals in the tests.
  std::string Text(RTextView* view) {
    scContUnit* stream = nullptr;
    EXPECT_EQ(m_Engine->GetStream(view->GetColumn(), stream), 0);
    std::string bytes;
    EXPECT_EQ(m_Engine->WriteText(stream, &bytes, CollectBytes), 0);
    return bytes;
  }
  RUndoManager& Undo() { return m_First->document.GetUndoManager(); }

  // Underline and colour of characters from..to, through a new character settings
  // interface (the selection moves there).
  std::pair<int, RSolidColor> Look(RTextView* view, int32_t from, int32_t to) {
    Select(view, from, to);
    std::unique_ptr<RInterface> holder(view->GetInterface(kCharacterSettingsInterfaceId));
    auto& settings = *static_cast<RCharacterSettingsInterface*>(holder.get());
    RSolidColor colour;
    settings.GetTextColor(colour);
    return {settings.GetUnderline(), colour};
  }

  // The sheet's page drawn at 96 dpi on white, and its pixels darker than mid grey.
  int DarkPixels(RSheet& sheet) {
    RBitmapImage image;
    // 768 by 384 pixels: the full width of the page but only its upper half. A block from AddText,
    // at 1440, 1440 to 7200, 4320, lands on pixels 96 to 480 across and 96 to 288 down, well
    // inside.
    image.Initialize(8 * 96, 4 * 96, 24);
    ROffscreenDrawingSurface surface;
    surface.SetImage(&image);
    surface.SetFillColor(RColor(RSolidColor(kWhite)));
    surface.FillRectangle(RIntRect(0, 0, image.GetWidthInPixels(), image.GetHeightInPixels()));
    sheet.page->Render(surface, R2dTransform::Scaling(kDpi / 1440, kDpi / 1440),
                       RIntRect(0, 0, image.GetWidthInPixels(), image.GetHeightInPixels()));
    surface.ReleaseImage();
    // Only the red channel is tested, which is enough for black text on white; red text would not
    // count. The tests compare these counts with one another and do not expect particular values.
    int dark = 0;
    for (int32_t y = 0; y < image.GetHeightInPixels(); ++y)
      for (int32_t x = 0; x < image.GetWidthInPixels(); ++x)
        if (image.GetPixelColor(x, y).GetRed() < 128) ++dark;
    return dark;
  }

  // The first sheet stored and read into the second; the block read back.
  RTextView* StoreAndReadBack() {
    // Document and page share one storage, so they must be read back in the order they were
    // written.
    RChunkStorage storage;
    m_First->document.Write(storage, kWriteDocument);
    m_First->page->Write(storage, kWriteDocument);
    // The second storage is built on this buffer's memory, so the buffer is kept in a local that
    // outlives both reads.
    const RBuffer bytes = storage.GetCurrentChunkBuffer();
    RChunkStorage stored(bytes.GetBuffer(), bytes.GetBufferSize());
    m_Second->document.Read(stored, kReadUnattended);
    m_Second->page->Read(stored, kReadUnattended);
    EXPECT_EQ(m_Second->page->GetNumComponents(), 1);
    // EXPECT_EQ does not stop the function, so a wrong count has to return here before the view is
    // fetched.
    if (m_Second->page->GetNumComponents() != 1) return nullptr;
    auto* back = static_cast<RTextView*>(m_Second->page->GetComponentViewByIndex(0));
    EXPECT_EQ(m_Engine->Update(back->GetColumn(), nullptr), 0);
    return back;
  }

  // Declared first, so the user data folder exists before the other members are built and goes
  // after them.
  zyl::testing::ScopedUserData m_UserData;
  RComponentManager m_Manager;
  RApplicationGlobals m_Globals;
  void* m_Module = nullptr;
  std::unique_ptr<ProbeEngine> m_Engine;
  std::unique_ptr<RSheet> m_First = std::make_unique<RSheet>();
  std::unique_ptr<RSheet> m_Second = std::make_unique<RSheet>();
};

// Catches attributes taken as given, preferences not read (or read as text with the
// placeholders left), a refresh that is not one undo step, and interface 55 on plain
// text blocks.
TEST_F(TextReferencesTest, ReturnAddressIsBuiltFromThePreferencesAndRebuiltAsOneStep) {
  SetPreferences({{RCalimorUserPreferences::kFirstName, "Mario"},
                  {RCalimorUserPreferences::kLastName, "Rossi"},
                  {RCalimorUserPreferences::kAddress, "Via Roma 1"},
                  {RCalimorUserPreferences::kCity, "Citt\xE0"},
                  {RCalimorUserPreferences::kState, "MI"},
                  {RCalimorUserPreferences::kZipCode, "20100"},
                  {RCalimorUserPreferences::kCountry, "Italia"}});
  // The attributes are set to the opposite of what the block should keep, so the checks below fail
  // if it takes them over unchanged.
  RComponentAttributes attributes = MakeDefaultComponentAttributes("Return Address");
  attributes.SetFlippable(true);
  attributes.SetRotatable(true);
  attributes.SetZLayer(3);
  RTextView* view = Add(*m_First, "Return Address", attributes, RRealRect(0, 0, 4320, 2880));
  ASSERT_NE(view, nullptr);
  const RComponentAttributes& kept = view->GetComponentDocument()->GetComponentAttributes();
  EXPECT_FALSE(kept.IsFlippable());
  EXPECT_FALSE(kept.IsRotatable());
  EXPECT_EQ(kept.GetZLayer(), 0);
  EXPECT_FALSE(DocumentOf(view).GetNewTextFlag());
  // The country is set as well but has no place in the expected layout: names, address, then city,
  // state and code.
  const std::string first = "Mario Rossi\nVia Roma 1\nCitt\xE0, MI 20100";
  EXPECT_EQ(Text(view), first);

  SetPreferences({{RCalimorUserPreferences::kFirstName, "Anna"},
                  {RCalimorUserPreferences::kLastName, ""},
                  {RCalimorUserPreferences::kAddress, ""},
                  {RCalimorUserPreferences::kCity, ""},
                  {RCalimorUserPreferences::kState, ""},
                  {RCalimorUserPreferences::kZipCode, ""}});
  std::unique_ptr<RInterface> holder(view->GetInterface(kReturnAddressModifiedInterfaceId));
  ASSERT_NE(holder, nullptr);
  static_cast<RReturnAddressModifiedInterface*>(holder.get())->RefreshReturnAddress();
  // City, state and code empty: the comma and both blanks of the layout stay.
  const std::string second = "Anna \n\n,  ";
  EXPECT_EQ(Text(view), second);
  // One action for adding the block and one for the refresh. A refresh that recorded deletion and
  // insertion separately would give more.
  ASSERT_EQ(Undo().CountUndoableActions(), 2);
  EXPECT_EQ(Undo().GetTopUndoAction()->GetUndoStringId(), 15017u);
  Undo().UndoAction();
  EXPECT_EQ(Text(view), first);
  Undo().RedoAction();
  EXPECT_EQ(Text(view), second);

  RTextView* text = AddText("Uno");
  ASSERT_NE(text, nullptr);
  // The unique_ptr takes ownership, so an interface returned by mistake is freed even though the
  // check fails.
  EXPECT_EQ(std::unique_ptr<RInterface>(text->GetInterface(kReturnAddressModifiedInterfaceId)), nullptr);
}

// Catches a link that loses the runs' own attributes, is not underlined or coloured,
// is not stored with the text, whose undo leaves it, or whose removal keeps the
// underline it gave.
TEST_F(TextReferencesTest, LinksAreAddedStoredReadBackRecolouredAndRemoved) {
  RTextView* view = AddText("Uno due tre.");
  ASSERT_NE(view, nullptr);
  m_First->page->ActivateComponentView(view, kDoubleClick, RRealPoint());
  DocumentOf(view).OnXActivate(true);
  Select(view, 4, 7);
  {
    std::unique_ptr<RInterface> holder(view->GetInterface(kCharacterSettingsInterfaceId));
    // Only "due" is made bold, so the link set later over "Uno due" spans two runs with different
    // attributes.
    ASSERT_TRUE(static_cast<RCharacterSettingsInterface*>(holder.get())->SetBold(true, true));
  }
  std::unique_ptr<RInterface> holder(view->GetInterface(kTextHTMLLinkInterfaceId));
  ASSERT_NE(holder, nullptr);
  auto& links = *static_cast<RTextHTMLLinkInterface*>(holder.get());
  Select(view, 0, 7);
  EXPECT_FALSE(links.HasLink());
  RURL url(0, "https://esempio.it/citt\xE0");
  RSolidColor blue(kBlue);
  // Making the text bold may already have left actions here, so the link is checked against this
  // count and not against zero.
  const int32_t before = Undo().CountUndoableActions();
  ASSERT_TRUE(links.InsertLink(url, blue));
  EXPECT_EQ(Undo().CountUndoableActions(), before + 1);
  EXPECT_EQ(Undo().GetTopUndoAction()->GetUndoStringId(), 15004u);
  // "Uno due" must be underlined and blue, while "tre", outside the link, stays without underline.
  EXPECT_EQ(Look(view, 0, 7), std::make_pair(1, blue));
  EXPECT_EQ(Look(view, 8, 11).first, 0);
  {
    Select(view, 4, 7);
    std::unique_ptr<RInterface> character(view->GetInterface(kCharacterSettingsInterfaceId));
    EXPECT_EQ(static_cast<RCharacterSettingsInterface*>(character.get())->GetBold(), 1);
  }
  // From a caret inside the link, the whole linked run is selected.
  Select(view, 2, 2);
  EXPECT_TRUE(links.HasLink());
  RURL* found = links.GetLink();
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->GetURL(), url.GetURL());
  RURLList listed;
  links.GetURLList(listed);
  ASSERT_EQ(listed.GetURLCount(), 1u);

  Undo().UndoAction();
  Select(view, 0, 7);
  EXPECT_FALSE(links.HasLink());
  EXPECT_EQ(Look(view, 0, 3).first, 0);
  Undo().RedoAction();
  Select(view, 0, 7);
  EXPECT_TRUE(links.HasLink());

  // Stored and read back, the link is the same address in the other project's list.
  RTextView* back = StoreAndReadBack();
  ASSERT_NE(back, nullptr);
  std::unique_ptr<RInterface> backHolder(back->GetInterface(kTextHTMLLinkInterfaceId));
  auto& backLinks = *static_cast<RTextHTMLLinkInterface*>(backHolder.get());
  // A caret inside "due", the bold run, must find the link as well as one in "Uno" did.
  Select(back, 5, 5);
  RURL* read = backLinks.GetLink();
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetURL(), url.GetURL());
  EXPECT_EQ(Look(back, 0, 7), std::make_pair(1, blue));
  EXPECT_EQ(Look(back, 8, 11).first, 0);

  RSolidColor red(kRed);
  links.ColourLinks(red);
  EXPECT_EQ(Look(view, 0, 7), std::make_pair(1, red));
  EXPECT_NE(Look(view, 8, 11).second, red);

  // The range takes in " tre." too, so removal has to cope with a selection that is only partly
  // linked.
  Select(view, 0, -1);
  links.RemoveLink();
  EXPECT_FALSE(links.HasLink());
  EXPECT_EQ(Look(view, 0, 7).first, 0);
  // Removing the link from the text leaves its address in the document's list.
  EXPECT_EQ(DocumentOf(view).GetURLList().GetURLCount(), 1u);
}

// Catches fields that show nothing, show the caption while an entry is previewed, or
// do not survive a store and read.
TEST_F(TextReferencesTest, MergeFieldsShowCaptionsOrTheEntryAndAreStored) {
  RTextView* view = AddText("A ");
  ASSERT_NE(view, nullptr);
  Select(view, 2, 2);
  // Field 1 is inserted after the two characters "A ": the list's caption for it is "<<Nome>>" and
  // the entry's value is "Lu".
  ASSERT_EQ(m_Engine->InsertField(DocumentOf(view).GetSelection(), 1, DocumentOf(view).GetDefaultSpec(), nullptr), 0);
  ASSERT_EQ(m_Engine->Update(view->GetColumn(), nullptr), 0);
  m_First->page->GetSelection().UnselectAll();
  // With no list on the document yet, this is the baseline that the caption and the value must
  // both exceed.
  const int none = DarkPixels(*m_First);

  RNameList list;
  m_First->document.m_pList = &list;
  const int caption = DarkPixels(*m_First);
  EXPECT_GT(caption, none);

  RNames entry({"Lu"});
  m_First->page->SetMergeEntry(&entry);
  view->SetMergePreview(true);
  const int value = DarkPixels(*m_First);
  EXPECT_GT(value, none);
  // "Lu" has far less ink than "<<Nome>>", so a preview that still drew the caption would fail
  // here.
  EXPECT_LT(value, caption);
  view->SetMergePreview(false);
  // The entry is a local of this test, so the page must let go of it before it is destroyed. With
  // the preview off as well, the sheet is stored in the state in which it shows captions.
  m_First->page->SetMergeEntry(nullptr);

  // The list is not taken from the stored bytes: the second document needs its own pointer to it
  // before its fields can show the same caption.
  m_Second->document.m_pList = &list;
  RTextView* back = StoreAndReadBack();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(DarkPixels(*m_Second), caption);
}

}  // namespace
