// The main view's commands: its tables, inserting components, the edit commands that
// reach the current panel through it, its command states, and the document's HTML
// export.
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "ApplicationFixture.h"
#include "CommandIds.h"
#include "ComponentTypes.h"
#include "RCalimorDocument.h"
#include "RCalimorView.h"
#include "RComponentDocument.h"
#include "RComponentManager.h"
#include "RComponentView.h"
#include "RPanelView.h"
#include "RProject.h"
#include "RProjectParams.h"
#include "RProjectTypeList.h"
#include "RScrollBar.h"
#include "mfc/CFrameWnd.h"
#include "win/commctrl/file_dialog.h"
#include "win/constants.h"
#include "win/detail/headless.h"
#include "win/window.h"
#include "zyl_testing/recording_cmd_ui.h"

namespace shell_test {
namespace {

namespace fs = std::filesystem;

TEST(ViewCommandTables, CommandsInsertTheirRowsType) {
  const std::pair<YCommandID, const char*> cases[] = {
      {kCmdInsertTextBlock, "Text"},
      {kCmdInsertReturnAddress, "Return Address"},
      {8353, "SquareGraphic"},  // 8353 has no row
      {8963, "MiniBorder"},
      {kCmdInsertPhotoGraphic, "Zyl Photo"},
      {kCmdInsertLine, "HorizontalLine"},
      {kCmdHeadlineDialog, "Headline"},
      {kCmdImportImage, "Image"},
      {1, "SquareGraphic"},
  };
  for (const auto& [command, type] : cases) {
    EXPECT_EQ(RCalimorView::FindComponentTypeForCommand(command).GetStdString(), type) << command;
  }
}

TEST(ViewCommandTables, TypesGiveTheirUndoAndMenuTexts) {
  struct Case {
    const char* type;
    YStringID newUndo, editUndo, menuText;
  };
  const Case cases[] = {
      {"Text", 5704, 10258, 19520},       {"Group", 10208, 10258, 0},         {"Daily Calendar", 10208, 10258, 0},
      {"Photo Frame", 5732, 5834, 19532}, {"VerticalLine", 5714, 5814, 19514}, {"Backdrop", 5716, 5816, 19512},
      {"Return Address", 10208, 10258, 0},  // no row: the defaults
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(RCalimorView::GetNewUndoStringId(c.type), c.newUndo);
    EXPECT_EQ(RCalimorView::GetEditUndoStringId(c.type), c.editUndo);
    EXPECT_EQ(RCalimorView::GetEditMenuTextId(c.type), c.menuText);
  }
}

// Catches a run of the debug table typed wrongly: every command once, and exactly the
// project types that have no command left out.
TEST(ViewCommandTables, DebugCommandsCoverTheProjectTypesOnce) {
  std::set<int32_t> types;
  for (YCommandID command = kCmdDebugProjectTypeFirst; command <= kCmdDebugProjectTypeLast; ++command) {
    EXPECT_TRUE(types.insert(RCalimorView::FindDebugProjectType(command)).second) << command;
  }
  std::set<int32_t> missing;
  for (int32_t type = 0; type <= 162; ++type) {
    if (types.count(type) == 0) missing.insert(type);
  }
  const std::set<int32_t> expected = {75, 81, 93, 96, 102, 103, 104, 105, 136, 137, 138, 139,
                                      140, 141, 142, 143, 155, 161};
  EXPECT_EQ(missing, expected);
  EXPECT_EQ(RCalimorView::FindDebugProjectType(kCmdDebugProjectTypeFirst), 2);
  EXPECT_EQ(RCalimorView::FindDebugProjectType(40283), 0);
  const int32_t papers[] = {0, 2, 3, 1, 4, 5};
  for (YCommandID command = kCmdDebugPaperTypeFirst; command <= kCmdDebugPaperTypeLast; ++command) {
    EXPECT_EQ(RCalimorView::FindDebugPaperSize(command), papers[command - kCmdDebugPaperTypeFirst]);
  }
  EXPECT_EQ(RCalimorView::FindDebugPaperSize(kCmdDebugProjectTypeFirst), -1);
}

using zyl::testing::RecordingCmdUI;

class ViewCommandsTest : public ApplicationTest {
 protected:
  // The program with the text and group plug-ins, on a new project of the slash name.
  void StartWithPlugins(const char* commandLine) {
    MakeProgramFolder();
    AddPlugins({"Quorline.so", "Clustra.so"});
    ASSERT_TRUE(Start(commandLine));
    Alerts().clear();  // the text plug-in's word on a missing font
    ASSERT_NE(View(), nullptr);
    ASSERT_NE(Panel(), nullptr);
  }
  RCalimorDocument* Document() { return View()->GetCalimorDocument(); }
  RPanelView* Panel() { return View()->GetActivePanelView(); }
  // The types of the panel's components, bottom first.
  std::vector<std::string> Types() {
    std::vector<std::string> types;
    for (RComponentView* view : Panel()->GetZOrderState()) {
      types.push_back(view->GetComponentDocument()->GetComponentType().GetStdString());
    }
    return types;
  }
  // The command's state as the frame's idle update finds it.
  RecordingCmdUI Update(UINT id) {
    RecordingCmdUI ui(id);
    app->m_pMainWnd->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui, nullptr);
    return ui;
  }
  void SelectAll() { Command(kCmdEditSelectAll); }
};

using Strings = std::vector<std::string>;

// Catches an undo or menu text of the tables that the resource library lacks (10258,
// the default edit text, has none on purpose).
TEST_F(ViewCommandsTest, EveryTextOfTheTablesIsInTheResourceLibrary) {
  for (const char* type : kComponentTypeNames) {
    SCOPED_TRACE(type);
    const YStringID newUndo = RCalimorView::GetNewUndoStringId(type);
    EXPECT_FALSE(ResourceString(newUndo).empty());
    EXPECT_FALSE(ResourceString(newUndo + 1).empty());
    const YStringID editUndo = RCalimorView::GetEditUndoStringId(type);
    if (editUndo != 10258) {
      EXPECT_FALSE(ResourceString(editUndo).empty());
      EXPECT_FALSE(ResourceString(editUndo + 1).empty());
    }
    if (const YStringID menuText = RCalimorView::GetEditMenuTextId(type)) {
      EXPECT_FALSE(ResourceString(menuText).empty());
    }
  }
  EXPECT_EQ(ResourceString(19509), "Mo&difica Oggetto...");
}

// Catches a component that lands elsewhere than the insertion point, is not selected,
// or whose step cannot be undone and redone under its own text.
TEST_F(ViewCommandsTest, InsertedTextIsOneUndoableStepAtTheInsertionPoint) {
  StartWithPlugins("/Sign");
  RPanelView* panel = Panel();
  const RRealSize size = Document()->GetDefaultObjectSize("Text");
  const RRealPoint expectedCentre = panel->GetInsertionPoint(size);
  panel->ResetInsertionPoint();
  Command(kCmdInsertTextBlock);
  ASSERT_EQ(Types(), Strings{"Text"});
  RComponentView* text = panel->GetSelection().GetSelectedView();
  ASSERT_NE(text, nullptr);
  const RRealRect bounds = text->GetBoundingRect().GetBoundingRect();
  EXPECT_NEAR(bounds.GetCenterPoint().x, expectedCentre.x, 0.5f);
  EXPECT_NEAR(bounds.GetCenterPoint().y, expectedCentre.y, 0.5f);
  EXPECT_NEAR(bounds.Width(), size.width, 0.5f);
  EXPECT_EQ(Update(kCmdEditUndo).text, ResourceString(5704));
  EXPECT_TRUE(Document()->IsModified());

  Command(kCmdEditUndo);
  EXPECT_TRUE(Types().empty());
  EXPECT_EQ(Document()->GetNumComponents(), 0);
  Command(kCmdEditRedo);
  EXPECT_EQ(Types(), Strings{"Text"});
  EXPECT_EQ(Document()->GetNumComponents(), 1);
}

// Catches a chosen or pasted component placed away from the insertion point, left
// without its document and panel, or sent as the other kind of step.
TEST_F(ViewCommandsTest, PlacedComponentsGoToTheInsertionPoint) {
  StartWithPlugins("/Sign");
  struct Case {
    bool asNew;
    YStringID undoText;
  };
  for (const Case& c : {Case{true, 5704}, Case{false, 5910}}) {
    SCOPED_TRACE(c.asNew);
    RPanelView* panel = Panel();
    RComponentDocument* component = app->GetComponentManager().CreateNewComponent(
        "Text", nullptr, nullptr, MakeDefaultComponentAttributes("Text"), RRealVectorRect(RRealRect(0, 0, 1440, 720)),
        false);
    ASSERT_NE(component, nullptr);
    panel->ResetInsertionPoint();
    Document()->InsertComponentAtInsertionPoint(component, c.asNew);
    panel->ResetInsertionPoint();
    ASSERT_EQ(Types(), Strings{"Text"});
    RComponentView* view = panel->GetZOrderState()[0];
    EXPECT_EQ(component->GetParentDocument(), Document());
    EXPECT_EQ(view->GetParentView(), panel);
    const RRealPoint expected = panel->GetInsertionPoint(view->GetBoundingRect().GetBoundingRect().GetSize());
    const RRealPoint centre = view->GetBoundingRect().GetBoundingRect().GetCenterPoint();
    EXPECT_NEAR(centre.x, expected.x, 0.5f);
    EXPECT_NEAR(centre.y, expected.y, 0.5f);
    EXPECT_EQ(Update(kCmdEditUndo).text, ResourceString(c.undoText));
    Command(kCmdEditUndo);
    EXPECT_TRUE(Types().empty());
  }
}

// Catches a project kind that lets in a calendar or a special headline, and a document
// that refuses what its project takes.
TEST_F(ViewCommandsTest, CalendarsAndSpecialHeadlinesAreNeverInserted) {
  StartWithPlugins("/Sign");
  for (int32_t type : {0, 21, 43}) {
    SCOPED_TRACE(type);
    const RProjectParams params(type, 0, 0, GetProjectTypeList().FindByType(type));
    RCalimorDocument* document = app->CreateProjectDocument(params, false);
    ASSERT_NE(document, nullptr);
    for (const char* refused : {"Daily Calendar", "Yearly Calendar", "SpecialHeadline", "VerticalSpecialHeadline"}) {
      EXPECT_FALSE(document->CanInsertComponent(refused)) << refused;
    }
    EXPECT_EQ(document->CanInsertComponent("Text"), document->GetProject()->CanInsertComponent("Text"));
  }
}

// Catches a fit that leaves the window scrolled.
TEST_F(ViewCommandsTest, FitPageToWindowScrollsBackToTheStart) {
  StartWithPlugins("/Sign");
  RCalimorView* view = View();
  view->SetZoomLevel(4.0f, true);
  for (RScrollBar* bar : {view->GetHorizontalScrollBar(), view->GetVerticalScrollBar()}) {
    ASSERT_NE(bar, nullptr);
    int32_t minimum = 0, maximum = 0, position = 0;
    bar->GetValues(minimum, maximum, position);
    ASSERT_LT(minimum, maximum);
    bar->SetPosition(maximum);
  }
  Command(kCmdViewFitPageToWindow);
  EXPECT_LT(view->GetZoomLevel(), 4.0f);
  for (RScrollBar* bar : {view->GetHorizontalScrollBar(), view->GetVerticalScrollBar()}) {
    int32_t minimum = 0, maximum = 0, position = -1;
    bar->GetValues(minimum, maximum, position);
    EXPECT_EQ(position, 0);
  }
}

// Catches a command that skips the updater's verdict, and a type without a plug-in
// that still inserts something.
TEST_F(ViewCommandsTest, CommandsWithoutTheirPluginInsertNothing) {
  StartWithPlugins("/Sign");
  const UINT commands[] = {8353,           kCmdDebugPlaceholderFirst, 8963, kCmdInsertArt, kCmdImportImage,
                           kCmdInsertLine, kCmdInsertHeadline};
  for (UINT command : commands) {
    SCOPED_TRACE(command);
    EXPECT_EQ(Update(command).enabled, 0);
    Command(command);
  }
  EXPECT_TRUE(Types().empty());
  EXPECT_EQ(Document()->GetUndoManager().CountUndoableActions(), 0);
}

// Catches states that do not follow the document, the plug-ins and the selection.
TEST_F(ViewCommandsTest, CommandStatesFollowTheDocumentAndTheSelection) {
  StartWithPlugins("/Sign");
  struct Case {
    UINT command;
    int enabled;
  };
  const Case empty[] = {
      {kCmdInsertTextBlock, 1}, {8353, 0},          {kCmdInsertArt, 0}, {kCmdPictureSource3, 1},
      {kCmdInsertPhotoFrame, 1}, {40200, 1},        {40135, 1},        {kCmdFileExportHtml, 1},
      {kCmdEditObject, 0},      {kCmdEditCopy, 0},  {kCmdGroup, 0},    {kCmdEditSelectAll, 0},
  };
  for (const Case& c : empty) EXPECT_EQ(Update(c.command).enabled, c.enabled) << c.command;
  EXPECT_EQ(Update(kCmdEditObject).text, ResourceString(19509));

  Command(kCmdInsertTextBlock);
  const RecordingCmdUI editText = Update(kCmdEditObject);
  EXPECT_EQ(editText.enabled, 1);
  EXPECT_EQ(editText.text, ResourceString(19520));
  EXPECT_EQ(Update(kCmdEditCopy).enabled, 1);
  EXPECT_EQ(Update(kCmdGroup).enabled, 0);  // one component

  Command(kCmdInsertTextBlock);
  SelectAll();
  ASSERT_EQ(Panel()->GetSelection().Count(), 2);
  EXPECT_EQ(Update(kCmdEditObject).enabled, 0);
  EXPECT_EQ(Update(kCmdGroup).enabled, 1);
  Command(kCmdGroup);
  ASSERT_EQ(Types(), Strings{"Group"});
  const RecordingCmdUI editGroup = Update(kCmdEditObject);
  EXPECT_EQ(editGroup.enabled, 0);
  EXPECT_EQ(editGroup.text, ResourceString(19509));

  EXPECT_EQ(Update(kCmdDebugUseOldUI).checked, 0);
  Command(kCmdDebugUseOldUI);
  EXPECT_TRUE(View()->IsUsingOldUI());
  EXPECT_EQ(Update(kCmdDebugUseOldUI).checked, 1);
}

// Catches a label project that offers the export.
TEST_F(ViewCommandsTest, LabelProjectsDoNotExportAsHTML) {
  StartWithPlugins("/Sign");
  const RProjectParams params(43, 0, 0, GetProjectTypeList().FindByType(43));
  RCalimorDocument* labels = app->CreateProjectDocument(params, false);
  ASSERT_NE(labels, nullptr);
  ASSERT_EQ(labels->GetProject()->GetCategory(), 6);
  EXPECT_EQ(Update(kCmdFileExportHtml).enabled, 0);
}

// Catches copy, paste, duplicate and clear that miss the panel, pastes that do not
// read the clipboard's components, and steps that undo more or less than they did.
TEST_F(ViewCommandsTest, EditCommandsReachTheCurrentPanel) {
  StartWithPlugins("/Sign");
  Command(kCmdInsertTextBlock);
  Command(kCmdEditCopy);
  EXPECT_EQ(Update(kCmdEditPaste).enabled, 1);
  Command(kCmdEditPaste);
  EXPECT_EQ(Types(), (Strings{"Text", "Text"}));
  EXPECT_EQ(Update(kCmdEditUndo).text, ResourceString(5910));
  Command(kCmdEditDuplicate);
  EXPECT_EQ(Types().size(), 3u);
  Command(kCmdEditUndo);
  Command(kCmdEditUndo);
  EXPECT_EQ(Types(), Strings{"Text"});

  SelectAll();
  Command(kCmdEditCut);
  EXPECT_TRUE(Types().empty());
  Command(kCmdEditPaste);
  EXPECT_EQ(Types(), Strings{"Text"});
  SelectAll();
  Command(kCmdEditClear);
  EXPECT_TRUE(Types().empty());
  Command(kCmdEditUndo);
  EXPECT_EQ(Types(), Strings{"Text"});
}

// Catches a backdrop colour chosen in the framework's plain palette instead of the
// program's own dialog (its pane, its help button hidden), or a choice that misses
// the panel.
TEST_F(ViewCommandsTest, TheBackdropColourIsChosenInTheProgramsDialog) {
  StartWithPlugins("/Sign");
  bool own = false;
  win::headless::QueueModalAnswer([&](const win::detail::ModalRequest& request) -> INT_PTR {
    HWND help = ::GetDlgItem(request.window, kCmdHelp);
    for (HWND pane = ::GetWindow(request.window, GW_CHILD); pane != nullptr; pane = ::GetWindow(pane, GW_HWNDNEXT)) {
      if (::GetDlgItem(pane, 2002) == nullptr) continue;
      own = help != nullptr && !::IsWindowVisible(help);
      ::SendMessageA(pane, WM_COMMAND, MAKEWPARAM(2002, BN_CLICKED), 0);
      ::PostMessageA(request.window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
      return 0;
    }
    return IDCANCEL;
  });
  Command(kCmdBackdropColor);
  EXPECT_TRUE(own);
  EXPECT_EQ(Panel()->GetBackgroundColor(), RColor(RSolidColor(255, 0, 0)));
}

// Catches grouping that loses a member, ungrouping that leaves the group, and either
// step not undone whole.
TEST_F(ViewCommandsTest, GroupAndUngroupAreUndoable) {
  StartWithPlugins("/Sign");
  Command(kCmdInsertTextBlock);
  Command(kCmdInsertTextBlock);
  SelectAll();
  Command(kCmdGroup);
  ASSERT_EQ(Types(), Strings{"Group"});
  EXPECT_EQ(Panel()->GetZOrderState()[0]->GetNumComponents(), 2);
  Command(kCmdEditUndo);
  EXPECT_EQ(Types(), (Strings{"Text", "Text"}));
  Command(kCmdEditRedo);
  ASSERT_EQ(Types(), Strings{"Group"});

  Panel()->GetSelection().Select(Panel()->GetZOrderState()[0]);
  Command(kCmdGroup);  // one group selected: ungroups
  EXPECT_EQ(Types(), (Strings{"Text", "Text"}));
  Command(kCmdEditUndo);
  EXPECT_EQ(Types(), Strings{"Group"});
}

// Catches editing that opens nothing for a text and does not edit it in place.
TEST_F(ViewCommandsTest, ATextIsEditedInPlace) {
  StartWithPlugins("/Sign");
  Command(kCmdInsertTextBlock);
  RComponentView* text = Panel()->GetSelection().GetSelectedView();
  ASSERT_NE(text, nullptr);
  Command(kCmdEditObject);
  EXPECT_EQ(Panel()->GetActiveComponent(), text);
  EXPECT_EQ(Document()->GetUndoManager().CountUndoableActions(), 1);
}

// Catches a type edited by the wrong handler, an undo text not handed back, the old UI
// that still opens a chooser, and a headline that does not open the headline dialog
// unless the old headline dialog is chosen. A text stands in for each type: a border
// opens the border browser, a graphic or a picture the art browser, the headline
// dialog finds no headline in it, and all are cancelled here.
TEST_F(ViewCommandsTest, EditingGoesToTheHandlerOfTheType) {
  StartWithPlugins("/Sign");
  struct Case {
    const char* type;
    bool oldUI;
    bool oldHeadlineDialog;
    uint32_t undoStringId;
    bool inPlace;
    bool dialog;
  };
  const Case cases[] = {
      {"SquareGraphic", false, false, 13000, false, true},  {"Image", false, false, 5808, false, true},
      {"Border", false, false, 5810, false, true},           {"Headline", false, false, 14000, false, true},
      {"Headline", false, true, 14000, true, false},         {"Headline", true, false, 0, true, false},
      {"Backdrop", false, false, 0, true, false},            {"SquareGraphic", true, false, 0, true, false},
  };
  int dialogs = 0;
  win::headless::SetModalHandler([&dialogs](const win::detail::ModalRequest& request) -> INT_PTR {
    if (request.kind == win::detail::ModalKind::Dialog) ++dialogs;
    return IDCANCEL;
  });
  Command(kCmdInsertTextBlock);
  RComponentView* view = Panel()->GetSelection().GetSelectedView();
  ASSERT_NE(view, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + (c.oldUI ? " old UI" : "") + (c.oldHeadlineDialog ? " old dialog" : ""));
    Panel()->DeactivateComponentView();
    view->GetComponentDocument()->SetComponentType(c.type);
    if (View()->IsUsingOldUI() != c.oldUI) Command(kCmdDebugUseOldUI);
    if (RCalimorView::IsOldHeadlineDialogChosen() != c.oldHeadlineDialog) Command(kCmdDebugUseOldHeadlineDialog);
    ASSERT_EQ(RCalimorView::IsOldHeadlineDialogChosen(), c.oldHeadlineDialog);
    const int dialogsBefore = dialogs;
    uint32_t undoStringId = 0;
    EXPECT_EQ(View()->EditComponent(view, kDoubleClick, RRealPoint(0, 0), undoStringId, 0), nullptr);
    EXPECT_EQ(undoStringId, c.undoStringId);
    EXPECT_EQ(Panel()->GetActiveComponent() == view, c.inPlace);
    EXPECT_EQ(dialogs - dialogsBefore, c.dialog ? 1 : 0);
  }
  win::headless::SetModalHandler(nullptr);
  Panel()->DeactivateComponentView();
  view->GetComponentDocument()->SetComponentType("Text");
}

// Catches debug commands that change another project setting or none.
TEST_F(ViewCommandsTest, DebugCommandsChangeThePaperAndTheProjectType) {
  StartWithPlugins("/Sign");
  Command(40133);
  EXPECT_EQ(Document()->GetProject()->GetPaperSize(), 2);
  Command(40151);
  EXPECT_EQ(Document()->GetProject()->GetProjectType(), 13);
}

// Catches an export that starts from a path cut inside the folder, writes a page whose
// pictures are not beside it, or renames the document.
TEST_F(ViewCommandsTest, ExportAsHTMLWritesAPageWithItsPictures) {
  StartWithPlugins("/Sign");
  Command(kCmdInsertTextBlock);
  const fs::path projects = fs::path(folder) / "my.projects";
  fs::create_directory(projects);
  const std::string saved = (projects / "card.v1.zyl").string();
  ASSERT_TRUE(Document()->OnSaveDocument(saved.c_str()));
  Document()->SetPathName(saved.c_str());

  std::string seen;
  win::headless::SetModalHandler([&](const win::detail::ModalRequest& request) -> INT_PTR {
    if (request.kind != win::detail::ModalKind::Dialog) return IDOK;
    char name[1024] = {};
    ::GetDlgItemTextA(request.window, edt1, name, sizeof name);
    seen = name;
    ::SetDlgItemTextA(request.window, edt1, (projects / "export.htm").string().c_str());
    ::PostMessageA(request.window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    return 0;
  });
  Command(kCmdFileExportHtml);
  win::headless::SetModalHandler(nullptr);
  EXPECT_EQ(seen, "card");  // cut at the name's first dot, not the folder's
  EXPECT_TRUE(Alerts().empty()) << (Alerts().empty() ? "" : Alerts()[0]);
  EXPECT_EQ(std::string(Document()->GetPathName()), saved);

  std::ifstream page(projects / "export.htm");
  ASSERT_TRUE(page.good());
  std::stringstream html;
  html << page.rdbuf();
  const std::string text = html.str();
  EXPECT_NE(text.find(std::string(Document()->GetTitle())), std::string::npos);
  const std::regex source("src=\"([^\"]+)\"", std::regex::icase);
  int pictures = 0;
  for (std::sregex_iterator it(text.begin(), text.end(), source), end; it != end; ++it) {
    const fs::path picture = projects / (*it)[1].str();
    EXPECT_TRUE(fs::exists(picture)) << picture;
    EXPECT_GT(fs::file_size(picture), 0u);
    ++pictures;
  }
  EXPECT_EQ(pictures, Document()->GetProject()->GetPanelCount());
}

// Catches a cancelled export that writes or reports anything.
TEST_F(ViewCommandsTest, ACancelledExportWritesNothing) {
  StartWithPlugins("/Sign");
  win::headless::SetModalHandler([](const win::detail::ModalRequest&) -> INT_PTR { return IDCANCEL; });
  EXPECT_FALSE(Document()->OnExportAsHTML());
  win::headless::SetModalHandler(nullptr);
  EXPECT_TRUE(Alerts().empty()) << (Alerts().empty() ? "" : Alerts()[0]);
  for (const auto& entry : fs::directory_iterator(folder)) EXPECT_NE(entry.path().extension(), ".htm");
}

}  // namespace
}  // namespace shell_test
