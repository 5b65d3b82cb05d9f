// File > Open through the open-project dialog: a saved project opens with its
// thumbnail previewed; a damaged and a foreign file are refused with a message while
// the documents already open stay.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ApplicationFixture.h"
#include "CommandIds.h"
#include "RCalimorDocument.h"
#include "ROpenProjectDialog.h"
#include "RProject.h"
#include "RProjectParams.h"
#include "RProjectTypeList.h"
#include "mfc/CDocTemplate.h"
#include "win/commctrl/file_dialog.h"
#include "win/controls.h"
#include "win/detail/headless.h"

namespace shell_test {
namespace {

namespace fs = std::filesystem;
namespace hl = win::headless;

class OpenProjectDialogTest : public ApplicationTest {
 protected:
  void SetUp() override {
    ApplicationTest::SetUp();
    MakeProgramFolder();
    AddPlugins(Plugins());
    ASSERT_TRUE(Start("/Sign"));
    projects = folder + "/Progetti";
    fs::create_directory(projects);
    // The dialog starts in the current folder.
    previous = fs::current_path();
    fs::current_path(projects);
  }
  void TearDown() override {
    fs::current_path(previous);
    ApplicationTest::TearDown();
  }

  virtual std::vector<const char*> Plugins() const { return {}; }

  RCalimorDocument* NewProject(int32_t type, int32_t orientation) {
    const RProjectParams params(type, orientation, 0, GetProjectTypeList().FindByType(type));
    return app->CreateProjectDocument(params, false);
  }

  int OpenDocuments() {
    int count = 0;
    POSITION position = app->GetFirstDocTemplatePosition();
    while (position != nullptr) {
      CDocTemplate* docTemplate = app->GetNextDocTemplate(position);
      POSITION document = docTemplate->GetFirstDocPosition();
      while (document != nullptr && docTemplate->GetNextDoc(document) != nullptr) ++count;
    }
    return count;
  }

  // Answers the next open dialog: selects `name` in its list as a click would, waits
  // for the preview when asked to, and confirms.
  void ChooseInNextDialog(const std::string& name, const std::string& png = "") {
    hl::QueueModalAnswer([this, name, png](const win::detail::ModalRequest& request) -> INT_PTR {
      HWND dialog = request.window;
      dialogTitle.assign(256, '\0');
      dialogTitle.resize(static_cast<size_t>(::GetWindowTextA(dialog, dialogTitle.data(), 256)));
      HWND list = ::GetDlgItem(dialog, lst1);
      const LRESULT index = ::SendMessageA(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                           reinterpret_cast<LPARAM>(name.c_str()));
      listed = index >= 0;
      if (listed) {
        ::SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
        ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(lst1, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
      } else {
        ::SetDlgItemTextA(dialog, edt1, name.c_str());
      }
      if (!png.empty()) {
        HWND child = nullptr;
        for (HWND c = ::GetWindow(dialog, GW_CHILD); c != nullptr; c = ::GetWindow(c, GW_HWNDNEXT))
          if (::GetDlgItem(c, ROpenProjectDialog::kPreviewControl) != nullptr) child = c;
        HWND preview = child != nullptr ? ::GetDlgItem(child, ROpenProjectDialog::kPreviewControl) : nullptr;
        if (preview != nullptr) {
          hl::PumpMessagesUntil([&] { return ::SendMessageA(preview, STM_GETIMAGE, IMAGE_BITMAP, 0) != 0; });
          hl::PumpMessages();
          RECT area{};
          ::GetClientRect(preview, &area);
          previewCenter = hl::GetPixel(preview, area.right / 2, area.bottom / 2);
          previewCorner = hl::GetPixel(preview, 3, area.bottom / 2);
          previewInk = 0;
          for (LONG y = 0; y < area.bottom; ++y)
            for (LONG x = 0; x < area.right; ++x) {
              const uint32_t pixel = hl::GetPixel(preview, x, y);
              previewInk += pixel != 0xFFFFFFu && pixel != previewCorner;
            }
          hl::SavePng(dialog, png.c_str(), true);
        }
      }
      ::PostMessageA(dialog, WM_COMMAND, IDOK, 0);
      return 0;
    });
  }

  std::string projects;
  fs::path previous;
  std::string dialogTitle;
  bool listed = false;
  uint32_t previewCenter = 0;
  uint32_t previewCorner = 0;
  int previewInk = 0;  // pixels neither paper nor face colour
};

// Catches File > Open that shows no dialog or another one, a project that does not
// open from it, a preview that stays empty, and a link to a project (the desktop's
// shortcut) that neither previews nor opens.
TEST_F(OpenProjectDialogTest, ASavedProjectOpensWithItsPreview) {
  RCalimorDocument* saved = NewProject(0, 0);
  ASSERT_NE(saved, nullptr);
  const std::string path = projects + "/cartello.zyl";
  ASSERT_TRUE(saved->OnSaveDocument(path.c_str()));
  saved->OnCloseDocument();
  fs::create_symlink(path, projects + "/collegamento.zyl");
  const char* keep = std::getenv("ZYL_KEEP_PNG");
  for (const char* name : {"cartello.zyl", "collegamento.zyl"}) {
    SCOPED_TRACE(name);
    const int before = OpenDocuments();
    const std::string png = std::string(keep != nullptr ? keep : folder.c_str()) + "/open-" + name + ".png";
    ChooseInNextDialog(name, png);
    Command(kCmdFileOpen);
    EXPECT_EQ(dialogTitle, ResourceString(7504));
    EXPECT_TRUE(listed) << "not listed";
    EXPECT_TRUE(fs::exists(png));
    // The face colour around a thumbnail that is not all face colour.
    EXPECT_EQ(previewCorner, 0xC0C0C0u);
    EXPECT_NE(previewCenter, previewCorner);
    EXPECT_EQ(OpenDocuments(), before + 1);
    EXPECT_TRUE(Alerts().empty()) << Alerts().front();
  }
}

class OpenPluginProjectTest : public OpenProjectDialogTest {
 protected:
  std::vector<const char*> Plugins() const override {
    return {"Quorline.so", "Bannoral.so", "Figurell.so", "Pictorve.so"};
  }
};

// Catches a card with a headline whose preview stays blank, its components drawn
// where the panel's view sits in the window: the sample card, saved again, previews
// its front.
TEST_F(OpenPluginProjectTest, ASavedCardWithAHeadlinePreviewsIt) {
  RStandaloneDocument* card = app->OpenFile(RMBCString((std::string(TEST_APP_DIR) + "/Biglietto.zyl").c_str()));
  ASSERT_NE(card, nullptr);
  const std::string path = projects + "/biglietto.zyl";
  ASSERT_TRUE(card->OnSaveDocument(path.c_str()));
  card->OnCloseDocument();
  const char* keep = std::getenv("ZYL_KEEP_PNG");
  const std::string png = std::string(keep != nullptr ? keep : folder.c_str()) + "/open-biglietto.png";
  ChooseInNextDialog("biglietto.zyl", png);
  Command(kCmdFileOpen);
  EXPECT_TRUE(listed);
  EXPECT_EQ(previewCorner, 0xC0C0C0u);
  // The headline, the flower and the wishes; a blank page inks only its edges.
  EXPECT_GT(previewInk, 700);
  EXPECT_TRUE(Alerts().empty()) << Alerts().front();
}

// Catches a damaged or foreign file handed to a reader as if it were a project, a
// refusal without a message, or one that closes the documents already open.
TEST_F(OpenProjectDialogTest, DamagedAndForeignFilesAreRefusedAndTheOpenDocumentsStay) {
  RCalimorDocument* kept = NewProject(21, 1);
  ASSERT_NE(kept, nullptr);
  const std::string saved = projects + "/striscione.zyl";
  ASSERT_TRUE(kept->OnSaveDocument(saved.c_str()));
  std::string bytes;
  {
    std::ifstream in(saved, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  std::ofstream(projects + "/rovinato.zyl", std::ios::binary) << bytes.substr(0, bytes.size() / 3);
  std::ofstream(projects + "/nota.txt") << "Caro diario, oggi \xE8 luned\xEC.";
  const int before = OpenDocuments();
  for (const char* name : {"rovinato.zyl", "nota.txt"}) {
    SCOPED_TRACE(name);
    Alerts().clear();
    ChooseInNextDialog(name);
    Command(kCmdFileOpen);
    EXPECT_TRUE(listed);
    ASSERT_EQ(Alerts().size(), 1u);
    EXPECT_FALSE(Alerts()[0].empty());
    EXPECT_EQ(OpenDocuments(), before);
    ASSERT_NE(kept->GetProject(), nullptr);
    EXPECT_EQ(kept->GetProject()->GetProjectType(), 21);
  }
}

// Catches a dialog left partly off a small desktop, or moved without room for the
// preview beside it.
TEST_F(OpenProjectDialogTest, ADialogTooLargeForTheDesktopIsCentredWithItsPreview) {
  hl::SetScreen(600, 400, 32);
  RECT frame{}, preview{};
  hl::QueueModalAnswer([&](const win::detail::ModalRequest& request) -> INT_PTR {
    ::GetWindowRect(request.window, &frame);
    for (HWND c = ::GetWindow(request.window, GW_CHILD); c != nullptr; c = ::GetWindow(c, GW_HWNDNEXT))
      if (HWND control = ::GetDlgItem(c, ROpenProjectDialog::kPreviewControl)) ::GetClientRect(control, &preview);
    ::PostMessageA(request.window, WM_COMMAND, IDCANCEL, 0);
    return 0;
  });
  RMBCString path;
  ROpenProjectDialog(app->GetFileFormats()).Run(path);
  RECT desktop{};
  ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &desktop, 0);
  const LONG width = (frame.right - frame.left) + preview.right + 48;
  ASSERT_GT(frame.right - frame.left, desktop.right - desktop.left);
  EXPECT_EQ(frame.left, desktop.left + ((desktop.right - desktop.left) - width) / 2);
  EXPECT_EQ(frame.top, desktop.top + ((desktop.bottom - desktop.top) - (frame.bottom - frame.top)) / 2);
}

// Catches a cancel that opens something or leaves a path behind.
TEST_F(OpenProjectDialogTest, CancelGivesNoPath) {
  hl::QueueModalAnswer([](const win::detail::ModalRequest& request) -> INT_PTR {
    ::PostMessageA(request.window, WM_COMMAND, IDCANCEL, 0);
    return 0;
  });
  RMBCString path("resto");
  EXPECT_FALSE(ROpenProjectDialog(app->GetFileFormats()).Run(path));
  EXPECT_TRUE(path.IsEmpty());
}

}  // namespace
}  // namespace shell_test
