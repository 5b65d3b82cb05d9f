// The text view's commands through its command map and interfaces, the attribute and
// block actions they send, the cursor and context menus, and the line-spacing dialog.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CommandIds.h"
#include "ProbeEngine.h"
#include "RApplication.h"
#include "RApplicationGlobals.h"
#include "RComponentActions.h"
#include "RComponentManager.h"
#include "RConfiguration.h"
#include "RCursor.h"
#include "RCustomLineSpacingDialog.h"
#include "RDocument.h"
#include "RMFCCommandUI.h"
#include "RMemoryDataTransfer.h"
#include "RMenu.h"
#include "RPaneView.h"
#include "RResourceManager.h"
#include "RTextClipBoardInterface.h"
#include "RTextDocument.h"
#include "RTextSettingsInterfaces.h"
#include "RTextSpellCheckInterface.h"
#include "RTextView.h"
#include "mfc/ModuleState.h"
#include "win/commctrl.h"
#include "win/detail/headless.h"
#include "win/module.h"
#include "zyl_testing/scoped_user_data.h"

namespace {

// Windows virtual-key codes, as OnXKeyDown takes them.
constexpr uint32_t kRight = 39;
constexpr uint32_t kDelete = 46;

// Sink for the engine's WriteText: context is the std::string that Text passes in. It appends, so
// output that arrives in several pieces still joins up in order, and it returns the full length to
// report every byte as taken.
int32_t CollectBytes(void* context, const void* bytes, int32_t length) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(bytes), static_cast<size_t>(length));
  return length;
}

// The page needs a size of its own: 11520 by 11520 units leaves room on every side of the block
// that MakeText places between 1440 and 7200.
class RPage : public RPaneView {
 public:
  explicit RPage(RDocument* document) : RPaneView(document, nullptr) {}
  RRealSize GetSize() const override { return RRealSize(8 * 1440, 8 * 1440); }
};

// Stands in for a menu item and keeps what an updater sets. check starts at -1, a value no test
// expects, so a check of 0 proves that SetCheck was called; enabled starts false, so only a true
// value proves a call.
struct UpdateRecord : CCmdUI {
  void Enable(BOOL on) override { enabled = on != FALSE; }
  void SetCheck(int value) override { check = value; }
  void SetText(LPCSTR value) override { text = value ? value : ""; }
  bool enabled = false;
  int check = -1;
  std::string text;
};

using Range = std::pair<std::pair<int, int>, std::pair<int, int>>;

}  // namespace

// Fixture that runs the text plug-in in a document without the application around it. SetUp loads
// resources, then the plug-in, then binds the engine probe to that plug-in; each test builds its
// blocks with MakeText and drives them through Command, Update and the interfaces. Many of the
// reading helpers move the caret, so a test must select again before the next command that depends
// on the selection.
class TextCommandsTest : public testing::Test {
 protected:
  void SetUp() override {
    {
      // The font preference is stored, and this object destroyed, before the plug-in loads and
      // before any text is laid out.
      RCalimorUserPreferences preferences;
      preferences.SetStringValue(RCalimorUserPreferences::kDefaultFont, "Liberation Serif");
    }
    m_Resources = LoadLibraryA((std::string(ZYL_TEST_APP_DIR) + "/Resource.so").c_str());
    ASSERT_NE(m_Resources, nullptr);
    RResourceManager::GetResourceManager().AddResourceFile(m_Resources);
    AfxSetResourceHandle(m_Resources);
    const std::string folder = m_UserData.path() + "/Components";
    std::filesystem::create_directory(folder);
    const std::string plugin = folder + "/Quorline.so";
    // The plug-in is the one library in the folder, which is why the load below must report
    // exactly 1. copy_file throws if the target exists, so each test needs a fresh folder.
    std::filesystem::copy_file(TEXT_PROBE, plugin);
    // The globals must point at the manager and the cursor before LoadComponentServers, which
    // initializes the servers. The cursor test later reads m_Cursor to see what a view has set.
    m_Globals.m_pComponentManager = &m_Manager;
    m_Globals.m_pCursor = &m_Cursor;
    RApplication::m_gsApplicationGlobals = &m_Globals;
    ASSERT_EQ(m_Manager.LoadComponentServers(folder.c_str(), RComponentManager::kInitializeServers), 1u);
    // RTLD_NOLOAD yields a handle only if the manager has already loaded this library, so the
    // probe works on the same copy and not on a second one. It also adds a reference, which
    // TearDown gives back with dlclose.
    m_Module = dlopen(plugin.c_str(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(m_Module, nullptr);
    m_Engine = std::make_unique<ProbeEngine>(m_Module);
    ASSERT_TRUE(m_Engine->Complete());
  }
  // googletest calls this even when an assertion in SetUp failed, hence the null check on
  // m_Module. The order matters: the page goes before the document it was built on, and both go
  // before the plug-in's code is unloaded.
  void TearDown() override {
    win::headless::ClearModalAnswers();
    m_Page.reset();
    m_pSheet.reset();
    if (m_Module) dlclose(m_Module);
    m_Manager.UnloadComponentServers();
    RApplication::m_gsApplicationGlobals = nullptr;
    AfxSetResourceHandle(nullptr);
  }

  // A block holding `text` (paragraphs split at "\r"), the caret at its start; active
  // for editing unless told otherwise.
  RTextView* MakeText(const char* text, bool active = true) {
    // The component is created detached; the action below puts it into the document, and only then
    // can its view be looked up in the page.
    RComponentDocument* component = m_Manager.CreateNewComponent(
        "Text", &m_Sheet, m_Page.get(), MakeDefaultComponentAttributes("Text"),
        RRealVectorRect(RRealRect(1440, 1440, 7200, 5760)), false);
    EXPECT_NE(component, nullptr);
    if (!component) return nullptr;
    EXPECT_TRUE(m_Sheet.SendAction(
        new RNewComponentAction(component, &m_Sheet, &m_Page->GetSelection(), kUndoNewComponentStringId)));
    auto* view = static_cast<RTextView*>(framework::FindViewIn(component, m_Page.get()));
    // Without activation the block still receives the commands and keys below, because they are
    // sent straight to the view; it just does not count as being edited.
    if (active) {
      m_Page->ActivateComponentView(view, kDoubleClick, RRealPoint());
      Document(view).OnXActivate(true);
    }
    // Removes whatever a new block starts with, so the content is exactly the given text, even
    // when that is empty.
    Command(view, kCmdEditSelectAll);
    view->OnXKeyDown(kDelete, kModifierNone);
    // Typed one byte at a time, so the text must be single-byte characters. Building a block can
    // itself leave undo steps, which is why tests take their base count after MakeText returns.
    for (const char* p = text; *p; ++p) view->OnXCharacter(RCharacter(*p), kModifierNone);
    CaretAt(view, 0, 0);
    return view;
  }

  static RTextDocument& Document(RTextView* view) { return *static_cast<RTextDocument*>(view->GetComponentDocument()); }
  // A true result does not prove that anything changed: a command that nothing handles and a
  // repeated setting also return true. Tests therefore compare the undo count or the state as
  // well.
  static bool Command(RTextView* view, YCommandID command) {
    return view->GetRCommandMap()->HandleCommand(command, view, true);
  }
  static UpdateRecord Update(RTextView* view, YCommandID command) {
    UpdateRecord record;
    record.m_nID = command;
    RMFCCommandUI commandUI(record);
    view->GetRCommandMap()->UpdateCommand(commandUI, view);
    return record;
  }

  // Passes one location as both ends, which gives an empty selection, and writes it through the
  // engine rather than by keys or mouse. A failed ASSERT here leaves only this helper; the calling
  // test goes on.
  void CaretAt(RTextView* view, int32_t paragraph, int32_t offset) {
    scTextLocation at;
    at.paraNumber = paragraph;
    at.offset = offset;
    scSelection* selection = Document(view).GetSelection();
    scContUnit* stream = nullptr;
    ASSERT_EQ(m_Engine->GetStream(view->GetColumn(), stream), 0);
    ASSERT_EQ(m_Engine->SetSelection(stream, &at, &at, selection, 0), 0);
  }
  // From the caret at (paragraph, offset), `count` characters to the right.
  void Select(RTextView* view, int32_t paragraph, int32_t offset, int count) {
    // Extends by Shift+Right, so the selection goes through the view's own key handling. A
    // paragraph break counts as one step.
    CaretAt(view, paragraph, offset);
    for (int i = 0; i < count; ++i) view->OnXKeyDown(kRight, kModifierShift);
  }
  // The view point in the middle of the character after `offset` of paragraph 0.
  RRealPoint PointAt(RTextView* view, int32_t offset) {
    // Takes the caret's x before and after the character and uses their mean, then goes up from
    // the baseline into the letters. Both offsets must lie on one line. The caret is left at
    // offset + 1, so set the selection a test needs after this call.
    scTextLocation before, after, ignored;
    CaretAt(view, 0, offset);
    EXPECT_EQ(m_Engine->GetLocations(Document(view).GetSelection(), before, ignored), 0);
    CaretAt(view, 0, offset + 1);
    EXPECT_EQ(m_Engine->GetLocations(Document(view).GetSelection(), after, ignored), 0);
    const RRealRect text = view->GetTextRect();
    return RRealPoint(text.left + kIndent + (before.x + after.x) / 2.0f, text.top + before.lineBaseline - 60.0f);
  }
  static constexpr float kIndent = 120.0f;

  // Reduces both ends to (paragraph, offset), so selections compare by text position and not by
  // layout values such as x.
  Range Selection(RTextView* view) {
    scTextLocation mark, point;
    EXPECT_EQ(m_Engine->GetLocations(Document(view).GetSelection(), mark, point), 0);
    return {{mark.paraNumber, mark.offset}, {point.paraNumber, point.offset}};
  }
  // Reads the whole stream whatever is selected, and leaves the selection alone. Paragraphs typed
  // with "\r" come back separated by "\n".
  std::string Text(RTextView* view) {
    scContUnit* stream = nullptr;
    EXPECT_EQ(m_Engine->GetStream(view->GetColumn(), stream), 0);
    std::string bytes;
    EXPECT_EQ(m_Engine->WriteText(stream, &bytes, CollectBytes), 0);
    return bytes;
  }

  // A settings interface of the view (the plug-in's classes have their own type
  // information: no dynamic_cast across).
  template <class Interface>
  std::unique_ptr<Interface> Settings(RTextView* view, uint32_t id) {
    // The caller owns the interface, so it goes into a unique_ptr. The cast is unchecked:
    // Interface must be the type that belongs to id.
    RInterface* made = view->GetInterface(id);
    EXPECT_NE(made, nullptr);
    return std::unique_ptr<Interface>(static_cast<Interface*>(made));
  }
  // The alignment of one paragraph as the paragraph interface reports it (1 left, 2
  // centre, 3 right, 4 justified), 0 when mixed.
  int Alignment(RTextView* view, int32_t paragraph) {
    // Moves the caret first, so the interface describes this paragraph alone. The queries return 1
    // for yes and 2 for a mixed selection, so they are compared with 1 and not tested for
    // non-zero.
    CaretAt(view, paragraph, 0);
    auto settings = Settings<RParagraphSettingsInterface>(view, kParagraphSettingsInterfaceId);
    if (settings->IsAlignLeft() == 1) return 1;
    if (settings->IsAlignCenter() == 1) return 2;
    if (settings->IsAlignRight() == 1) return 3;
    return settings->IsAlignJustify() == 1 ? 4 : 0;
  }
  // Tenths of the line spacing of one paragraph.
  int Spacing(RTextView* view, int32_t paragraph) {
    // Also moves the caret. Rounding to whole tenths lets tests compare integers: a factor of 1.5
    // gives 15.
    CaretAt(view, paragraph, 0);
    auto settings = Settings<RLineSpacingSettingsInterface>(view, kLineSpacingInterfaceId);
    float factor = 0;
    EXPECT_TRUE(settings->GetLineSpacing(factor));
    return static_cast<int>(std::lround(factor * 10));
  }

  RUndoManager& Undo() { return m_Sheet.GetUndoManager(); }
  // Needs at least one undoable step, since the top action is used without a check.
  YStringID TopUndo() { return Undo().GetTopUndoAction()->GetUndoStringId(); }

  // Declared first and so destroyed last: the folder holding the loaded plug-in outlasts the
  // manager.
  zyl::testing::ScopedUserData m_UserData;
  HMODULE m_Resources = nullptr;
  RComponentManager m_Manager;
  RApplicationGlobals m_Globals;
  RCursor m_Cursor;
  void* m_Module = nullptr;
  std::unique_ptr<ProbeEngine> m_Engine;
  // The sheet goes before the plug-in: its undo steps are the plug-in's objects.
  std::unique_ptr<RDocument> m_pSheet = std::make_unique<RDocument>();
  // Refers to the object m_pSheet owns, so it must not be used once TearDown has reset that
  // pointer. It has to be declared before m_Page, whose initializer takes its address.
  RDocument& m_Sheet = *m_pSheet;
  std::unique_ptr<RPage> m_Page = std::make_unique<RPage>(&m_Sheet);
};

// Each command must reach its interface, change the text or block through one undo
// step with the action's texts, and undo and redo exactly.
TEST_F(TextCommandsTest, InterfaceCommandsChangeTheTextAsOneUndoStep) {
  // before and after are values of probe, in the probe's own units: alignment codes, tenths of
  // spacing, 0 or 1, or a placement or wrap mode.
  struct Case {
    YCommandID command;
    YStringID undo;
    int before, after;
    std::function<int(RTextView*)> probe;
  };
  // Selects "due" in "Uno due tre" and leaves it selected, so the bold command that follows
  // applies to that word.
  const auto bold = [this](RTextView* view) {
    Select(view, 0, 4, 3);
    return Settings<RCharacterSettingsInterface>(view, kCharacterSettingsInterfaceId)->GetBold();
  };
  const auto bullets = [this](RTextView* view) {
    CaretAt(view, 0, 0);
    return Settings<RParagraphSettingsInterface>(view, kParagraphSettingsInterfaceId)->HasBullets() ? 1 : 0;
  };
  // The undo id depends on the kind of change, not on the command: alignment and bullets share
  // one, and so do placement and avoidance.
  const std::vector<Case> cases = {
      {kCmdTextAlignCenter, 15006, 1, 2, [this](RTextView* view) { return Alignment(view, 0); }},
      {kCmdTextJustify, 15006, 1, 4, [this](RTextView* view) { return Alignment(view, 0); }},
      {kCmdTextBullets, 15006, 0, 1, bullets},
      {kCmdTextLineSpacingDouble, 15023, 10, 20, [this](RTextView* view) { return Spacing(view, 0); }},
      {kCmdTextBold, 15004, 0, 1, bold},
      {kCmdTextBottomPlacement, 15029, 0, 2, [](RTextView* view) { return view->GetVerticalPlacement(); }},
      {kCmdTextAvoidance, 15029, 2, 0, [](RTextView* view) { return view->GetWrapMode(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    RTextView* view = MakeText("Uno due tre");
    ASSERT_NE(view, nullptr);
    // More than a check of the start value: for the text cases the probe also sets the caret or
    // selection on which the command then acts.
    ASSERT_EQ(c.probe(view), c.before);
    const int32_t steps = Undo().CountUndoableActions();
    ASSERT_TRUE(Command(view, c.command));
    EXPECT_EQ(Undo().CountUndoableActions(), steps + 1);
    EXPECT_EQ(TopUndo(), c.undo);
    EXPECT_EQ(c.probe(view), c.after);
    // The probe between undo and redo moves the selection; redo must still find its target.
    Undo().UndoAction();
    EXPECT_EQ(c.probe(view), c.before);
    Undo().RedoAction();
    EXPECT_EQ(c.probe(view), c.after);
    EXPECT_EQ(Text(view), "Uno due tre");
  }
}

TEST_F(TextCommandsTest, UpdatersReportTheInterfacesAndDisableWhatNoneServes) {
  RTextView* view = MakeText("Uno due");
  ASSERT_NE(view, nullptr);
  // In the colour range but in no table: nothing handles it, the updater disables it.
  const int32_t steps = Undo().CountUndoableActions();
  // Returns true although nothing takes the command; the unchanged undo count is what shows that
  // it had no effect.
  EXPECT_TRUE(Command(view, kCmdColor11015));
  EXPECT_EQ(Undo().CountUndoableActions(), steps);
  const UpdateRecord unserved = Update(view, kCmdColor11015);
  EXPECT_FALSE(unserved.enabled);
  EXPECT_EQ(unserved.check, 0);

  ASSERT_TRUE(Command(view, kCmdTextLineSpacingMedium));
  EXPECT_EQ(Update(view, kCmdTextLineSpacingMedium).check, 1);
  EXPECT_EQ(Update(view, kCmdTextLineSpacingSingle).check, 0);
  EXPECT_EQ(Update(view, kCmdTextAlignCenter).check, 0);
  EXPECT_EQ(Update(view, kCmdTextAlignLeft).check, 1);
  // The item's text names what the command would do next, so it offers to turn wrapping on while
  // it is off, and the reverse after the toggle.
  EXPECT_EQ(Update(view, kCmdTextWordWrap).text, "&Attiva A capo automatico");
  ASSERT_TRUE(Command(view, kCmdTextWordWrap));
  EXPECT_EQ(Update(view, kCmdTextWordWrap).text, "&Disattiva A capo automatico");
  EXPECT_TRUE(Update(view, kCmdFixedColorFirst).enabled);

  // Text avoidance cycles ignore (2), wrap (0), wrap wide (1).
  for (int check : {1, 2, 0, 1}) {
    // Traced from the initial mode 2: the commands give modes 0, 1, 2, 0, whose check values are
    // 1, 2, 0, 1. The fourth step shows that the cycle closes.
    ASSERT_TRUE(Command(view, kCmdTextAvoidance));
    EXPECT_EQ(Update(view, kCmdTextAvoidance).check, check);
  }
}

TEST_F(TextCommandsTest, SelectAllIsOfferedOnlyWhileSomethingIsLeftToSelect) {
  RTextView* view = MakeText("Uno due");
  ASSERT_NE(view, nullptr);
  Select(view, 0, 1, 2);
  // Updating a menu item must not disturb the selection, so it is compared before and after the
  // query.
  const Range before = Selection(view);
  EXPECT_TRUE(Update(view, kCmdEditSelectAll).enabled);
  EXPECT_EQ(Selection(view), before);
  ASSERT_TRUE(Command(view, kCmdEditSelectAll));
  EXPECT_FALSE(Update(view, kCmdEditSelectAll).enabled);

  // In an empty block there is nothing to select, so the command is disabled although no selection
  // was made.
  RTextView* empty = MakeText("");
  ASSERT_NE(empty, nullptr);
  EXPECT_FALSE(Update(empty, kCmdEditSelectAll).enabled);
}

// A paragraph change over paragraphs with different alignments must give each its
// own spec back on undo, and leave the character runs alone.
TEST_F(TextCommandsTest, ParagraphChangeOverMixedParagraphsUndoesEachParagraph) {
  RTextView* view = MakeText("Uno\rDue\rTre");
  ASSERT_NE(view, nullptr);
  // Prepares three different alignments, left, centre and right, plus a bold middle paragraph, so
  // that undo cannot pass by restoring one common value.
  CaretAt(view, 1, 1);
  ASSERT_TRUE(Command(view, kCmdTextAlignCenter));
  CaretAt(view, 2, 1);
  ASSERT_TRUE(Command(view, kCmdTextAlignRight));
  Select(view, 1, 0, 3);
  ASSERT_TRUE(Command(view, kCmdTextBold));

  // From inside the first paragraph to inside the last.
  Select(view, 0, 1, 8);
  // 2 is the answer for a selection whose paragraphs differ.
  EXPECT_EQ(Settings<RParagraphSettingsInterface>(view, kParagraphSettingsInterfaceId)->IsAlignLeft(), 2);
  const int32_t steps = Undo().CountUndoableActions();
  ASSERT_TRUE(Command(view, kCmdTextJustify));
  EXPECT_EQ(Undo().CountUndoableActions(), steps + 1);
  for (int32_t paragraph : {0, 1, 2}) EXPECT_EQ(Alignment(view, paragraph), 4) << paragraph;
  // The middle paragraph must be selected again because Alignment moved the caret; its bold run
  // has to survive the paragraph change.
  Select(view, 1, 0, 3);
  EXPECT_EQ(Settings<RCharacterSettingsInterface>(view, kCharacterSettingsInterfaceId)->GetBold(), 1);

  Undo().UndoAction();
  EXPECT_EQ(Alignment(view, 0), 1);
  EXPECT_EQ(Alignment(view, 1), 2);
  EXPECT_EQ(Alignment(view, 2), 3);
  Undo().RedoAction();
  for (int32_t paragraph : {0, 1, 2}) EXPECT_EQ(Alignment(view, paragraph), 4) << paragraph;
  EXPECT_EQ(Text(view), "Uno\nDue\nTre");
}

TEST_F(TextCommandsTest, LineSpacingCoversWholeParagraphs) {
  RTextView* view = MakeText("Uno uno\rDue due\rTre tre");
  ASSERT_NE(view, nullptr);
  // A caret in the middle of a paragraph changes the whole paragraph only.
  CaretAt(view, 1, 3);
  ASSERT_TRUE(Command(view, kCmdTextLineSpacingDouble));
  EXPECT_EQ(Spacing(view, 0), 10);
  EXPECT_EQ(Spacing(view, 1), 20);
  EXPECT_EQ(Spacing(view, 2), 10);
  // Spacing moved the caret to another paragraph, so it is put back before the command is
  // repeated. Setting the spacing a paragraph already has returns true but adds no undo step.
  CaretAt(view, 1, 3);
  const int32_t steps = Undo().CountUndoableActions();
  EXPECT_TRUE(Command(view, kCmdTextLineSpacingDouble));
  EXPECT_EQ(Undo().CountUndoableActions(), steps);
  // Undo leaves the whole paragraph selected.
  Undo().UndoAction();
  // "Due due" has seven characters, so the selection runs from 0 to 7 although the command started
  // from a bare caret at 3.
  EXPECT_EQ(Selection(view), Range({1, 0}, {1, 7}));
  EXPECT_EQ(Spacing(view, 1), 10);

  // From inside the first paragraph to inside the last: all three.
  Select(view, 0, 5, 12);
  ASSERT_TRUE(Command(view, kCmdTextLineSpacingMedium));
  for (int32_t paragraph : {0, 1, 2}) EXPECT_EQ(Spacing(view, paragraph), 15) << paragraph;
  Undo().UndoAction();
  EXPECT_EQ(Selection(view), Range({0, 0}, {2, 7}));
  for (int32_t paragraph : {0, 1, 2}) EXPECT_EQ(Spacing(view, paragraph), 10) << paragraph;
}

// Two block changes undo back to the first settings; values outside a change's mask
// never move.
TEST_F(TextCommandsTest, TextBlockChangesUndoToTheFirstSettings) {
  RTextView* view = MakeText("Uno");
  ASSERT_NE(view, nullptr);
  // The background is on when the settings interface is fetched and is turned off again before it
  // is applied. Only the placement was set through the interface, so applying it must not bring
  // the background back.
  view->SetBlockBackground(true, RColor(RSolidColor(kYellow)));
  auto block = Settings<RTextViewSettingsInterface>(view, kTextViewSettingsInterfaceId);
  ASSERT_TRUE(block->SetPlacementBottom());
  view->SetBlockBackground(false, RColor(RSolidColor(kYellow)));
  ASSERT_TRUE(block->ApplySettings(view));
  EXPECT_EQ(view->GetVerticalPlacement(), 2);
  RColor colour;
  EXPECT_FALSE(view->GetBlockBackground(colour));
  ASSERT_TRUE(Command(view, kCmdTextAvoidance));
  EXPECT_EQ(view->GetWrapMode(), 0);

  // Steps come off in reverse: first the wrap mode returns to 2 while the placement stays at the
  // bottom, then the placement returns to 0.
  Undo().UndoAction();
  EXPECT_EQ(view->GetWrapMode(), 2);
  EXPECT_EQ(view->GetVerticalPlacement(), 2);
  Undo().UndoAction();
  EXPECT_EQ(view->GetVerticalPlacement(), 0);
  EXPECT_FALSE(view->GetBlockBackground(colour));
  Undo().RedoAction();
  Undo().RedoAction();
  EXPECT_EQ(view->GetVerticalPlacement(), 2);
  EXPECT_EQ(view->GetWrapMode(), 0);
}

TEST_F(TextCommandsTest, CommandsOnABlockNotBeingEditedChangeAllItsText) {
  RTextView* view = MakeText("Uno\rDue", false);
  ASSERT_NE(view, nullptr);
  CaretAt(view, 1, 1);
  ASSERT_TRUE(Command(view, kCmdTextAlignRight));
  // The selection must be compared before the Alignment calls, which move the caret. The command
  // reached both paragraphs without leaving them selected.
  EXPECT_EQ(Selection(view), Range({1, 1}, {1, 1}));
  EXPECT_EQ(Alignment(view, 0), 3);
  EXPECT_EQ(Alignment(view, 1), 3);
}

TEST_F(TextCommandsTest, CursorAndContextMenuFollowTheSelection) {
  RTextView* inactive = MakeText("Uno due", false);
  ASSERT_NE(inactive, nullptr);
  // Takes ownership of the menu and returns the id of its first item, or 0 if the view offers no
  // menu.
  const auto firstItem = [](RTextView* view) {
    std::unique_ptr<RPopupMenu> menu(view->GetContextMenu());
    return menu ? GetMenuItemID(menu->GetHandle(), 0) : 0u;
  };
  // A block not being edited and one whose whole text is selected start their menus with the same
  // item; a bare caret in an edited block gives a different one.
  EXPECT_EQ(firstItem(inactive), 8102u);
  std::unique_ptr<RPopupMenu> whole(inactive->GetContextMenu());
  EXPECT_EQ(GetMenuItemID(whole->GetHandle(), 3), 8107u);

  RTextView* view = MakeText("Uno due tre quattro");
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(firstItem(view), 8104u);
  // Computed before Select All, because PointAt moves the caret and would undo the selection.
  const RRealPoint onText = PointAt(view, 5);
  ASSERT_TRUE(Command(view, kCmdEditSelectAll));
  EXPECT_EQ(firstItem(view), 8102u);

  view->OnXSetCursor(onText, kModifierNone);
  // The same point is tried twice: inside the selection it gives the text view's own cursor, and
  // with only a caret set it gives 32513, the standard I-beam.
  EXPECT_EQ(m_Cursor.GetCursorId(), 15000u);
  const Range selected = Selection(view);
  CaretAt(view, 0, 2);
  view->OnXSetCursor(onText, kModifierNone);
  EXPECT_EQ(m_Cursor.GetCursorId(), 32513u);
  EXPECT_NE(Selection(view), selected);
}

TEST_F(TextCommandsTest, SpellCheckReplacesTheCurrentWordAsOneStep) {
  RTextView* view = MakeText("Uno due tre");
  ASSERT_NE(view, nullptr);
  std::unique_ptr<RSpellCheckInterface> check(
      static_cast<RSpellCheckInterface*>(view->GetInterface(kSpellCheckInterfaceId)));
  ASSERT_NE(check, nullptr);
  RMBCString word;
  // Before StartCheck there is no current word, so nothing can be replaced, even though "Uno" is
  // in the text.
  EXPECT_FALSE(check->Replace("Uno", "Sei"));
  check->StartCheck();
  ASSERT_TRUE(check->FindNext(word));
  ASSERT_TRUE(check->FindNext(word));
  ASSERT_EQ(word.GetStdString(), "due");
  ASSERT_TRUE(check->Replace(word, "cinque"));
  EXPECT_EQ(Text(view), "Uno cinque tre");
  EXPECT_EQ(TopUndo(), 10260u);
  // The search goes on behind the replacement: "cinque" is three letters longer than "due", yet
  // the next word found is "tre" and no part of the new word.
  ASSERT_TRUE(check->FindNext(word));
  EXPECT_EQ(word.GetStdString(), "tre");
  check->EndCheck();
  Undo().UndoAction();
  EXPECT_EQ(Text(view), "Uno due tre");
  Undo().RedoAction();
  EXPECT_EQ(Text(view), "Uno cinque tre");
}

// A new size over part of a paragraph rebuilds the paragraph's spec in that size; a
// colour leaves paragraph specs alone.
TEST_F(TextCommandsTest, FontSizeRebuildsTheParagraphSpecAndColourDoesNot) {
  RTextView* view = MakeText("Uno due\rTre");
  ASSERT_NE(view, nullptr);
  // Returns the spec in force at the start of the paragraph. It moves the caret, so the ranges
  // below are selected again before each change.
  const auto paragraphSpec = [&](int32_t paragraph) {
    CaretAt(view, paragraph, 0);
    scTextLocation mark, point;
    EXPECT_EQ(m_Engine->GetLocations(Document(view).GetSelection(), mark, point), 0);
    return mark.paraSpec;
  };
  // Resolves the spec into an empty record to read its size, which is then compared only with
  // another size read in the same way.
  const auto size = [](const RefCountPtr<stSpec>& spec) {
    stSpecRecord record("", 0);
    spec->Resolve(record, 0);
    return record.gsiz;
  };
  const RefCountPtr<stSpec> first = paragraphSpec(0), second = paragraphSpec(1);
  Select(view, 0, 0, 3);
  ASSERT_TRUE(Settings<RCharacterSettingsInterface>(view, kCharacterSettingsInterfaceId)->SetTextColor(
      RSolidColor(kRed), true));
  EXPECT_EQ(paragraphSpec(0), first);
  Select(view, 0, 0, 3);
  ASSERT_TRUE(Settings<RCharacterSettingsInterface>(view, kCharacterSettingsInterfaceId)->SetFontSize(720, true));
  EXPECT_GT(size(paragraphSpec(0)), size(first));
  // The size change covers "Uno" in the first paragraph, so the second must keep the very spec it
  // had.
  EXPECT_EQ(paragraphSpec(1), second);
  Undo().UndoAction();
  EXPECT_EQ(paragraphSpec(0), first);
}

// The clipboard interface goes through the same actions as the view's commands; a
// drop of data the text does not take changes nothing.
TEST_F(TextCommandsTest, ClipboardInterfaceCutsPastesAndRefusesForeignDrops) {
  RTextView* view = MakeText("Uno due tre");
  ASSERT_NE(view, nullptr);
  std::unique_ptr<RTextClipBoardInterface> clipboard(
      static_cast<RTextClipBoardInterface*>(view->GetInterface(kTextClipBoardInterfaceId)));
  ASSERT_NE(clipboard, nullptr);
  // Takes "due" and the space after it. That leaves "Uno tre", seven characters, so offset 7 below
  // is its end and the pasted text lands there, trailing space included.
  Select(view, 0, 4, 4);
  ASSERT_TRUE(clipboard->Cut());
  EXPECT_EQ(Text(view), "Uno tre");
  EXPECT_EQ(TopUndo(), 15009u);
  CaretAt(view, 0, 7);
  ASSERT_TRUE(clipboard->Paste());
  EXPECT_EQ(Text(view), "Uno tredue ");
  EXPECT_EQ(TopUndo(), 15025u);

  RMemoryDataTransfer foreign;
  const char bytes[] = "BM";
  foreign.SetData(2, bytes, sizeof bytes);
  // A refused drop must return false, add no undo step and leave the text as it was.
  const int32_t steps = Undo().CountUndoableActions();
  EXPECT_FALSE(clipboard->DragDrop(&foreign, 0, 1));
  EXPECT_EQ(Undo().CountUndoableActions(), steps);
  EXPECT_EQ(Text(view), "Uno tredue ");
}

// --- The line-spacing dialog.

namespace {

std::string WindowText(HWND dialog, int id) {
  char text[64] = {};
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

bool Checked(HWND dialog, int id) { return SendDlgItemMessageA(dialog, id, BM_GETCHECK, 0, 0) == BST_CHECKED; }

// The up-down control reports its final position as it would after a click.
void SpinTo(HWND dialog, int position) {
  // Position and factor are tied by factor = (position + 1) / 2, as the tests expect: 1 gives 1.0,
  // 4 gives 2.5 and 6 gives 3.5, while 20 stops at 10.0. The message goes to the dialog with the
  // control as sender, so the dialog reads the new position and updates its text.
  HWND spin = GetDlgItem(dialog, 1002);
  SendMessageA(spin, UDM_SETPOS, 0, MAKELPARAM(position, 0));
  SendMessageA(dialog, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, position), reinterpret_cast<LPARAM>(spin));
}

// Sends the dialog the notification a button would send and does not press the button itself,
// unlike win::headless::Click, which clicks at a point in the window.
void Click(HWND dialog, int id) { SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id))); }

// Runs the dialog for `factor`, with `act` on the open dialog; its result and factor.
std::pair<INT_PTR, float> RunDialog(float factor, const std::function<void(HWND, RCustomLineSpacingDialog&)>& act) {
  RCustomLineSpacingDialog dialog(factor, nullptr, nullptr, nullptr);
  // The answer has to be queued before DoModal, which returns only when the dialog ends; act runs
  // while it is open. Each act finishes by clicking OK or Cancel, and that button becomes the
  // result. Capturing locals by reference works because the answer is used up within this
  // function.
  win::headless::QueueModalAnswer([&](const win::detail::ModalRequest& request) -> INT_PTR {
    act(request.window, dialog);
    return 0;
  });
  const INT_PTR result = dialog.DoModal();
  return {result, dialog.GetLineSpacing()};
}

}  // namespace

TEST_F(TextCommandsTest, LineSpacingDialogShowsPresetsAndCustomFactors) {
  struct Case {
    float factor;
    int checked;
    const char* shown;
    bool editable;
  };
  // Covers a preset, a value between presets and one beyond each end: 1.75 shows as 1.8, 12 is cut
  // to 10.0, and 0.5 is raised to 1.0, which then counts as the single preset.
  for (const Case& c : {Case{1.5f, 1005, "1.5", false}, Case{1.75f, 1003, "1.8", true}, Case{12.0f, 1003, "10.0", true},
                        Case{0.5f, 1004, "1.0", false}}) {
    SCOPED_TRACE(c.factor);
    const auto [result, factor] = RunDialog(c.factor, [&](HWND dialog, RCustomLineSpacingDialog&) {
      // Exactly one of the four buttons may be checked; the number field and its up-down control
      // are enabled only with the custom one, 1003.
      for (int id : {1003, 1004, 1005, 1006}) EXPECT_EQ(Checked(dialog, id), id == c.checked) << id;
      EXPECT_EQ(WindowText(dialog, 1007), c.shown);
      EXPECT_EQ(IsWindowEnabled(GetDlgItem(dialog, 1002)) != FALSE, c.editable);
      EXPECT_EQ(IsWindowEnabled(GetDlgItem(dialog, 1007)) != FALSE, c.editable);
      win::headless::Click(GetDlgItem(dialog, IDOK), 5, 5);
    });
    EXPECT_EQ(result, IDOK);
    // OK returns the value shown and not the one passed in: 1.75 comes back as 1.8.
    EXPECT_FLOAT_EQ(factor, std::stof(c.shown));
  }

  // The up-down position of 1.75 (2.5 truncated), its ends, and the custom value kept
  // across a preset.
  const auto [result, factor] = RunDialog(1.75f, [](HWND dialog, RCustomLineSpacingDialog&) {
    // 1.75 * 2 - 1 is 2.5, cut to 2. LOWORD is needed because the high word of UDM_GETPOS reports
    // an error. One step up gives position 3, which is 2.0.
    EXPECT_EQ(LOWORD(SendDlgItemMessageA(dialog, 1002, UDM_GETPOS, 0, 0)), 2);
    // An arrow steps from the control's own position, whatever the one-decimal text.
    SendDlgItemMessageA(dialog, 1002, WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(WindowText(dialog, 1007), "2.0");
    SpinTo(dialog, 20);
    EXPECT_EQ(WindowText(dialog, 1007), "10.0");
    SpinTo(dialog, 1);
    EXPECT_EQ(WindowText(dialog, 1007), "1.0");
    // Sets a custom 3.5, switches to a preset, which shows 2.0 and locks the field, and goes back:
    // the 3.5 must reappear and be what OK returns.
    SpinTo(dialog, 6);
    Click(dialog, 1006);
    EXPECT_EQ(WindowText(dialog, 1007), "2.0");
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 1007)));
    Click(dialog, 1003);
    EXPECT_EQ(WindowText(dialog, 1007), "3.5");
    win::headless::Click(GetDlgItem(dialog, IDOK), 5, 5);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_FLOAT_EQ(factor, 3.5f);
}

// The preview draws the lines that fit whole, fewer for a larger factor; the picture
// is saved for a look.
TEST_F(TextCommandsTest, LineSpacingPreviewDrawsTheLinesThatFit) {
  int single = 0, triple = 0;
  const auto [result, factor] = RunDialog(1.0f, [&](HWND dialog, RCustomLineSpacingDialog& shown) {
    // Sending the timer message by hand draws the preview at once, so the line count can be read
    // without waiting for the timer.
    SendMessageA(dialog, WM_TIMER, RCustomLineSpacingDialog::kPreviewTimerId, 0);
    single = shown.GetPreviewLineCount();
    Click(dialog, 1003);
    // Position 5 is a factor of 3.0.
    SpinTo(dialog, 5);
    SendMessageA(dialog, WM_TIMER, RCustomLineSpacingDialog::kPreviewTimerId, 0);
    triple = shown.GetPreviewLineCount();
    const std::filesystem::path folder(TEXT_TEST_OUTPUT);
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(win::headless::SavePng(dialog, (folder / "line_spacing_dialog.png").c_str(), true));
    win::headless::Click(GetDlgItem(dialog, IDCANCEL), 5, 5);
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_GT(single, 3);
  // Rounds up: at triple spacing every third line position is used, starting with the first. If
  // seven lines fit at single spacing, positions 1, 4 and 7 remain, and (7 + 2) / 3 is 3.
  EXPECT_EQ(triple, (single + 2) / 3);
}

// The custom spacing command runs the dialog over the selection and applies its
// factor as one undo step; a cancelled dialog changes nothing.
TEST_F(TextCommandsTest, CustomSpacingCommandAppliesTheDialogsFactor) {
  RTextView* view = MakeText("Uno due\rTre");
  ASSERT_NE(view, nullptr);
  CaretAt(view, 0, 2);
  const int32_t steps = Undo().CountUndoableActions();
  // The command opens the dialog itself, so the answer is queued before the command is sent. Each
  // queued answer serves one dialog, hence a second one for the second run.
  win::headless::QueueModalAnswer([](const win::detail::ModalRequest& request) -> INT_PTR {
    win::headless::Click(GetDlgItem(request.window, IDCANCEL), 5, 5);
    return 0;
  });
  ASSERT_TRUE(Command(view, kCmdTextLineSpacingCustom));
  EXPECT_EQ(Undo().CountUndoableActions(), steps);
  win::headless::QueueModalAnswer([](const win::detail::ModalRequest& request) -> INT_PTR {
    // The dialog opens on the paragraph's current spacing, still single because the first run was
    // cancelled.
    EXPECT_TRUE(Checked(request.window, 1004));
    Click(request.window, 1003);
    SpinTo(request.window, 4);
    win::headless::Click(GetDlgItem(request.window, IDOK), 5, 5);
    return 0;
  });
  ASSERT_TRUE(Command(view, kCmdTextLineSpacingCustom));
  EXPECT_EQ(Undo().CountUndoableActions(), steps + 1);
  EXPECT_EQ(TopUndo(), 15023u);
  // Position 4 is 2.5, read back as 25 tenths. The caret was in the first paragraph, so the second
  // keeps single spacing.
  EXPECT_EQ(Spacing(view, 0), 25);
  EXPECT_EQ(Spacing(view, 1), 10);
}
