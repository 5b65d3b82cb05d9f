// The printer's properties window, answered headless, and what its choices do to the
// printer's later jobs: the page of a "PDF" job, the options of a CUPS job.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>

#include "PrintingTestSupport.h"
#include "RPrinter.h"
#include "RPrinterDrawingSurface.h"
#include "RSolidColor.h"
#include "StandaloneFixture.h"
#include "win/controls.h"
#include "win/printer_choices.h"
#include "zyl_testing/PrivateCupsServer.h"
#include "zyl_testing/folder_events.h"

namespace standalone_test {
namespace {

using printing_test::Quoted;
using printing_test::RunCommand;

constexpr int kPaperCombo = 1100;
constexpr int kOrientationCombo = 1101;
constexpr int kColorCombo = 1102;

class RPrinterPropertiesTest : public StandaloneTest {
 protected:
  void SetUp() override {
    StandaloneTest::SetUp();
    printing_test::UseNoCupsServer(temporary);
    documents = temporary.File("Documenti");
    ::setenv("XDG_DOCUMENTS_DIR", documents.c_str(), 1);
  }

  // Opens the window on `printer`, lets `act` choose in it, then clicks `button`.
  bool Answer(RPrinter& printer, std::function<void(HWND)> act, int button) {
    win::headless::QueueModalAnswer([this, act, button](const win::detail::ModalRequest& request) -> INT_PTR {
      act(request.window);
      KeepPicture(request.window);
      win::headless::Click(::GetDlgItem(request.window, button), 4, 4);
      return 0;
    });
    return printer.ShowPropertiesWindow(app->m_pMainWnd->GetSafeHwnd());
  }

  static void Choose(HWND window, int combo, int index) { ::SendDlgItemMessageA(window, combo, CB_SETCURSEL, index, 0); }

  static std::vector<std::string> Entries(HWND window, int combo) {
    std::vector<std::string> entries;
    const int count = int(::SendDlgItemMessageA(window, combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      char text[64] = {};
      ::SendDlgItemMessageA(window, combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
      entries.push_back(text);
    }
    return entries;
  }

  void KeepPicture(HWND window) {
    win::headless::PumpMessages();
    const std::string png = temporary.File("proprieta.png");
    EXPECT_TRUE(win::headless::SavePng(window, png.c_str(), true));
    if (const char* keep = getenv("ZYL_KEEP_PNG")) {
      std::filesystem::copy_file(png, std::string(keep) + "/proprieta.png",
                                 std::filesystem::copy_options::overwrite_existing);
    }
  }

  // A one-page job on `printer` as a project on tall Letter would print it.
  static bool PrintJob(RPrinter& printer, const char* name) {
    RPreferPaperScope paper(&printer, RPrinter::kLetter, RPrinter::kTall);
    RPrinterDrawingSurface* surface = printer.CreateDrawingSurface(nullptr);
    surface->GetDocumentInfo().fDocumentName = name;
    bool ok = surface->OpenDocument() && surface->OpenPage();
    if (ok) {
      surface->SetFillColor(RSolidColor(kBlack));
      surface->FillRectangle(RIntRect(100, 100, 300, 300));
      surface->ClosePage();
      surface->CloseDocument();
    }
    printer.DestroyDrawingSurface(surface);
    return ok;
  }

  std::string PageSize(const char* name) {
    const std::string info = RunCommand("pdfinfo " + Quoted(documents + "/" + name + ".pdf"));
    const size_t at = info.find("Page size:");
    return at == std::string::npos ? info : info.substr(at, info.find('\n', at) - at);
  }

  std::string documents;
};

// Catches a choice that the window answers as no change, that a project's own paper
// overrides at the next job, or that never reaches the PDF's page.
TEST_F(RPrinterPropertiesTest, ChosenPaperAndOrientationShapeTheNextPdfJob) {
  struct Case {
    int combo;
    int index;
    const char* pageSize;
  } cases[] = {{kOrientationCombo, 1, "792 x 612 pts"}, {kPaperCombo, 2, "(A4)"}};
  for (const Case& c : cases) {
    RPrinter printer;
    printer.PreferPaper(RPrinter::kLetter, RPrinter::kTall);
    EXPECT_TRUE(Answer(printer, [&](HWND window) { Choose(window, c.combo, c.index); }, IDOK)) << c.pageSize;
    ASSERT_TRUE(PrintJob(printer, "Scelta"));
    EXPECT_NE(PageSize("Scelta").find(c.pageSize), std::string::npos) << PageSize("Scelta");
    std::filesystem::remove(documents + "/Scelta.pdf");
  }
}

// Catches Cancel or an unchanged OK that keeps, or reports, a change.
TEST_F(RPrinterPropertiesTest, CancelAndUnchangedOkChangeNothing) {
  RPrinter printer;
  printer.PreferPaper(RPrinter::kLetter, RPrinter::kTall);
  EXPECT_FALSE(Answer(printer, [](HWND window) { Choose(window, kOrientationCombo, 1); }, IDCANCEL));
  EXPECT_FALSE(Answer(printer, [](HWND) {}, IDOK));
  EXPECT_EQ(printer.GetJobSettings(), RPrinter::RJobSettings());
  EXPECT_EQ(printer.GetOrientation(), RPrinter::kTall);
  ASSERT_TRUE(PrintJob(printer, "Invariato"));
  EXPECT_NE(PageSize("Invariato").find("612 x 792 pts"), std::string::npos) << PageSize("Invariato");
}

// Catches a CUPS destination whose media or colour choices are not offered, or whose
// chosen colour mode does not go with the job.
TEST_F(RPrinterPropertiesTest, CupsDestinationListsItsChoicesAndItsJobCarriesThem) {
  zyl_testing::PrivateCupsServer server;
  if (!server.Skipped().empty()) GTEST_SKIP() << "no private CUPS server: " << server.Skipped();
  ::setenv("CUPS_SERVER", server.Socket().c_str(), 1);
  RPrinter queue{RMBCString(zyl_testing::PrivateCupsServer::kQueue)};
  ASSERT_FALSE(queue.IsTemplate());
  std::vector<std::string> papers, colors;
  EXPECT_TRUE(Answer(queue,
                     [&](HWND window) {
                       papers = Entries(window, kPaperCombo);
                       colors = Entries(window, kColorCombo);
                       for (size_t i = 0; i < colors.size(); ++i) {
                         if (colors[i] == "Bianco e nero") Choose(window, kColorCombo, int(i));
                       }
                     },
                     IDOK));
  for (const char* paper : {"Letter", "Legal", "A4", "A3"}) {
    EXPECT_NE(std::find(papers.begin(), papers.end(), paper), papers.end()) << paper;
  }
  EXPECT_EQ(colors.size(), 2u);
  EXPECT_EQ(queue.GetJobSettings().color, DMCOLOR_MONOCHROME);
  ASSERT_TRUE(PrintJob(queue, "Grigio"));

  // The job's attributes as the scheduler keeps them, once it has printed.
  std::string attributes;
  const std::string spool = server.Output() + "/../spool";
  zyl::testing::WaitForFolderChange(spool, [&] {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(spool, ignored)) {
      if (entry.path().filename().string().rfind("c", 0) != 0) continue;
      std::ifstream file(entry.path(), std::ios::binary);
      attributes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    return attributes.find("monochrome") != std::string::npos;
  });
  const size_t option = attributes.find("print-color-mode");
  ASSERT_NE(option, std::string::npos);
  EXPECT_EQ(attributes.find("monochrome", option), option + 16 + 2) << "the value follows its name";
  EXPECT_NE(attributes.find("na_letter_8.5x11in"), std::string::npos);
  server.Stop();
  printing_test::UseNoCupsServer(temporary);
}

}  // namespace
}  // namespace standalone_test
