// Printers of a real CUPS scheduler with the virtual PDF printer.
#include <gtest/gtest.h>

#include <filesystem>

#include "FrameworkErrors.h"
#include "PrintingTestSupport.h"
#include "RAlert.h"
#include "RCancelPrintingSignal.h"
#include "RPrintManager.h"
#include "RPrinterDrawingSurface.h"
#include "RSolidColor.h"
#include "zyl_testing/PrivateCupsServer.h"

namespace {

using zyl_testing::PrivateCupsServer;
using printing_test::Quoted;
using printing_test::RunCommand;

std::string gAlerts;

class CupsPrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!server.Skipped().empty()) GTEST_SKIP() << "no private CUPS server: " << server.Skipped();
    ::setenv("CUPS_SERVER", server.Socket().c_str(), 1);
    ::setenv("ZYL_USER_DATA", scratch.File("user").c_str(), 1);
    manager.AttachedPrintersChanged("devices");
    queue = manager.FindPrinter(RMBCString(PrivateCupsServer::kQueue), kPrinterSameName);
    ASSERT_NE(queue, nullptr);
    gAlerts.clear();
    RAlert::SetPresenter([](const char* text, const char*, UINT) {
      gAlerts += std::string(text) + "\n";
      return IDOK;
    });
  }
  void TearDown() override {
    RAlert::SetPresenter(nullptr);
    server.Stop();
    printing_test::UseNoCupsServer(scratch);
    manager.AttachedPrintersChanged("devices");
  }

  // Starts a job of `pages` pages, each with its number on it; the surface is left
  // with the document open.
  RPrinterDrawingSurface* StartJob(const char* name, int pages, RCancelPrintingSignal* cancel) {
    RPrinterDrawingSurface* surface = queue->CreateDrawingSurface(cancel);
    surface->GetDocumentInfo().fDocumentName = name;
    EXPECT_TRUE(surface->OpenDocument());
    for (int page = 1; page <= pages; ++page) {
      EXPECT_TRUE(surface->OpenPage());
      surface->SetFillColor(RSolidColor(kBlack));
      surface->FillRectangle(RIntRect(100, 100 * page, 300, 100 * page + 100));
      surface->ClosePage();
    }
    return surface;
  }

  // The PDF files in the virtual printer's folder once `count` are there and readable.
  std::vector<std::string> WaitForOutput(size_t count) {
    std::vector<std::string> files;
    for (int attempt = 0; attempt < 1200; ++attempt) {  // a generous limit: 2 minutes
      files.clear();
      std::error_code ignored;
      for (const auto& entry : std::filesystem::directory_iterator(server.Output(), ignored)) {
        int status = 1;
        RunCommand("pdfinfo " + Quoted(entry.path().string()) + " >/dev/null 2>&1", &status);
        if (status == 0) files.push_back(entry.path().string());
      }
      if (files.size() >= count) break;
      ::usleep(100000);
    }
    std::sort(files.begin(), files.end());
    return files;
  }

  zyl::testing::TemporaryFolder scratch;
  PrivateCupsServer server;
  RPrintManager& manager = RPrintManager::GetPrintManager();
  RPrinter* queue = nullptr;
};

// Catches a destination listed without its papers or port, and a default that does
// not follow CUPS's.
TEST_F(CupsPrinterTest, DestinationIsListedWithItsMedia) {
  EXPECT_FALSE(queue->IsTemplate());
  EXPECT_EQ(queue->GetPortName(), RMBCString("cups-pdf:/zyltest") + std::to_string(::getpid()).c_str());
  for (int paper : {RPrinter::kLetter, RPrinter::kLegal, RPrinter::kA4, RPrinter::kA3}) {
    SCOPED_TRACE(paper);
    EXPECT_TRUE(queue->IsPaperSupported(paper));
    const RRect<long> area = queue->GetPrintableArea(paper, RPrinter::kTall);
    const RRect<long> sheet = queue->CalcPaperRect(paper, false);
    EXPECT_FALSE(area.IsEmpty());
    EXPECT_TRUE(area.left >= 0 && area.top >= 0 && area.right <= sheet.right && area.bottom <= sheet.bottom);
  }
  EXPECT_NE(manager.GetDefaultPrinter(), queue);

  RunCommand("/usr/sbin/lpadmin -h " + Quoted(server.Socket()) + " -d " + PrivateCupsServer::kQueue);
  EXPECT_TRUE(manager.AttachedPrintersChanged("devices") & kDefaultPrinterChanged);
  EXPECT_EQ(manager.GetDefaultPrinter(), queue);

  // A queue sent elsewhere is the same printer with changed settings.
  RunCommand("/usr/sbin/lpadmin -h " + Quoted(server.Socket()) + " -p " + PrivateCupsServer::kQueue +
             " -v cups-pdf:/altrove");
  EXPECT_EQ(manager.AttachedPrintersChanged("devices"), kPrinterSettingsChanged);
  EXPECT_EQ(queue->GetPortName(), RMBCString("cups-pdf:/altrove"));
}

// Catches a one-sided destination taken for a two-sided one (no question to turn the
// paper) and a destination set to print both sides still asking; the virtual PDF
// printer prints one side whatever it is told, a template never prints both sides and
// the built-in "PDF" printer always does.
TEST_F(CupsPrinterTest, TwoSidedDestinationIsToldFromItsDuplexSetting) {
  constexpr const char* kDuplexPpd = "/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd";
  constexpr const char* kDuplexQueue = "ZylFronteRetro";
  EXPECT_FALSE(queue->PrintsBothSides());
  RunCommand("/usr/sbin/lpadmin -h " + Quoted(server.Socket()) + " -p " + PrivateCupsServer::kQueue +
             " -o sides-default=two-sided-long-edge");
  EXPECT_FALSE(queue->PrintsBothSides());
  RPrinter* pdf = manager.FindPrinter(RMBCString("PDF"), kPrinterSameName);
  ASSERT_NE(pdf, nullptr);
  EXPECT_TRUE(pdf->PrintsBothSides());
  if (!std::filesystem::exists(kDuplexPpd)) GTEST_SKIP() << "no printer description with two-sided printing";

  const std::string admin = "/usr/sbin/lpadmin -h " + Quoted(server.Socket()) + " -p " + kDuplexQueue;
  int status = 1;
  RunCommand(admin + " -E -v cups-pdf:/fronteretro -P " + kDuplexPpd + " 2>&1", &status);
  ASSERT_EQ(status, 0);
  manager.AttachedPrintersChanged("devices");
  RPrinter* duplex = manager.FindPrinter(RMBCString(kDuplexQueue), kPrinterSameName);
  ASSERT_NE(duplex, nullptr);
  // The queue's two-sided choice as its printer description names it.
  struct Case {
    const char* duplex;
    bool bothSides;
  };
  for (const Case& c : {Case{"DuplexNoTumble", true}, Case{"None", false}, Case{"DuplexTumble", true}}) {
    SCOPED_TRACE(c.duplex);
    RunCommand(admin + " -o Duplex=" + c.duplex + " 2>&1", &status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(duplex->PrintsBothSides(), c.bothSides);
  }
  RPrinter stored(*duplex);
  stored.MakeTemplate(1);
  EXPECT_FALSE(stored.PrintsBothSides());
}

// Catches a job that does not reach the printer whole.
TEST_F(CupsPrinterTest, PrintedJobArrivesAsAPdf) {
  RPrinterDrawingSurface* surface = StartJob("Lavoro di prova", 2, nullptr);
  EXPECT_NO_THROW(surface->CloseDocument());
  queue->DestroyDrawingSurface(surface);
  const std::vector<std::string> files = WaitForOutput(1);
  ASSERT_EQ(files.size(), 1u) << RunCommand("cat " + Quoted(server.Log()));
  EXPECT_NE(RunCommand("pdfinfo " + Quoted(files[0])).find("Pages:           2"), std::string::npos);
}

// Catches a cancelled job of which pages still print: only the next job arrives.
TEST_F(CupsPrinterTest, CancelledJobPrintsNothing) {
  RCancelPrintingSignal cancel;
  RPrinterDrawingSurface* surface = StartJob("Annullato", 1, &cancel);
  EXPECT_TRUE(surface->OpenPage());
  cancel.SignalCancel();
  surface->ClosePage();
  EXPECT_NO_THROW(surface->CloseDocument());
  queue->DestroyDrawingSurface(surface);

  surface = StartJob("Dopo", 3, nullptr);
  surface->CloseDocument();
  queue->DestroyDrawingSurface(surface);
  const std::vector<std::string> files = WaitForOutput(1);
  ASSERT_EQ(files.size(), 1u);
  EXPECT_NE(RunCommand("pdfinfo " + Quoted(files[0])).find("Pages:           3"), std::string::npos);
}

// The alert of a job that CloseDocument failed, empty when it did not throw the code
// of a failure already told.
std::string FailedCloseAlert(RPrinterDrawingSurface* surface) {
  try {
    surface->CloseDocument();
  } catch (YException code) {
    EXPECT_EQ(code, kErrSilentFailure);
    return gAlerts;
  }
  return "";
}

// Catches a job refused by its queue, or lost on a device that cannot be opened,
// reported as printed or as an unexplained error.
TEST_F(CupsPrinterTest, AFailedJobTellsWhichPrinterFailedAndWhy) {
  ASSERT_TRUE(server.AddQueue("Rifiuta", "cups-pdf:/"));
  ASSERT_TRUE(server.RejectJobs("Rifiuta"));
  ASSERT_TRUE(server.AddQueue("Guasta", "serial:/dev/zyl-missing-device"));
  manager.AttachedPrintersChanged("devices");
  struct Case {
    const char* queue;
    const char* reason;
  } cases[] = {{"Rifiuta", ": non accetta lavori."}, {"Guasta", ": "}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.queue);
    gAlerts.clear();
    queue = manager.FindPrinter(RMBCString(c.queue), kPrinterSameName);
    ASSERT_NE(queue, nullptr);
    RPrinterDrawingSurface* surface = StartJob("Non stampato", 1, nullptr);
    const std::string alert = FailedCloseAlert(surface);
    queue->DestroyDrawingSurface(surface);
    EXPECT_EQ(alert.rfind(std::string("Stampa non riuscita su \"") + c.queue + "\"" + c.reason, 0), 0u) << alert;
  }
}

// Catches a server that went away being reported as a printed job.
TEST_F(CupsPrinterTest, ServerGoneGivesThePrintingError) {
  RPrinterDrawingSurface* surface = StartJob("Perso", 1, nullptr);
  server.Stop();
  EXPECT_EQ(FailedCloseAlert(surface), std::string("Stampa non riuscita su \"") + PrivateCupsServer::kQueue +
                                           "\": non raggiungibile.\n");
  queue->DestroyDrawingSurface(surface);
  surface = queue->CreateDrawingSurface(nullptr);
  EXPECT_THROW(surface->OpenDocument(), YException);
  queue->DestroyDrawingSurface(surface);

  // The printer is gone from the list but lives on, as a template, for its holders.
  EXPECT_TRUE(manager.AttachedPrintersChanged("devices") & kPrintersAddedOrRemoved);
  EXPECT_TRUE(queue->IsTemplate());
  EXPECT_EQ(manager.GetPrinterIndex(queue), -1);
  EXPECT_EQ(manager.GetDefaultPrinter()->GetPrinterName(), RMBCString("PDF"));
}

}  // namespace
