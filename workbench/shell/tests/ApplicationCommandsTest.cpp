// The application's commands beyond new projects: the banner commands' plug-in check
// and the batch conversion of templates into ready-mades; the document's merge list
// and its print preparation.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "ApplicationFixture.h"
#include "CommandIds.h"
#include "RAddressMergeData.h"
#include "RCalimorDocument.h"
#include "RCustomMergeData.h"
#include "RPanel.h"
#include "RProject.h"
#include "RProjectHosts.h"
#include "RProjectPrintSource.h"
#include "RProjectPrinting.h"
#include "RProjectParams.h"
#include "RProjectTypeList.h"
#include "RReadyMadeInfo.h"
#include "RChunkStorage.h"
#include "RZyl5ReadyMadeFileFormat.h"
#include "mfc/CCmdUI.h"
#include "mfc/CWnd.h"
#include "mfc/FrameIds.h"
#include "win/controls/control_messages.h"
#include "win/detail/headless.h"
#include "zyl_testing/recording_cmd_ui.h"

namespace shell_test {
namespace {

namespace fs = std::filesystem;

using zyl::testing::RecordingCmdUI;

class ApplicationCommandsTest : public ApplicationTest {
 protected:
  RCalimorDocument* NewProject(int32_t type) {
    const RProjectParams params(type, 0, 0, GetProjectTypeList().FindByType(type));
    return app->CreateProjectDocument(params, false);
  }
  int Enabled(UINT id) {
    RecordingCmdUI ui(id);
    app->m_pMainWnd->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui, nullptr);
    return ui.enabled;
  }
  // Answers the next dialog by clicking these controls in turn.
  static void Click(std::vector<int> controls) {
    win::headless::QueueModalAnswer([controls](const win::detail::ModalRequest& request) -> INT_PTR {
      for (int control : controls) win::headless::Click(::GetDlgItem(request.window, control), 5, 5);
      return 0;
    });
  }
};

// Catches banner commands offered without the special headline's plug-in, or refused
// with it.
TEST_F(ApplicationCommandsTest, BannerCommandsNeedTheSpecialHeadlinePlugin) {
  MakeProgramFolder();
  ASSERT_TRUE(Start("/Sign"));
  EXPECT_EQ(Enabled(kCmdNewWideBanner), 0);
  EXPECT_EQ(Enabled(kCmdNewTallBanner), 0);
  EXPECT_EQ(Enabled(kCmdNewTrifoldBrochure), -1);  // a new-project command without the check
  Stop();
  AddHeadlinePlugin();
  ASSERT_TRUE(Start("/Sign"));
  EXPECT_EQ(Enabled(kCmdNewWideBanner), 1);
  EXPECT_EQ(Enabled(kCmdNewTallBanner), 1);
}

// Catches a template left unconverted, a file or folder that is not a project breaking
// the run, converted templates left open, and a template the user had open closed.
TEST_F(ApplicationCommandsTest, BatchProcessTemplatesSavesEveryProjectAsAReadyMade) {
  MakeProgramFolder();
  ASSERT_TRUE(Start("/Sign"));
  const fs::path templates = fs::path(folder) / "templates";
  fs::create_directories(templates / "vecchi.zyl");
  std::ofstream(templates / "leggimi.txt") << "Modelli del negozio";
  for (int32_t type : {0, 21}) {
    RCalimorDocument* document = NewProject(type);
    ASSERT_NE(document, nullptr);
    const fs::path path = templates / ("modello" + std::to_string(type) + ".zyl");
    ASSERT_TRUE(document->OnSaveDocument(path.string().c_str()));
    if (type != 21) document->OnCloseDocument();
  }
  ASSERT_EQ(app->GetProjectDocuments().size(), 2u);
  Command(kCmdBatchProcessTemplates);
  const fs::path readyMades = fs::path(folder) / "templates.rdy";
  for (const char* name : {"modello0.rdy", "modello21.rdy"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(HasReadyMadeChunk(RMBCString((readyMades / name).string().c_str())));
  }
  EXPECT_FALSE(fs::exists(readyMades / "leggimi.rdy"));
  EXPECT_FALSE(fs::exists(readyMades / "vecchi.rdy"));
  EXPECT_EQ(app->GetProjectDocuments().size(), 2u);
}

// Catches a list made without asking, a cancelled choice or list editor that leaves a
// list or a kind, and a list of the wrong kind.
TEST_F(ApplicationCommandsTest, TheMergeListIsMadeOfTheKindTheUserChooses) {
  MakeProgramFolder();
  ASSERT_TRUE(Start("/Sign"));
  RCalimorDocument* document = NewProject(43);
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(document->GetMergeData(false), nullptr);
  Click({IDCANCEL});
  EXPECT_EQ(document->GetMergeData(true), nullptr);
  EXPECT_EQ(document->GetMergeListKind(), 0);
  Click({1004, IDOK});
  Click({IDCANCEL});  // the list editor of the new list: no list after all
  EXPECT_EQ(document->GetMergeData(true), nullptr);
  EXPECT_EQ(document->GetMergeListKind(), 0);
  Click({1004, IDOK});
  Click({IDOK});  // the list editor: the list starts empty
  RMergeData* list = document->GetMergeData(true);
  EXPECT_NE(dynamic_cast<RCustomMergeData*>(list), nullptr);
  EXPECT_EQ(document->GetMergeListKind(), 2);
  EXPECT_EQ(document->GetMergeData(true), list);  // no second question
  const RProjectPrintSource printing(*document->GetProject());
  EXPECT_EQ(printing.GetMergeData(), list);
  EXPECT_EQ(printing.GetMergeListKind(), 2);

  // The kind goes with the file, and comes back as an empty list of that kind.
  const std::string path = folder + "/etichette.zyl";
  ASSERT_TRUE(document->OnSaveDocument(path.c_str()));
  document->OnCloseDocument();
  auto* opened = dynamic_cast<RCalimorDocument*>(app->OpenFile(RMBCString(path.c_str())));
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(opened->GetMergeListKind(), 2);
  EXPECT_NE(dynamic_cast<RCustomMergeData*>(opened->GetMergeData(false)), nullptr);
}

// Catches a saved project that reopens without its address list, or with entries
// chosen that were not: the list file and the choice come back.
TEST_F(ApplicationCommandsTest, ASavedProjectReopensItsAddressList) {
  MakeProgramFolder();
  ASSERT_TRUE(Start("/Sign"));
  RCalimorDocument* document = NewProject(43);
  ASSERT_NE(document, nullptr);
  document->CreateMergeList(RMergeData::kAddressList);
  RMergeData& list = *document->GetMergeData(false);
  for (const char* name : {"Anna", "Bruno", "Carla"})
    list.InsertMergeEntry(new RAddressMergeEntry(name, "Rossi", "Via Po 1", "Torino", "TO", "10100", "", "", ""));
  const std::string listPath = folder + "/indirizzi.lst";
  list.SaveFile(RMBCString(listPath.c_str()));
  list.GetEntry(1)->SetSelected(false);
  const std::string path = folder + "/indirizzi.zyl";
  ASSERT_TRUE(document->OnSaveDocument(path.c_str()));
  document->OnCloseDocument();

  auto* opened = dynamic_cast<RCalimorDocument*>(app->OpenFile(RMBCString(path.c_str())));
  ASSERT_NE(opened, nullptr);
  RMergeData* reopened = opened->GetMergeData(false);
  ASSERT_NE(dynamic_cast<RAddressMergeData*>(reopened), nullptr);
  ASSERT_EQ(reopened->GetMergeListCount(), 3);
  EXPECT_EQ(reopened->GetFileName(), RMBCString(listPath.c_str()));
  EXPECT_EQ(reopened->GetEntry(2)->GetField(1), RMBCString("Carla"));
  EXPECT_TRUE(reopened->GetEntry(0)->IsSelected());
  EXPECT_FALSE(reopened->GetEntry(1)->IsSelected());
  EXPECT_EQ(reopened->CountSelected(), 2);
}

// Catches a save as ready-made that nobody is asked about, a name or theme of the
// dialog that does not reach the file, or a Cancel that saves.
TEST_F(ApplicationCommandsTest, SaveAsReadyMadeAsksForTheNameAndTheme) {
  MakeProgramFolder();
  ASSERT_TRUE(Start("/Sign"));
  RCalimorDocument* document = NewProject(0);
  ASSERT_NE(document, nullptr);
  RZyl5ReadyMadeFileFormat format(document);
  const std::string path = folder + "/torta.rdy";
  Click({IDCANCEL});
  EXPECT_FALSE(format.Save(RMBCString(path.c_str())));
  EXPECT_FALSE(fs::exists(path));
  int themes = 0;
  win::headless::QueueModalAnswer([&themes](const win::detail::ModalRequest& request) -> INT_PTR {
    themes = static_cast<int>(::SendDlgItemMessageA(request.window, 1001, CB_GETCOUNT, 0, 0));
    ::SetDlgItemTextA(request.window, 1002, "Torta");
    ::SendDlgItemMessageA(request.window, 1001, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                          reinterpret_cast<LPARAM>("Birthday"));
    win::headless::Click(::GetDlgItem(request.window, IDOK), 5, 5);
    return 0;
  });
  ASSERT_TRUE(format.Save(RMBCString(path.c_str())));
  EXPECT_EQ(themes, 42);
  RChunkStorage storage(RMBCString(path.c_str()), RChunkStorage::kOpenRead);
  RReadyMadeInfo stored;
  stored.Read(storage);
  EXPECT_EQ(stored.fName, "Torta");
  EXPECT_EQ(stored.fCategory, 7);
}

// Catches the ready-made format offered to users, or kept from authors.
TEST_F(ApplicationCommandsTest, OnlyAuthorsMaySaveAsAReadyMade) {
  MakeProgramFolder();
  ASSERT_TRUE(Start("/Sign"));
  for (bool authoring : {false, true}) {
    SCOPED_TRACE(authoring);
    app->GetGlobals().m_fAuthoring = authoring;
    RCalimorDocument* document = NewProject(0);
    ASSERT_NE(document, nullptr);
    RFileFormatCollection& formats = document->GetSaveFileFormats();
    ASSERT_EQ(formats.GetCount(), authoring ? 2 : 1);
    EXPECT_EQ(dynamic_cast<RZyl5ReadyMadeFileFormat*>(formats.GetAt(0)), nullptr);
    if (authoring) {
      EXPECT_NE(dynamic_cast<RZyl5ReadyMadeFileFormat*>(formats.GetAt(1)), nullptr);
    }
  }
  app->GetGlobals().m_fAuthoring = false;
}

// Counts the projects the shell was told are active.
class ActivationRecorder : public RProjectShell {
 public:
  ActivationRecorder() : m_pPrevious(RProjectShell::GetShell()) { RProjectShell::SetShell(this); }
  ~ActivationRecorder() override { RProjectShell::SetShell(m_pPrevious); }
  void ShowPageButton(int32_t, bool) override {}
  void CheckPageButton(int32_t, bool) override {}
  RMenu* GetPageMenu() override { return nullptr; }
  void ShowLabelNavigator(RProject*, bool) override {}
  bool ShowLabelInNavigator(int32_t) override { return false; }
  void OnProjectActivated(bool activated) override { active += activated ? 1 : -1; }
  int active = 0;

 private:
  RProjectShell* m_pPrevious;
};

// Catches a project left active (its menu items and page buttons shown) when another
// document's window takes over, activated twice, or still active once closed.
TEST_F(ApplicationCommandsTest, OnlyTheProjectOfTheActiveWindowIsActive) {
  MakeProgramFolder();
  ActivationRecorder shell;
  ASSERT_TRUE(Start("/Sign"));
  EXPECT_EQ(shell.active, 1);
  std::vector<RCalimorDocument*> documents;
  for (int32_t type : {21, 7, 43}) {
    SCOPED_TRACE(type);
    documents.push_back(NewProject(type));
    ASSERT_NE(documents.back(), nullptr);
    EXPECT_EQ(shell.active, 1);
    EXPECT_TRUE(documents.back()->IsActive());
  }
  EXPECT_FALSE(documents.front()->IsActive());
  for (RCalimorDocument* document : documents) document->OnCloseDocument();
  EXPECT_EQ(shell.active, 1);
  app->CloseAllDocuments(TRUE);
  EXPECT_EQ(shell.active, 0);
}

// Counts the print dialogs asked for; the user always chooses to print.
class CountingPrinting : public RProjectPrinting {
 public:
  CountingPrinting() : m_pPrevious(RProjectPrinting::Get()) { RProjectPrinting::Set(this); }
  ~CountingPrinting() override { RProjectPrinting::Set(m_pPrevious); }
  bool ShowPrintDialog(RProject&) override {
    ++dialogs;
    return true;
  }
  bool Print(RProject&, RCancelPrintingSignal*) override { return true; }
  void PrintToSurface(RProject&, RDrawingSurface*, const R2dTransform&, RPrinter*, const RIntRect&,
                      RPrinterStatus*) override {}
  int dialogs = 0;

 private:
  RProjectPrinting* m_pPrevious;
};

// Catches a print at once that shows a dialog, a label sheet printed at once without
// its dialog (it chooses its labels there), or a print with its dialog that shows none.
TEST_F(ApplicationCommandsTest, PrintingAtOnceSkipsTheDialog) {
  MakeProgramFolder();
  ASSERT_TRUE(Start("/Sign"));
  struct Case {
    int32_t type;
    bool printAtOnce;
    int dialogs;
  };
  const Case cases[] = {{0, true, 0}, {21, true, 0}, {43, true, 1}, {0, false, 1}, {43, false, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    RCalimorDocument* document = NewProject(c.type);
    ASSERT_NE(document, nullptr);
    CountingPrinting printing;
    EXPECT_TRUE(document->PreparePrinting(c.printAtOnce));
    EXPECT_EQ(printing.dialogs, c.dialogs);
  }
}

// Catches a label sheet printed from the command line with nothing chosen that prints
// nothing, one that overrides a saved choice, and one with no free label that prints
// nothing without saying so.
TEST_F(ApplicationCommandsTest, PrintingLabelsFromTheCommandLineUsesTheSavedChoiceOrEveryFreeLabel) {
  MakeProgramFolder();
  ASSERT_TRUE(Start("/Sign"));
  RCalimorDocument* document = NewProject(43);
  ASSERT_NE(document, nullptr);
  RProject& project = *document->GetProject();
  auto states = [&] {
    std::vector<int32_t> all;
    for (int32_t i = 0; i < project.GetPanelCount(); ++i) all.push_back(project.GetPanel(i)->GetItemInfoArray().GetAt(0)->fState);
    return all;
  };
  auto setAll = [&](int32_t state) {
    for (int32_t i = 0; i < project.GetPanelCount(); ++i) project.GetPanel(i)->GetItemInfoArray().GetAt(0)->fState = state;
  };
  const auto printFromTheCommandLine = [&] {
    CountingPrinting printing;
    document->OnCmdMsg(ID_FILE_PRINT_DIRECT, CN_COMMAND, nullptr, nullptr);
    EXPECT_EQ(printing.dialogs, 0);
  };
  setAll(RIInfo::kNotChosen);
  project.GetPanel(3)->GetItemInfoArray().GetAt(0)->fState = RIInfo::kUsed;
  printFromTheCommandLine();
  std::vector<int32_t> expected(static_cast<size_t>(project.GetPanelCount()), RIInfo::kChosen);
  expected[3] = RIInfo::kUsed;
  EXPECT_EQ(states(), expected);

  setAll(RIInfo::kNotChosen);
  project.GetPanel(5)->GetItemInfoArray().GetAt(0)->fState = RIInfo::kChosen;
  printFromTheCommandLine();
  const std::vector<int32_t> kept = states();
  EXPECT_EQ(std::count(kept.begin(), kept.end(), RIInfo::kChosen), 1);

  setAll(RIInfo::kUsed);
  Alerts().clear();
  printFromTheCommandLine();
  EXPECT_EQ(Alerts(), std::vector<std::string>{ResourceString(6533)});
}

}  // namespace
}  // namespace shell_test
