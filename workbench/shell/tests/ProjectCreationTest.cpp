// New projects through the application's dialogs: File > New through the project
// picker or the old select-project dialog, and a label file made with "Create Sticker
// File..." that both offer back.
#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ApplicationFixture.h"
#include "CommandIds.h"
#include "CSelectProjectDialog.h"
#include "LabelDefinitionFile.h"
#include "PickerModule.h"
#include "RAlert.h"
#include "RCalimorDocument.h"
#include "RChunkStorage.h"
#include "RNewLabelDlg.h"
#include "RProject.h"
#include "RReadyMadeDocumentOpener.h"
#include "RProjectPickerDlg.h"
#include "RScript.h"
#include "mfc/CFileDialog.h"
#include "mfc/ModuleState.h"
#include "win/controls.h"
#include "win/detail/headless.h"
#include "win/detail/safe_save.h"
#include "win/window.h"

namespace shell_test {
namespace {

namespace headless = win::headless;
using win::detail::ModalKind;
using win::detail::ModalRequest;

constexpr int kBlank = 1015, kExitButton = 1026, kOpenButton = 1025;
int Group(int position) { return 1010 + position; }

void Click(HWND page, int control) {
  ::SendMessageA(page, WM_COMMAND, MAKEWPARAM(control, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(page, control)));
  headless::PumpMessages();
}

template <class Dialog>
Dialog* DialogOf(const ModalRequest& request) {
  return dynamic_cast<Dialog*>(CWnd::FromHandlePermanent(request.window));
}

class ProjectCreationTest : public ApplicationTest {
 protected:
  // Answers the picker with clicks on the pages it shows; other dialogs are cancelled.
  void AnswerPicker(std::vector<int> clicks, std::function<void(RProjectPickerDlg&)> look = nullptr) {
    headless::SetModalHandler([clicks, look](const ModalRequest& request) -> INT_PTR {
      RProjectPickerDlg* picker = DialogOf<RProjectPickerDlg>(request);
      if (picker == nullptr) return request.kind == ModalKind::MessageBox ? IDOK : IDCANCEL;
      headless::PumpMessages();
      if (look) look(*picker);
      for (int control : clicks) {
        if (picker->IsClosed()) break;
        Click(picker->GetShownPage()->m_hWnd, control);
      }
      return picker->IsClosed() ? 0 : IDCANCEL;
    });
  }
  // Answers the new label dialog with a 2 by 5 sheet and the save dialog with `name`.
  void AnswerStickerDialogs(const char* name) {
    headless::SetModalHandler([name](const ModalRequest& request) -> INT_PTR {
      if (request.kind == ModalKind::MessageBox) return IDOK;
      headless::PumpMessages();
      if (DialogOf<RNewLabelDlg>(request) != nullptr) {
        const std::pair<int, const char*> fields[] = {{1001, "0.5"}, {1000, "0.25"}, {1002, "4.25"}, {1003, "2"},
                                                      {1004, "4"},   {1005, "2"},    {1018, "2"},    {1019, "5"},
                                                      {1006, "Cartellini \xE8"}};
        for (const auto& [id, text] : fields) ::SetDlgItemTextA(request.window, id, text);
        Click(request.window, IDOK);
        return 0;
      }
      ::SetDlgItemTextA(request.window, edt1, name);
      ::PostMessageA(request.window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
      return 0;
    });
  }
};

// Catches File > New that does not run the picker, a finished record that makes no
// document or another project, or a picker that runs without its own resources.
TEST_F(ProjectCreationTest, FileNewMakesThePickersProject) {
  struct Case {
    const char* what;
    std::vector<int> clicks;
    int32_t type, orientation;
  };
  const Case cases[] = {
      {"banner", {Group(3), kBlank, IDOK, IDOK}, 21, 1},
      {"monthly calendar, with its start date applied", {Group(8), kBlank, IDOK, IDOK}, 4, 0},
  };
  MakeProgramFolder();
  ASSERT_TRUE(Start("/Sign"));
  const HINSTANCE resources = AfxGetResourceHandle();
  size_t made = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HINSTANCE whilePicking = nullptr;
    AnswerPicker(c.clicks, [&](RProjectPickerDlg&) { whilePicking = AfxGetResourceHandle(); });
    Command(kCmdFileNew);
    EXPECT_EQ(whilePicking, PickerModule());
    EXPECT_EQ(AfxGetResourceHandle(), resources);
    const auto documents = Documents();
    ASSERT_EQ(documents.size(), ++made);
    RProject* project = documents.back()->GetProject();
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(project->GetProjectType(), c.type);
    EXPECT_EQ(project->GetOrientation(), c.orientation);
    EXPECT_GT(project->GetPanelCount(), 0);
  }
  EXPECT_TRUE(app->IsPickerShown());
}

// Catches a picker's project that a script records as something else, or whose
// playback asks the user again.
TEST_F(ProjectCreationTest, APickersProjectPlaysBackFromAScriptWithoutThePicker) {
  MakeProgramFolder();
  ASSERT_TRUE(Start("/Sign"));
  RScript script;
  app->GetGlobals().m_pScript = &script;
  script.StartRecording();
  AnswerPicker({Group(3), kBlank, IDOK, IDOK});
  Command(kCmdFileNew);
  script.StopRecording();
  app->GetGlobals().m_pScript = nullptr;
  ASSERT_EQ(Documents().size(), 2u);
  int pickers = 0;
  headless::SetModalHandler([&](const ModalRequest&) -> INT_PTR {
    ++pickers;
    return IDCANCEL;
  });
  script.Rewind();
  EXPECT_EQ(script.PlayBack(*app), 1u);
  EXPECT_EQ(pickers, 0);
  const auto documents = Documents();
  ASSERT_EQ(documents.size(), 3u);
  EXPECT_EQ(documents[2]->GetProject()->GetProjectType(), 21);
  EXPECT_EQ(documents[2]->GetProject()->GetOrientation(), 1);
}

// Catches the first picker's exit that leaves the program running, a later picker's
// exit that ends it, and an open choice whose cancelled open dialog does not bring the
// picker back.
TEST_F(ProjectCreationTest, ExitAndOpenFromThePicker) {
  MakeProgramFolder();
  AnswerPicker({kExitButton});
  ASSERT_TRUE(Start());
  EXPECT_EQ(app->m_pMainWnd, nullptr) << "the first picker's exit ends the program";
  Stop();

  // The start's picker closes unanswered; the next one is a later picker.
  headless::SetModalHandler(nullptr);
  ASSERT_TRUE(Start());
  ASSERT_TRUE(app->IsPickerShown());
  AnswerPicker({kExitButton});
  Command(kCmdFileNew);
  ASSERT_NE(app->m_pMainWnd, nullptr);
  EXPECT_TRUE(Documents().empty());
  EXPECT_FALSE(app->IsStartupOpenPending());

  // Open, then cancel the open dialog: the picker comes back, and is cancelled.
  int pickers = 0, openDialogs = 0;
  bool pendingWhileOpening = false;
  headless::SetModalHandler([&](const ModalRequest& request) -> INT_PTR {
    if (request.kind == ModalKind::MessageBox) return IDOK;
    RProjectPickerDlg* picker = DialogOf<RProjectPickerDlg>(request);
    if (picker == nullptr) {
      ++openDialogs;
      pendingWhileOpening = app->IsStartupOpenPending();
      return IDCANCEL;
    }
    if (++pickers > 1) return IDCANCEL;
    headless::PumpMessages();
    Click(picker->GetShownPage()->m_hWnd, kOpenButton);
    return picker->IsClosed() ? 0 : IDCANCEL;
  });
  Command(kCmdFileNew);
  ASSERT_NE(app->m_pMainWnd, nullptr);
  EXPECT_EQ(openDialogs, 1);
  EXPECT_TRUE(pendingWhileOpening);
  EXPECT_EQ(pickers, 2);
  EXPECT_FALSE(app->IsStartupOpenPending());
  EXPECT_TRUE(Documents().empty());
}

// Catches a label file written where neither dialog looks, without the extension
// they look for, or with fields they do not read back; the old dialog's choice makes
// a project with the label's sheet.
TEST_F(ProjectCreationTest, AStickerFileIsOfferedByThePickerAndTheOldDialog) {
  MakeProgramFolder();
  ASSERT_TRUE(Start("/Sign"));
  AnswerStickerDialogs("cartellini");
  Command(kCmdDebugCreateStickerFile);
  const std::string written = UserLabelFolder() + "/cartellini.LBL";
  ASSERT_TRUE(std::filesystem::exists(written)) << written;

  bool offered = false;
  AnswerPicker({}, [&](RProjectPickerDlg& picker) {
    for (int i = 0; i < picker.GetProjectList().Count(); ++i)
      offered = offered || picker.GetProjectList().GetAt(i).fDisplayName == "Cartellini \xE8";
  });
  Command(kCmdFileNew);
  EXPECT_TRUE(offered);
  EXPECT_EQ(Documents().size(), 1u);

  Command(kCmdDebugUseOldPathToProject);
  headless::SetModalHandler([&](const ModalRequest& request) -> INT_PTR {
    if (request.kind == ModalKind::MessageBox) return IDOK;
    headless::PumpMessages();
    if (HWND list = ::GetDlgItem(request.window, 1012); list && DialogOf<CSelectProjectDialog>(request)) {
      const LRESULT index = ::SendMessageA(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                           reinterpret_cast<LPARAM>("Cartellini \xE8"));
      if (index == LB_ERR) return IDCANCEL;
      ::SendMessageA(list, LB_SETCURSEL, index, 0);
    }
    Click(request.window, IDOK);
    return 0;
  });
  Command(kCmdFileNew);
  const auto documents = Documents();
  ASSERT_EQ(documents.size(), 2u);
  const RProject* labels = documents[1]->GetProject();
  ASSERT_NE(labels, nullptr);
  EXPECT_EQ(labels->GetProjectType(), 43);
  const RSheetLayout& sheet = labels->GetProjInfo().fSheetLayout;
  EXPECT_EQ(sheet.fColumns, 2);
  EXPECT_EQ(sheet.fRows, 5);
  EXPECT_FLOAT_EQ(sheet.fItemSize.width, 4.0f);
  // One panel per label, each with its one place.
  EXPECT_EQ(labels->GetPanelCount(), 10);
  EXPECT_EQ(labels->GetProjInfo().fPanelCount, 10);
  EXPECT_EQ(labels->GetProjInfo().fMaxItemCount, 1);
}

// Catches a failed write that passes for success or leaves a file behind.
TEST_F(ProjectCreationTest, AStickerFileThatCannotBeWrittenIsReported) {
  MakeProgramFolder();
  ASSERT_TRUE(Start("/Sign"));
  AnswerStickerDialogs("pieno");
  Alerts().clear();  // the start's own
  win::detail::FailNthSaveStep(1, ENOSPC);
  Command(kCmdDebugCreateStickerFile);
  win::detail::FailNthSaveStep(0, 0);
  ASSERT_EQ(Alerts().size(), 1u);
  EXPECT_EQ(Alerts()[0], GetExceptionMessage(kErrDiskFull).GetBuffer());
  EXPECT_FALSE(std::filesystem::exists(UserLabelFolder() + "/pieno.LBL"));
}

// Catches a ready-made that opens without the picker's paper size or the kit member's
// title, and one that cannot be read leaving an empty document behind.
TEST_F(ProjectCreationTest, AReadyMadeBecomesADocumentOfThePickersChoice) {
  MakeProgramFolder();
  ASSERT_TRUE(Start("/Sign"));
  const std::string readyMade = folder + "/pronto.zyl";
  ASSERT_TRUE(Documents()[0]->OnSaveDocument(readyMade.c_str()));
  const std::string notAProject = folder + "/vuoto.zyl";
  {
    RChunkStorage empty(RMBCString(notAProject.c_str()), RChunkStorage::kOpenCreate);
    empty.Commit();
  }
  RProjectPickerDlg picker(nullptr, 1);
  RReadyMadeDocumentOpener opener(picker);
  ReadyMadeOpenRequest request;
  request.paperSize = 2;
  request.title = "Invito \xE8";
  {
    RChunkStorage storage(RMBCString(readyMade.c_str()), RChunkStorage::kOpenRead);
    opener.OpenReadyMade(storage, request);
  }
  auto documents = Documents();
  ASSERT_EQ(documents.size(), 2u);
  ASSERT_NE(documents[1]->GetProject(), nullptr);
  EXPECT_EQ(documents[1]->GetProject()->GetProjectType(), 0);
  EXPECT_EQ(documents[1]->GetProject()->GetPaperSize(), 2);
  EXPECT_STREQ(documents[1]->GetTitle().GetString(), "Invito \xE8");

  RChunkStorage storage(RMBCString(notAProject.c_str()), RChunkStorage::kOpenRead);
  EXPECT_ANY_THROW(opener.OpenReadyMade(storage, request));
  EXPECT_EQ(Documents().size(), 2u);
}

}  // namespace
}  // namespace shell_test
