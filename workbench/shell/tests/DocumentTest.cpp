// The project document: saved, closed and opened again; a foreign file refused while
// the open documents stay; a ready-made written again; a banner's page picture.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ApplicationFixture.h"
#include "CommandIds.h"
#include "RBannerPanel.h"
#include "RBitmapImage.h"
#include "RCalimorDocument.h"
#include "RGreetingCardProject.h"
#include "RHTMLExport.h"
#include "RHTMLFileFormat.h"
#include "RImageLibrary.h"
#include "RPanel.h"
#include "RPanelView.h"
#include "RPrinter.h"
#include "RProject.h"
#include "RProjectParams.h"
#include "RProjectTypeList.h"
#include "RSolidColor.h"
#include "RZyl5ReadyMadeFileFormat.h"
#include "mfc/CDocTemplate.h"
#include "win/commctrl/file_dialog.h"
#include "win/controls.h"
#include "win/detail/headless.h"

namespace shell_test {
namespace {

namespace fs = std::filesystem;

class DocumentTest : public ApplicationTest {
 protected:
  RCalimorDocument* NewProject(int32_t type, int32_t orientation) {
    const RProjectParams params(type, orientation, 0, GetProjectTypeList().FindByType(type));
    return app->CreateProjectDocument(params, false);
  }
};

// Catches a project that does not come back as it was saved, for kinds of every
// layout: one panel, folded cards, a banner, a label sheet.
TEST_F(DocumentTest, SavedProjectsOpenAgainAsTheyWere) {
  MakeProgramFolder();
  ASSERT_TRUE(Start("/Sign"));
  struct Case {
    int32_t type, orientation;
  };
  const Case cases[] = {{0, 0}, {7, 0}, {21, 1}, {43, 0}, {20, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    RCalimorDocument* document = NewProject(c.type, c.orientation);
    ASSERT_NE(document, nullptr);
    const int32_t panels = document->GetProject()->GetPanelCount();
    const int32_t orientation = document->GetProject()->GetOrientation();
    const std::string path = folder + "/project" + std::to_string(c.type) + ".zyl";
    ASSERT_TRUE(document->OnSaveDocument(path.c_str()));
    document->OnCloseDocument();
    auto* opened = dynamic_cast<RCalimorDocument*>(app->OpenFile(RMBCString(path.c_str())));
    ASSERT_NE(opened, nullptr);
    ASSERT_NE(opened->GetProject(), nullptr);
    EXPECT_EQ(opened->GetProject()->GetProjectType(), c.type);
    EXPECT_EQ(opened->GetProject()->GetOrientation(), orientation);
    EXPECT_EQ(opened->GetProject()->GetPanelCount(), panels);
    opened->OnCloseDocument();
  }
}

// Catches the first new document numbered as the second, or a title without the
// project kind.
TEST_F(DocumentTest, NewDocumentsAreNumberedFromTheFirst) {
  MakeProgramFolder();
  ASSERT_TRUE(Start("/Sign"));
  POSITION position = app->GetFirstDocTemplatePosition();
  CDocTemplate* docTemplate = app->GetNextDocTemplate(position);
  POSITION documents = docTemplate->GetFirstDocPosition();
  CDocument* first = docTemplate->GetNextDoc(documents);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(std::string(first->GetTitle()), "Cartelli 1- Senza titolo");
  RCalimorDocument* second = NewProject(0, 0);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(std::string(second->GetTitle()), "Cartelli 2- Senza titolo");
}

// Catches a foreign or damaged file handed to a reader, a failure without a message,
// or one that closes the documents that were open.
TEST_F(DocumentTest, AForeignOrDamagedFileIsRefusedAndTheOpenDocumentsStay) {
  MakeProgramFolder();
  ASSERT_TRUE(Start("/Sign"));
  RCalimorDocument* kept = NewProject(21, 1);
  ASSERT_NE(kept, nullptr);
  const std::string saved = folder + "/banner.zyl";
  ASSERT_TRUE(kept->OnSaveDocument(saved.c_str()));
  const std::string foreign = folder + "/note.txt";
  std::ofstream(foreign) << "Caro diario, oggi è lunedì.";
  std::string bytes;
  {
    std::ifstream in(saved, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  const std::string damaged = folder + "/damaged.zyl";
  std::ofstream(damaged, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
  for (const std::string& path : {foreign, damaged}) {
    SCOPED_TRACE(path);
    Alerts().clear();
    EXPECT_EQ(app->OpenFile(RMBCString(path.c_str())), nullptr);
    EXPECT_EQ(Alerts().size(), 1u);
    ASSERT_NE(kept->GetProject(), nullptr);
    EXPECT_EQ(kept->GetProject()->GetProjectType(), 21);
  }
}

// Catches a new project on a printer without its paper that says nothing, a project
// read back (no warning asked) that does, and a category without a project class that
// makes one.
TEST_F(DocumentTest, NewProjectsWarnOfMissingPaperAndOnlyKnownCategoriesMakeOne) {
  MakeProgramFolder();
  ASSERT_TRUE(Start("/Sign"));
  RCalimorDocument* document = NewProject(0, 0);
  ASSERT_NE(document, nullptr);
  RPrinter paperless(RMBCString("Stampante senza carta"));
  RPrinter* kept = document->GetPrinter();
  document->SetPrinter(&paperless);
  const std::string warning = ResourceString(6552);
  const RProjectParams sign(0, 0, 0, GetProjectTypeList().FindByType(0));
  for (bool warn : {true, false}) {
    SCOPED_TRACE(warn);
    Alerts().clear();
    ASSERT_NE(document->CreateProject(sign, !warn, warn), nullptr);
    EXPECT_EQ(std::count(Alerts().begin(), Alerts().end(), warning), warn ? 1 : 0);
  }
  document->SetPrinter(kept);

  for (int32_t category : {13, 18, 40}) {
    SCOPED_TRACE(category);
    RProjectParams none = sign;
    none.fProjInfo.fCategory = category;
    EXPECT_EQ(document->CreateProject(none, false, true), nullptr);
    EXPECT_EQ(document->GetProject(), nullptr);
  }
  EXPECT_NE(document->CreateProject(sign, false, false), nullptr);
}

// Catches panel views that do not find their panel's index, or an index that gives
// another panel's view.
TEST_F(DocumentTest, PanelViewsAreIndexedByTheirPanels) {
  MakeProgramFolder();
  ASSERT_TRUE(Start("/Sign"));
  RCalimorDocument* document = NewProject(7, 0);
  ASSERT_NE(document, nullptr);
  RProject& project = *document->GetProject();
  ASSERT_EQ(project.GetPanelCount(), 4);
  for (int32_t index = 0; index < project.GetPanelCount(); ++index) {
    RPanelView* view = project.GetPanel(index)->GetPanelView();
    EXPECT_EQ(document->GetViewIndex(view), index);
    EXPECT_EQ(document->GetViewByIndex(index), view);
  }
  EXPECT_EQ(document->GetViewByIndex(4), nullptr);
  EXPECT_EQ(document->GetViewByIndex(-1), nullptr);
}

// Catches a card whose inside is reached with no question, a question that does not
// take the answer, or one asked again.
TEST_F(DocumentTest, GoingInsideACardAsksOnceHowTheInsideIsUsed) {
  MakeProgramFolder();
  ASSERT_TRUE(Start("/Sign"));
  RCalimorDocument* document = NewProject(7, 0);
  ASSERT_NE(document, nullptr);
  auto& card = dynamic_cast<RGreetingCardProject&>(*document->GetProject());
  const bool spread = card.IsSpreadInside();
  int questions = 0;
  win::headless::SetModalHandler([&questions, spread](const win::detail::ModalRequest& request) -> INT_PTR {
    ++questions;
    const int button = spread ? 1150 : 1149;
    win::headless::Click(::GetDlgItem(request.window, button), 5, 5);
    return 0;
  });
  ASSERT_TRUE(card.SetCurrentPanel(2));
  EXPECT_EQ(questions, 1);
  EXPECT_NE(card.IsSpreadInside(), spread);
  EXPECT_EQ(card.GetInsideQuestionFlag(), 1);
  ASSERT_TRUE(card.SetCurrentPanel(0));
  ASSERT_TRUE(card.SetCurrentPanel(2));
  EXPECT_EQ(questions, 1);
  win::headless::SetModalHandler(nullptr);
}

// Catches a ready-made saved again unchanged that is not written again; a plain
// project is written again as well, as every save writes.
TEST_F(DocumentTest, SavingUnchangedWritesTheFileAgain) {
  MakeProgramFolder();
  ASSERT_TRUE(Start("/Sign"));
  RZyl5ReadyMadeFileFormat::SetInfoAsker([](RStandaloneDocument*, RReadyMadeInfo& info) {
    info.fName = "Torta";
    info.fCategory = 7;
    return true;
  });
  struct Case {
    const char* name;
    bool readyMade;
  };
  for (const Case& c : {Case{"torta.rdy", true}, Case{"cartello.zyl", false}}) {
    SCOPED_TRACE(c.name);
    RCalimorDocument* document = NewProject(0, 0);
    ASSERT_NE(document, nullptr);
    const std::string path = folder + "/" + c.name;
    if (c.readyMade)
      ASSERT_TRUE(RZyl5ReadyMadeFileFormat(document).Save(RMBCString(path.c_str())));
    else
      ASSERT_TRUE(document->OnSaveDocument(path.c_str()));
    // As a save as leaves it: the document is the file's, unchanged.
    document->SetPathName(path.c_str());
    document->SetModifiedFlag(FALSE);
    const fs::file_time_type yesterday = fs::file_time_type::clock::now() - std::chrono::hours(24);
    fs::last_write_time(path, yesterday);
    Command(kCmdFileSave);
    EXPECT_NE(fs::last_write_time(path), yesterday);
    EXPECT_TRUE(Alerts().empty()) << (Alerts().empty() ? "" : Alerts()[0]);
    EXPECT_FALSE(document->IsModified());
    document->OnCloseDocument();
  }
}

// Catches a save dialog that offers every file before the project's own type, or
// that saves a name typed without an extension without the project's.
TEST_F(DocumentTest, SaveAsOffersTheProjectsOwnTypeFirst) {
  MakeProgramFolder();
  ASSERT_TRUE(Start("/Sign"));
  RCalimorDocument* document = NewProject(7, 0);
  ASSERT_NE(document, nullptr);
  const std::string kind = document->GetProject()->GetTypeRecord().fKindName.GetBuffer();
  const std::string code = document->GetProject()->GetProjInfo().fFirstCode.GetBuffer();
  const std::string named = folder + "/auguri";
  std::vector<std::string> filters;
  win::headless::QueueModalAnswer([&](const win::detail::ModalRequest& request) -> INT_PTR {
    HWND types = ::GetDlgItem(request.window, cmb1);
    const LRESULT count = ::SendMessageA(types, CB_GETCOUNT, 0, 0);
    for (LRESULT index = 0; index < count; ++index) {
      char text[128] = {};
      ::SendMessageA(types, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
      filters.emplace_back(text);
    }
    ::SetDlgItemTextA(request.window, edt1, named.c_str());
    ::PostMessageA(request.window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    return 0;
  });
  Command(kCmdFileSaveAs);
  EXPECT_EQ(filters, (std::vector<std::string>{kind + " (*." + code + ")", "Tutti i file (*.*)"}));
  EXPECT_TRUE(fs::exists(named + "." + code));
  EXPECT_EQ(document->GetDocumentFilename(), RMBCString((named + "." + code).c_str()));
}

// Catches a banner page whose one picture is not the document's picture of the whole
// project, or a copy of the document that is not an empty one of the program.
TEST_F(DocumentTest, ABannerPageShowsTheDocumentsPictureAndACopyStartsEmpty) {
  MakeProgramFolder();
  AddHeadlinePlugin();
  ASSERT_TRUE(Start("/Sign"));
  RCalimorDocument* banner = NewProject(21, 1);
  ASSERT_NE(banner, nullptr);
  auto& panel = dynamic_cast<RBannerPanel&>(*banner->GetProject()->GetPanel(0));
  RBannerConfiguration length = panel.GetBannerConfiguration();
  length.customLengthFlag = 1;
  length.customLength = 3;
  panel.SetBannerConfiguration(length, false);
  ASSERT_EQ(banner->GetProject()->GetTileCount().width, 3);
  const std::string page = folder + "/festa.htm";
  ASSERT_TRUE(RHTMLFileFormat(banner).Save(RMBCString(page.c_str())));
  const RIntSize size = ComputePictureSize(*banner->GetProject(), RIntSize(400, 400), 0);
  const std::unique_ptr<RBitmapImage> drawn(banner->GetPreviewBitmap(size, RSolidColor(kWhite), 24));
  ASSERT_NE(drawn, nullptr);
  const std::unique_ptr<RBitmapImage> written = RImageLibrary::ImportImage((folder + "/festa1.jpg").c_str());
  ASSERT_NE(written, nullptr);
  EXPECT_GT(written->GetWidthInPixels(), 400);
  EXPECT_EQ(written->GetWidthInPixels(), drawn->GetWidthInPixels());
  EXPECT_EQ(written->GetHeightInPixels(), drawn->GetHeightInPixels());

  const std::unique_ptr<RStandaloneDocument> copy(banner->CreateCopy());
  auto* empty = dynamic_cast<RCalimorDocument*>(copy.get());
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->GetProject(), nullptr);
  EXPECT_EQ(empty->GetPreviewBitmap(size, RSolidColor(kWhite), 24), nullptr);
}

}  // namespace
}  // namespace shell_test
