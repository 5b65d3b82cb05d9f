// The printer calibration wizard: the readings and their maps, the clip's place, and
// the wizard run headless on the "PDF" printer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "PrintCalibrationWizard.h"
#include "PrintingTestSupport.h"
#include "RAlert.h"
#include "RCalibrationReadings.h"
#include "RPrintManager.h"
#include "RPrinter.h"
#include "win/constants.h"
#include "win/controls/control_messages.h"
#include "win/controls/dialogs.h"
#include "win/detail/headless.h"
#include "win/window.h"
#include "zyl_testing/PrivateCupsServer.h"
#include "zyl_testing/folder_events.h"
#include "zyl_testing/netpbm.h"

namespace {

namespace headless = win::headless;

TEST(CalibrationMapsTest, LettersReadTheirShifts) {
  const struct {
    const char* horizontal;
    const char* vertical;
    int value;
  } cases[] = {{"a", "aa", -7}, {"b", "bb", -6}, {"g", "gg", -1}, {"h", "hh", 0}, {"i", "ii", 0},
               {"j", "jj", 1},  {"o", "oo", 6},  {"p", "pp", 7},  {"H", "HH", 0}, {"P", "Pp", 7}};
  for (const auto& c : cases) {
    int h = 99, v = 99;
    EXPECT_TRUE(RHorizontalCalibrationMap().Lookup(c.horizontal, h)) << c.horizontal;
    EXPECT_TRUE(RVerticalCalibrationMap().Lookup(c.vertical, v)) << c.vertical;
    EXPECT_EQ(h, c.value) << c.horizontal;
    EXPECT_EQ(v, c.value) << c.vertical;
  }
  int untouched = 42;
  for (const char* missing : {"q", "", "aa", "ab", "1"}) {
    EXPECT_FALSE(RHorizontalCalibrationMap().Lookup(missing, untouched)) << missing;
    EXPECT_EQ(untouched, 42);
  }
  EXPECT_FALSE(RVerticalCalibrationMap().Lookup("ab", untouched));
  EXPECT_FALSE(RVerticalCalibrationMap().Lookup("a", untouched));
}

// The checks of the letter fields, and what the default readings give.
TEST(CalibrationReadingsTest, LetterFieldsAcceptOnlyMappedReadings) {
  const struct {
    const char* typed;
    uint32_t refusal;
    const char* kept;
  } horizontal[] = {{"H", 0, "h"}, {"h", 0, "h"}, {"q", 6632, "q"}, {"", 6631, ""},
                    {"ab", 0, "a"}, {"0", 6632, "0"}, {"P", 0, "p"}};
  for (const auto& c : horizontal) {
    CString letter = c.typed;
    EXPECT_EQ(CheckHorizontalLetter(letter).stringId, c.refusal) << c.typed;
    EXPECT_EQ(std::string(letter.GetString()), c.kept) << c.typed;
  }
  const struct {
    const char* typed;
    uint32_t refusal;
  } vertical[] = {{"hh", 0}, {"HH", 0}, {"pp", 0}, {"", 6631}, {"ab", 6633}, {"qq", 6633}, {"a", 6633}, {"aab", 0}};
  for (const auto& c : vertical) {
    CString letters = c.typed;
    EXPECT_EQ(CheckVerticalLetters(letters).stringId, c.refusal) << c.typed;
  }
  EXPECT_EQ(CalibrationFolds("h", "hh"), RSize<long>(0, 0));
  EXPECT_EQ(CalibrationFolds("a", "pp"), RSize<long>(7, -7));
  EXPECT_EQ(CalibrationFolds("i", "jj"), RSize<long>(1, 0));
}

// The tall clip's rectangle placed in three controls: as wide as the control allows,
// in the clip's proportions, at the control's top-left corner.
TEST(CalibrationReadingsTest, ClipFitsItsControl) {
  const RRect<long> tall(27, 23, 118, 162);
  const struct {
    RRect<long> control;
    RRect<long> expected;
  } cases[] = {
      {RRect<long>(10, 20, 101, 159), RRect<long>(10, 20, 101, 159)},   // the clip's own size
      {RRect<long>(0, 0, 182, 400), RRect<long>(0, 0, 182, 278)},      // twice as wide: width bound
      {RRect<long>(5, 5, 400, 74), RRect<long>(5, 5, 51, 74)},         // half as high: height bound
  };
  for (const auto& c : cases) {
    const RRect<long> placed = FitClipToControl(c.control, tall);
    EXPECT_EQ(placed, c.expected) << c.control.Width() << " x " << c.control.Height();
    EXPECT_LE(placed.Width(), c.control.Width());
    EXPECT_LE(placed.Height(), c.control.Height());
  }
}

class CalibrationWizardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::ClearModalAnswers();
    Alerts().clear();
    RAlert::SetPresenter([](const char* text, const char*, UINT) {
      Alerts().push_back(text);
      return IDOK;
    });
  }
  void TearDown() override {
    headless::ClearModalAnswers();
    RAlert::SetPresenter(nullptr);
  }
  // The messages shown so far: the program's alerts and the data exchange's own boxes.
  static size_t Messages() {
    size_t boxes = 0;
    for (const headless::SeenModal& seen : headless::ModalRequests())
      boxes += seen.kind == win::detail::ModalKind::MessageBox ? 1 : 0;
    return Alerts().size() + boxes;
  }
  static std::vector<std::string>& Alerts() {
    static std::vector<std::string> alerts;
    return alerts;
  }
  static void Press(HWND window, int id) {
    HWND button = ::GetDlgItem(window, id);
    RECT box{};
    ::GetClientRect(button, &box);
    headless::Click(button, box.right / 2, box.bottom / 2);
    headless::PumpMessages();
  }
  // The page of the sheet now shown that holds control `id`.
  static HWND ShownPage(HWND sheet, int id) {
    for (HWND page = ::GetWindow(sheet, GW_CHILD); page != nullptr; page = ::GetWindow(page, GW_HWNDNEXT))
      if (::IsWindowVisible(page) && ::GetDlgItem(page, id) != nullptr) return page;
    return nullptr;
  }
  template <class Act>
  static void Answer(Act act) {
    headless::QueueModalAnswer([act](const win::detail::ModalRequest& request) -> INT_PTR {
      act(request.window);
      return 0;
    });
  }
};

// Catches Cancel that leaves the printer chosen on page one as the default.
TEST_F(CalibrationWizardTest, CancelAfterAPrinterChangeRestoresTheDefault) {
  RPrintManager& manager = RPrintManager::GetPrintManager();
  RPrinter* second = manager.AddPrinter(new RPrinter(RMBCString("Seconda")));
  ASSERT_NE(second, nullptr);
  const int before = manager.GetDefaultPrinterIndex();
  const int other = manager.GetPrinterIndex(second);
  ASSERT_NE(before, other);
  int during = -1;
  Answer([&](HWND sheet) {
    HWND page = ::GetWindow(sheet, GW_CHILD);
    while (page != nullptr && ::GetDlgItem(page, PrintTestPageOne::kPrinterCombo) == nullptr)
      page = ::GetWindow(page, GW_HWNDNEXT);
    ASSERT_NE(page, nullptr);
    HWND combo = ::GetDlgItem(page, PrintTestPageOne::kPrinterCombo);
    EXPECT_EQ(::SendMessageA(combo, CB_GETCURSEL, 0, 0), before);
    ::SendMessageA(combo, CB_SETCURSEL, other, 0);
    ::SendMessageA(page, WM_COMMAND, MAKEWPARAM(PrintTestPageOne::kPrinterCombo, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(combo));
    during = manager.GetDefaultPrinterIndex();
    Press(sheet, IDCANCEL);
  });
  PrintCalibrationWizard wizard(29075, nullptr, 0);
  EXPECT_EQ(wizard.DoModal(), IDCANCEL);
  EXPECT_EQ(during, other);
  EXPECT_EQ(manager.GetDefaultPrinterIndex(), before);
}

// The whole run on the "PDF" printer: the test page, readings refused and taken, both
// confirmation pages and "Fine!", which stores the calibration of each orientation.
TEST_F(CalibrationWizardTest, FineStoresBothOrientations) {
  RPrintManager& manager = RPrintManager::GetPrintManager();
  manager.SetDefaultPrinter(manager.GetPrinterIndex(manager.FindPrinter(RMBCString("PDF"), 0x36)));
  RPrinter* pdf = manager.GetDefaultPrinter();
  ASSERT_NE(pdf, nullptr);
  ASSERT_EQ(pdf->GetPrinterName(), RMBCString("PDF"));
  const int paper = RPrinter::kA4;
  const RRect<long> tallBefore = pdf->GetAdjustedPrintableArea(paper, RPrinter::kTall);
  const RRect<long> wideBefore = pdf->GetAdjustedPrintableArea(paper, RPrinter::kWide);
  std::vector<size_t> refusals;
  Answer([&](HWND sheet) {
    Press(sheet, ID_WIZNEXT);  // printer
    Press(sheet, ID_WIZNEXT);  // paper: prints the test page
    HWND tall = ShownPage(sheet, PrinterTestPageThree::kLeftField);
    ASSERT_NE(tall, nullptr);
    // Edge numbers outside 1 to 32 keep the page, each with one message.
    for (const char* number : {"0", "33"}) {
      ::SetDlgItemTextA(tall, PrinterTestPageThree::kLeftField, number);
      Press(sheet, ID_WIZNEXT);
      refusals.push_back(Messages());
      EXPECT_EQ(ShownPage(sheet, PrinterTestPageThree::kLeftField), tall) << number;
    }
    ::SetDlgItemTextA(tall, PrinterTestPageThree::kLeftField, "1");
    ::SetDlgItemTextA(tall, PrinterTestPageThree::kVerticalField, "ab");
    Press(sheet, ID_WIZNEXT);  // two different letters: refused
    refusals.push_back(Messages());
    ::SetDlgItemTextA(tall, PrinterTestPageThree::kVerticalField, "JJ");
    Press(sheet, ID_WIZNEXT);
    HWND wide = ShownPage(sheet, PrinterTestPageThree::kLeftField);
    ASSERT_NE(wide, tall);
    ::SetDlgItemTextA(wide, PrinterTestPageThree::kTopField, "32");
    ::SetDlgItemTextA(wide, PrinterTestPageThree::kHorizontalField, "a");
    Press(sheet, ID_WIZNEXT);
    HWND last = ShownPage(sheet, PrinterTestPageFive::kPrintButton);
    ASSERT_NE(last, nullptr);
    char next[32] = {};
    ::GetDlgItemTextA(sheet, ID_WIZNEXT, next, sizeof next);
    EXPECT_STREQ(next, "Fine!");
    Press(last, PrinterTestPageFive::kPrintButton);
    Press(sheet, ID_WIZNEXT);  // "Fine!"
  });
  PrintCalibrationWizard wizard(29075, nullptr, 0);
  wizard.DoModal();
  EXPECT_EQ(refusals, (std::vector<size_t>{1, 2, 3}));
  ASSERT_EQ(Alerts().size(), 2u);
  EXPECT_EQ(Alerts()[0], "Inserisci un valore compreso tra aa e pp");
  EXPECT_EQ(Alerts()[1], "Congratulazioni, hai completato il Processo di Allineamento di precisione per la stampa.");
  EXPECT_NE(pdf->GetAdjustedPrintableArea(paper, RPrinter::kTall), tallBefore);
  EXPECT_NE(pdf->GetAdjustedPrintableArea(paper, RPrinter::kWide), wideBefore);

  const std::string documents = std::string(std::getenv("XDG_DOCUMENTS_DIR"));
  for (const char* name : {"Pagina test.pdf", "Pagina conferma stampa.pdf"})
    EXPECT_TRUE(std::filesystem::exists(documents + "/" + name)) << name;
  const std::string text =
      printing_test::RunCommand("pdftotext " + printing_test::Quoted(documents + "/Pagina test.pdf") + " -");
  EXPECT_NE(text.find("Che cosa vedi?"), std::string::npos);
  // Every box number and fold letter the readings ask for is on the page.
  std::vector<std::string> marks;
  for (int k = 1; k <= 32; ++k) marks.push_back(std::to_string(k));
  for (char c = 'a'; c <= 'p'; ++c) {
    marks.push_back(std::string(1, c));
    marks.push_back(std::string(2, c));
  }
  for (const std::string& mark : marks) EXPECT_NE(text.find("\n" + mark + "\n"), std::string::npos) << mark;
}

// Catches a field that plays another field's clip, or a clip that does not show.
TEST_F(CalibrationWizardTest, EachFieldPlaysItsClip) {
  RPrintManager& manager = RPrintManager::GetPrintManager();
  manager.SetDefaultPrinter(manager.GetPrinterIndex(manager.FindPrinter(RMBCString("PDF"), 0x36)));
  std::vector<std::vector<uint32_t>> pictures;
  Answer([&](HWND sheet) {
    Press(sheet, ID_WIZNEXT);
    Press(sheet, ID_WIZNEXT);
    HWND page = ShownPage(sheet, PrinterTestPageThree::kLeftField);
    ASSERT_NE(page, nullptr);
    HWND animation = ::GetDlgItem(page, PrinterTestPageThree::kAnimation);
    const int fields[] = {PrinterTestPageThree::kLeftField,       PrinterTestPageThree::kTopField,
                          PrinterTestPageThree::kRightField,      PrinterTestPageThree::kBottomField,
                          PrinterTestPageThree::kHorizontalField, PrinterTestPageThree::kVerticalField};
    for (int field : fields) {
      ::SetFocus(::GetDlgItem(page, field));
      headless::PumpMessages();
      std::vector<uint32_t> pixels;
      int width = 0, height = 0;
      ASSERT_TRUE(headless::ReadPixels(animation, pixels, width, height));
      pictures.push_back(pixels);
    }
    Press(page, PrinterTestPageThree::kFourLetters);
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
    ASSERT_TRUE(headless::ReadPixels(animation, pixels, width, height));
    pictures.push_back(pixels);
    Press(sheet, IDCANCEL);
  });
  PrintCalibrationWizard wizard(29075, nullptr, 0);
  EXPECT_EQ(wizard.DoModal(), IDCANCEL);
  ASSERT_EQ(pictures.size(), 7u);
  for (size_t i = 0; i < pictures.size(); ++i) {
    EXPECT_GT(std::count(pictures[i].begin(), pictures[i].end(), 0x00FFFFFFu), 100) << i;  // the page shows
    for (size_t j = 0; j < i; ++j) EXPECT_NE(pictures[i], pictures[j]) << i << " and " << j;
  }
}

// A gray page as pdftoppm renders it.
using Raster = zyl::testing::NetpbmPicture;

Raster Render(const std::string& pdf, const std::string& stem, int dpi) {
  printing_test::RunCommand("pdftoppm -r " + std::to_string(dpi) + " -gray -aa no -aaVector no -singlefile " +
                            printing_test::Quoted(pdf) + " " + printing_test::Quoted(stem));
  return zyl::testing::ReadNetpbm(stem + ".pgm");
}

// The outer frame of a confirmation page: the first and last ink on a row and on a
// column a quarter of the way in, away from the centre cross.
RRect<long> FoundFrame(const Raster& page) {
  RRect<long> frame(-1, -1, -1, -1);
  const int row = page.height / 4, column = page.width / 4;
  for (int x = 0; x < page.width; ++x)
    if (page.Dark(x, row)) {
      if (frame.left < 0) frame.left = x;
      frame.right = x;
    }
  for (int y = 0; y < page.height; ++y)
    if (page.Dark(column, y)) {
      if (frame.top < 0) frame.top = y;
      frame.bottom = y;
    }
  return frame;
}

// The wizard on a queue of a CUPS scheduler of the test's own: what reaches the
// virtual PDF printer is the pages a user would hold.
class CalibrationOnCupsTest : public CalibrationWizardTest {
 protected:
  void SetUp() override {
    if (!server.Skipped().empty()) GTEST_SKIP() << "no private CUPS server: " << server.Skipped();
    CalibrationWizardTest::SetUp();
    ::setenv("CUPS_SERVER", server.Socket().c_str(), 1);
    manager.AttachedPrintersChanged("devices");
    queue = manager.FindPrinter(RMBCString(zyl_testing::PrivateCupsServer::kQueue), kPrinterSameName);
    ASSERT_NE(queue, nullptr);
    manager.SetDefaultPrinter(manager.GetPrinterIndex(queue));
  }
  void TearDown() override {
    CalibrationWizardTest::TearDown();
    server.Stop();
    printing_test::UseNoCupsServer(scratch);
    manager.AttachedPrintersChanged("devices");
  }

  // The PDF files of the virtual printer once `count` are there and readable.
  std::vector<std::string> WaitForPdfs(size_t count) {
    std::vector<std::string> files;
    zyl::testing::WaitForFolderChange(server.Output(), [&] {
      files.clear();
      std::error_code ignored;
      for (const auto& entry : std::filesystem::directory_iterator(server.Output(), ignored)) {
        int status = 1;
        printing_test::RunCommand("pdfinfo " + printing_test::Quoted(entry.path().string()) + " >/dev/null 2>&1",
                                  &status);
        if (status == 0) files.push_back(entry.path().string());
      }
      return files.size() >= count;
    });
    return files;
  }

  zyl::testing::TemporaryFolder scratch;
  zyl_testing::PrivateCupsServer server;
  RPrintManager& manager = RPrintManager::GetPrintManager();
  RPrinter* queue = nullptr;
};

// Catches a test page or confirmation page that does not arrive, and a confirmation
// frame that is not where the readings put the printable area. (The scheduler's
// filters keep the pages' pictures only: the marks are read on the "PDF" printer.)
TEST_F(CalibrationOnCupsTest, PagesArriveAndTheFrameLiesAtTheCompensatedArea) {
  struct Reading {
    const char* left;
    const char* top;
    const char* right;
    const char* bottom;
    const char* horizontal;
    const char* vertical;
  };
  // Inside the printable area, each edge by another number of steps, shifted by the folds.
  const Reading tall{"20", "18", "19", "21", "h", "jj"}, wide{"19", "20", "20", "20", "g", "ii"};
  Answer([&](HWND sheet) {
    Press(sheet, ID_WIZNEXT);  // printer
    Press(sheet, ID_WIZNEXT);  // paper: prints the test page
    for (const Reading* reading : {&tall, &wide}) {
      HWND page = ShownPage(sheet, PrinterTestPageThree::kLeftField);
      ASSERT_NE(page, nullptr);
      const std::pair<int, const char*> fields[] = {
          {PrinterTestPageThree::kLeftField, reading->left},
          {PrinterTestPageThree::kTopField, reading->top},
          {PrinterTestPageThree::kRightField, reading->right},
          {PrinterTestPageThree::kBottomField, reading->bottom},
          {PrinterTestPageThree::kHorizontalField, reading->horizontal},
          {PrinterTestPageThree::kVerticalField, reading->vertical}};
      for (const auto& [id, text] : fields) ::SetDlgItemTextA(page, id, text);
      Press(sheet, ID_WIZNEXT);
    }
    HWND last = ShownPage(sheet, PrinterTestPageFive::kPrintButton);
    ASSERT_NE(last, nullptr);
    Press(last, PrinterTestPageFive::kPrintButton);
    Press(sheet, IDCANCEL);
  });
  PrintCalibrationWizard wizard(29075, nullptr, 0);
  EXPECT_EQ(wizard.DoModal(), IDCANCEL);
  EXPECT_TRUE(Alerts().empty()) << Alerts().front();

  // One test page and a confirmation page for each orientation, by their job titles.
  std::vector<std::string> tests, confirmations;
  for (const std::string& pdf : WaitForPdfs(3)) {
    const std::string info = printing_test::RunCommand("pdfinfo " + printing_test::Quoted(pdf));
    if (info.find("Pagina conferma stampa") != std::string::npos)
      confirmations.push_back(pdf);
    else if (info.find("Pagina test") != std::string::npos)
      tests.push_back(pdf);
  }
  EXPECT_EQ(tests.size(), 1u) << printing_test::RunCommand("cat " + printing_test::Quoted(server.Log()));
  ASSERT_EQ(confirmations.size(), 2u);
  std::sort(confirmations.begin(), confirmations.end());  // in job order

  // Each confirmation page, tall and wide, frames the area its readings give.
  constexpr int kDpi = 150;
  std::vector<Raster> pages;
  for (const std::string& pdf : confirmations) pages.push_back(Render(pdf, scratch.File("conferma"), kDpi));
  ASSERT_GT(pages[0].width, 0);
  ASSERT_GT(pages[1].width, 0);
  const Reading* readings[] = {&tall, &wide};
  for (int orientation = 0; orientation < 2; ++orientation) {
    SCOPED_TRACE(orientation == 0 ? "tall" : "wide");
    const Reading& r = *readings[orientation];
    RRect<long> expected;
    long sheetWidth = 0;
    {
      RPreferPaperScope paper(queue, RPrinter::kA4, orientation);
      sheetWidth = queue->GetPaperArea().Width();
      int h = 0, v = 0;
      ASSERT_TRUE(RHorizontalCalibrationMap().Lookup(r.horizontal, h));
      ASSERT_TRUE(RVerticalCalibrationMap().Lookup(r.vertical, v));
      expected = manager.CompensatePrintableArea(
          RRect<long>(std::atol(r.left), std::atol(r.top), std::atol(r.right), std::atol(r.bottom)), RSize<long>(v, h),
          queue);
    }
    const Raster& page = pages[orientation];
    ASSERT_EQ(page.width < page.height, true) << "a tall sheet";
    auto pixel = [](long local) { return double(local) * kDpi / 1440.0; };
    RRect<long> found = FoundFrame(page);
    if (orientation == 1) {
      // The scheduler turns a wide page a quarter to the left onto the tall sheet (its
      // top edge becomes the left one): turned back, the last pixel row is the sheet's.
      const long last = std::lround(pixel(sheetWidth)) - 1;
      found = RRect<long>(last - found.bottom, found.left, last - found.top, found.right);
    }
    EXPECT_NEAR(found.left, pixel(expected.left), 1.0);
    EXPECT_NEAR(found.top, pixel(expected.top), 1.0);
    EXPECT_NEAR(found.right, pixel(expected.right), 1.0);
    EXPECT_NEAR(found.bottom, pixel(expected.bottom), 1.0);
  }
}

}  // namespace
