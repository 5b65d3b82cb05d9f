// The print command of the program on a sheet of cards, end to end: text made through
// the document, Print (8010) through the command route, the print dialog answered as a
// user would, and the job arriving from a CUPS scheduler of the test's own.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ApplicationFixture.h"
#include "CommandIds.h"
#include "InterfaceIds.h"
#include "RCalimorDocument.h"
#include "RComponentView.h"
#include "RIInfo.h"
#include "RPanel.h"
#include "RPanelView.h"
#include "RPrintManager.h"
#include "RPrintPreviewCtrls.h"
#include "RProject.h"
#include "RProjectParams.h"
#include "RProjectTypeList.h"
#include "RTextInterface.h"
#include "mfc/CWnd.h"
#include "win/detail/headless.h"
#include "win/window.h"
#include "zyl_testing/PrivateCupsServer.h"
#include "zyl_testing/folder_events.h"
#include "zyl_testing/netpbm.h"

namespace shell_test {
namespace {

namespace fs = std::filesystem;
using zyl_testing::PrivateCupsServer;
using zyl_testing::Quoted;
using zyl_testing::RunCommand;

constexpr int32_t kNineCardSheet = 22;
constexpr int kPrinterListId = 2009;
constexpr int kCopiesEditId = 2006;
constexpr int kPreviewId = 2010;

// The print dialog's printer list set to the queue at `index`, as a user picks it.
void ChoosePrinter(HWND dialog, int index) {
  win::headless::PumpMessages();
  SendDlgItemMessageA(dialog, kPrinterListId, CB_SETCURSEL, index, 0);
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(kPrinterListId, CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, kPrinterListId)));
  win::headless::PumpMessages();
}

// The dialog's OK button clicked once the double-click time has passed.
void ClickOk(HWND dialog) {
  win::headless::AdvanceInputClock(2000);
  RECT button{};
  GetClientRect(GetDlgItem(dialog, IDOK), &button);
  win::headless::Click(GetDlgItem(dialog, IDOK), button.right / 2, button.bottom / 2);
  win::headless::PumpMessages();
}

class PrintCommandTest : public ApplicationTest {
 protected:
  void TearDown() override {
    ApplicationTest::TearDown();
    server.Stop();
    ::setenv("CUPS_SERVER", (folder + "/no-cups.sock").c_str(), 1);
    RPrintManager::GetPrintManager().AttachedPrintersChanged("devices");
  }

  // The card gets a text block reading `text`, made as the user makes one.
  void AddText(RCalimorDocument& document, const std::string& text) {
    RPanelView* panel = document.GetProject()->GetPanel(0)->GetPanelView();
    ASSERT_NE(panel, nullptr);
    Command(kCmdInsertTextBlock);
    RComponentView* block = panel->GetSelection().GetSelectedView();
    ASSERT_NE(block, nullptr);
    RInterface* found = block->GetInterface(kTextInterfaceId);
    ASSERT_NE(found, nullptr);
    auto* textInterface = static_cast<RTextInterface*>(found);
    EXPECT_TRUE(textInterface->SetText(RMBCString(text.c_str())));
    delete found;
  }

  // The PDF files of the virtual printer once one is there and readable.
  std::vector<std::string> WaitForOutput() {
    std::vector<std::string> files;
    zyl::testing::WaitForFolderChange(server.Output(), [&] {
      files.clear();
      std::error_code ignored;
      for (const auto& entry : fs::directory_iterator(server.Output(), ignored)) {
        int status = 1;
        RunCommand("pdfinfo " + Quoted(entry.path().string()) + " >/dev/null 2>&1", &status);
        if (status == 0) files.push_back(entry.path().string());
      }
      return !files.empty();
    });
    return files;
  }

  PrivateCupsServer server;
};

// Catches Print that shows no dialog or prints nothing, a dialog whose printer, card
// choice or copies do not reach the job, and cards printed that were not chosen.
TEST_F(PrintCommandTest, CardSheetPrintsTheChosenCardsOnTheChosenQueue) {
  if (!server.Skipped().empty()) GTEST_SKIP() << "no private CUPS server: " << server.Skipped();
  ::setenv("CUPS_SERVER", server.Address().c_str(), 1);
  MakeProgramFolder();
  AddPlugins({"Quorline.so", "Clustra.so"});
  ASSERT_TRUE(Start("/Sign"));
  RPrintManager& printers = RPrintManager::GetPrintManager();
  printers.AttachedPrintersChanged("devices");
  RPrinter* queue = printers.FindPrinter(RMBCString(PrivateCupsServer::kQueue), kPrinterSameName);
  ASSERT_NE(queue, nullptr);
  const int queueIndex = printers.GetPrinterIndex(queue);

  const RProjectParams params(kNineCardSheet, 0, 0, GetProjectTypeList().FindByType(kNineCardSheet));
  RCalimorDocument* document = app->CreateProjectDocument(params, false);
  ASSERT_NE(document, nullptr);
  win::headless::PumpMessages();
  AddText(*document, "Personaggio");
  Alerts().clear();

  win::headless::QueueModalAnswer([&](const win::detail::ModalRequest& request) -> INT_PTR {
    HWND dialog = request.window;
    ChoosePrinter(dialog, queueIndex);
    auto* preview = dynamic_cast<RSelectablePreviewCtrl*>(CWnd::FromHandlePermanent(GetDlgItem(dialog, kPreviewId)));
    if (preview == nullptr) {
      ADD_FAILURE() << "no card preview";
      return IDCANCEL;
    }
    // Down the first column of the three by three cards.
    const RIntRect first = preview->GetItemScreenRect(0, 0), last = preview->GetItemScreenRect(0, 6);
    win::headless::Drag(preview->GetSafeHwnd(), POINT{(first.left + first.right) / 2, (first.top + first.bottom) / 2},
                        POINT{(last.left + last.right) / 2, (last.top + last.bottom) / 2});
    win::headless::PumpMessages();
    SetDlgItemTextA(dialog, kCopiesEditId, "2");
    ClickOk(dialog);
    return IDCANCEL;
  });
  Command(kCmdFilePrint);
  EXPECT_TRUE(Alerts().empty()) << Alerts().front();
  EXPECT_EQ(document->GetPrinter(), queue);

  const std::vector<std::string> files = WaitForOutput();
  ASSERT_EQ(files.size(), 1u) << RunCommand("cat " + Quoted(server.Log()));
  EXPECT_NE(RunCommand("pdfinfo " + Quoted(files[0])).find("Pages:           2"), std::string::npos);
  if (const char* keep = std::getenv("PRINT_TEST_PNG_DIR")) {
    RunCommand("pdftoppm -r 30 -png " + Quoted(files[0]) + " " + Quoted(std::string(keep) + "/printed-cards"));
  }
  // The dialog's choice is the sheet's: the first column only.
  RPanel* cards = document->GetProject()->GetPanel(0);
  for (int32_t item = 0; item < cards->GetItemInfoArray().Count(); ++item) {
    EXPECT_EQ(cards->GetItemInfoArray().GetAt(item)->IsSelected(), item % 3 == 0) << item;
  }
  // Each page carries the cards' text.
  for (int page = 1; page <= 2; ++page) {
    SCOPED_TRACE(page);
    const std::string raster = folder + "/page" + std::to_string(page);
    RunCommand("pdftoppm -r 40 -gray -singlefile -f " + std::to_string(page) + " -l " + std::to_string(page) + " " +
               Quoted(files[0]) + " " + Quoted(raster));
    const zyl::testing::NetpbmPicture ink = zyl::testing::ReadNetpbm(raster + ".pgm");
    ASSERT_FALSE(ink.Empty());
    EXPECT_GT(zyl::testing::CountPixels(ink, [](const uint8_t* p) { return p[0] < 160; }), 0);
  }
}

// Catches a card printed to a queue whose device cannot be opened taken as printed (the
// program went on to ask for the paper to be turned) or told as an unexplained error.
TEST_F(PrintCommandTest, ACardOnABrokenQueueSaysWhichPrinterFailedAndWhy) {
  if (!server.Skipped().empty()) GTEST_SKIP() << "no private CUPS server: " << server.Skipped();
  ASSERT_TRUE(server.AddQueue("Guasta", "serial:/dev/zyl-missing-device"));
  ::setenv("CUPS_SERVER", server.Address().c_str(), 1);
  MakeProgramFolder();
  ASSERT_TRUE(Start("/Sign"));
  RPrintManager& printers = RPrintManager::GetPrintManager();
  printers.AttachedPrintersChanged("devices");
  RPrinter* queue = printers.FindPrinter(RMBCString("Guasta"), kPrinterSameName);
  ASSERT_NE(queue, nullptr);
  const int queueIndex = printers.GetPrinterIndex(queue);
  constexpr int32_t kFoldedCard = 7;
  const RProjectParams params(kFoldedCard, 0, 0, GetProjectTypeList().FindByType(kFoldedCard));
  RCalimorDocument* document = app->CreateProjectDocument(params, false);
  ASSERT_NE(document, nullptr);
  win::headless::PumpMessages();
  Alerts().clear();

  win::headless::QueueModalAnswer([&](const win::detail::ModalRequest& request) -> INT_PTR {
    HWND dialog = request.window;
    ChoosePrinter(dialog, queueIndex);
    ClickOk(dialog);
    return IDCANCEL;
  });
  Command(kCmdFilePrint);
  ASSERT_EQ(Alerts().size(), 1u);
  EXPECT_EQ(Alerts().front().rfind("Stampa non riuscita su \"Guasta\": ", 0), 0u) << Alerts().front();
  EXPECT_EQ(RunCommand("lpstat -h " + Quoted(server.Socket()) + " -o Guasta"), "");
}

}  // namespace
}  // namespace shell_test
