#include "RPrintManager.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>

#include "PrintingTestSupport.h"
#include "win/printers.h"

namespace {

class RPrintManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    printing_test::UseNoCupsServer(folder);
    ::setenv("ZYL_USER_DATA", folder.File("user").c_str(), 1);
    ::setenv("XDG_DOCUMENTS_DIR", folder.File("Documenti").c_str(), 1);
    manager.AttachedPrintersChanged("devices");
  }
  zyl::testing::TemporaryFolder folder;
  RPrintManager& manager = RPrintManager::GetPrintManager();
};

// Catches a manager without the printer that is always there, or without a default.
TEST_F(RPrintManagerTest, PdfPrinterIsThereAndDefaultWithoutCups) {
  RPrinter* pdf = manager.FindPrinter(RMBCString("pdf"), kPrinterSameName);
  ASSERT_NE(pdf, nullptr);
  EXPECT_EQ(manager.GetDefaultPrinter(), pdf);
  EXPECT_EQ(manager.GetDefaultPrinterIndex(), manager.GetPrinterIndex(pdf));
  EXPECT_FALSE(pdf->IsTemplate());
  EXPECT_TRUE(manager.CanTestDefaultPrinter());
  manager.SetDefaultPrinter(manager.GetPrinterCollection().Count());
  EXPECT_EQ(manager.GetDefaultPrinter(), pdf);
}

// Catches a stored printer that is not kept, or one found by properties it lacks.
TEST_F(RPrintManagerTest, AddedTemplateIsFoundOnlyByWhatItShares) {
  auto* stored = new RPrinter(RMBCString("Ufficio"));
  ASSERT_TRUE(stored->IsTemplate());
  EXPECT_EQ(manager.FindPrinter(stored, 0x36), nullptr);
  EXPECT_EQ(manager.AddPrinterA(stored), stored);
  EXPECT_GE(manager.GetPrinterIndex(stored), 0);
  EXPECT_EQ(manager.FindPrinter(stored, 0x36), stored);
  EXPECT_EQ(manager.FindPrinter(RMBCString("UFFICIO"), 0x40E), stored);
}

// Catches a server that accepts and then never answers holding the program: the
// enumeration gives up after the timeout and "PDF" stays the default.
TEST_F(RPrintManagerTest, SilentCupsServerGivesUpWithinTheTimeout) {
  const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::listen(listener, 4), 0);
  socklen_t length = sizeof address;
  ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
  ::setenv("CUPS_SERVER", ("127.0.0.1:" + std::to_string(ntohs(address.sin_port))).c_str(), 1);
  win::printers::SetServerTimeout(500);
  manager.AttachedPrintersChanged("devices");
  win::printers::SetServerTimeout(5000);
  ::close(listener);
  ASSERT_NE(manager.GetDefaultPrinter(), nullptr);
  EXPECT_EQ(manager.GetDefaultPrinter()->GetPrinterName(), RMBCString("PDF"));
  int attached = 0;
  for (RPrinter* p : manager.GetPrinterCollection()) attached += !p->IsTemplate();
  EXPECT_EQ(attached, 1);
}

// Catches readings turned the wrong way, calibrations stored for the wrong
// orientation, or a stored calibration that a fresh printer does not get.
TEST_F(RPrintManagerTest, CalibrationIsCompensatedStoredAndReloaded) {
  RPrinter* pdf = manager.GetDefaultPrinter();
  RPreferPaperScope letter(pdf, RPrinter::kLetter, RPrinter::kTall);
  const RRect<long> nominal = pdf->GetPrintableArea();
  EXPECT_EQ(manager.CompensatePrintableArea(RRect<long>(17, 17, 17, 17), RSize<long>(0, 0), pdf), nominal);
  const long s = RPrintManager::kCalibrationStep;
  const RRect<long> calibrated =
      manager.CompensatePrintableArea(RRect<long>(19, 17, 16, 17), RSize<long>(1, -2), pdf);
  EXPECT_EQ(calibrated, RRect<long>(nominal.left + 2 * s - s, nominal.top + 2 * s, nominal.right + s - s,
                                    nominal.bottom + 2 * s));

  manager.UpdatePrinterFromDatabase(pdf, calibrated);
  EXPECT_EQ(pdf->GetAdjustedPrintableArea(RPrinter::kLetter, RPrinter::kTall), calibrated);
  EXPECT_EQ(pdf->GetAdjustedPrintableArea(RPrinter::kLetter, RPrinter::kWide),
            pdf->GetPrintableArea(RPrinter::kLetter, RPrinter::kWide));

  RPrinter fresh(RMBCString("PDF"));
  EXPECT_EQ(fresh.GetCalibration(RPrinter::kTall), RPrinter::RCalibration{});
  manager.UpdatePrinterFromDatabase(&fresh);
  EXPECT_EQ(fresh.GetAdjustedPrintableArea(RPrinter::kLetter, RPrinter::kTall), calibrated);
  manager.UpdatePrinterFromDatabase(pdf, nominal);
}

// Catches test or confirmation pages that report printed without a page.
TEST_F(RPrintManagerTest, TestAndConfirmationPagesPrint) {
  RPrinter* pdf = manager.GetDefaultPrinter();
  EXPECT_TRUE(manager.PrintTestPage(pdf, 1, 2));
  EXPECT_TRUE(manager.PrintConfirmationPage(pdf, pdf->GetPrintableArea(), 1, 2));
  EXPECT_TRUE(std::filesystem::exists(folder.File("Documenti/Pagina test.pdf")));
  EXPECT_TRUE(std::filesystem::exists(folder.File("Documenti/Pagina conferma stampa.pdf")));
  // The test page carries what the wizard asks the user to read back.
  const std::string text =
      printing_test::RunCommand("pdftotext " + printing_test::Quoted(folder.File("Documenti/Pagina test.pdf")) + " -");
  EXPECT_NE(text.find("Che cosa vedi?"), std::string::npos) << text;
  for (const char* mark : {"1", "17", "32", "a", "p", "aa", "pp"})
    EXPECT_NE(text.find(std::string("\n") + mark + "\n"), std::string::npos) << mark;
  RPrinter absent(RMBCString("Assente"));
  EXPECT_FALSE(manager.PrintTestPage(&absent, 1, 2));
}

}  // namespace
