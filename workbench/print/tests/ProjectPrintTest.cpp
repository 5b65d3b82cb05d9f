// Projects of the project model printed through the print job and the "PDF" printer.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "PrintingTestSupport.h"
#include "ProjectFixtures.h"
#include "ProjectTestSupport.h"
#include "RLabelPrintJob.h"
#include "RNonPosterizablePrintJob.h"
#include "RLabelProject.h"
#include "RPanel.h"
#include "RPostCardProject.h"
#include "RProjectTypeList.h"
#include "RPrintPrefsKinds.h"
#include "RProjectPrintService.h"
#include "RProjectPrintSource.h"
#include "zyl_testing/temporary_folder.h"

namespace {

using printing_test::Quoted;
using printing_test::RunCommand;

// Every test gets its own temporary folder, and XDG_DOCUMENTS_DIR points into it, so a printed PDF
// shows up as a file that Pdfs() can count. Rasters are written beside that directory, not in it,
// and so never add to the count.
class ProjectPrintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    project_test::UseResourceLibrary();
    RegisterPrintPrefsKinds();
    documents = folder.File("Documenti");
    ::setenv("XDG_DOCUMENTS_DIR", documents.c_str(), 1);
  }
  // The factory is static and outlives the test, so it is cleared here to keep later tests in the
  // same program from inheriting it.
  void TearDown() override { RProjectPrintPrefs::SetFactory(nullptr); }

  std::vector<std::string> Pdfs() const {
    std::vector<std::string> names;
    std::error_code ignored;
    // With the error_code overload, a directory that does not exist yet gives an empty list
    // instead of an exception, which is what a test sees before anything is printed.
    for (const auto& entry : std::filesystem::directory_iterator(documents, ignored)) {
      names.push_back(entry.path().string());
    }
    // Directory order is unspecified; sorting makes the indexes stable.
    std::sort(names.begin(), names.end());
    return names;
  }

  zyl::testing::TemporaryFolder folder;
  std::string documents;
  project_test::AlertCounter alerts;
};

// Catches a project whose kind's preferences are missing, or whose panels do not reach
// the page.
TEST_F(ProjectPrintTest, SignPrintsItsPanelOnOnePage) {
  project_test::RTestProjectDocument document;
  RProject& project = document.CreateProject(0, 0, 0);
  ASSERT_NE(dynamic_cast<RSignPrintPrefs*>(project.GetPrintPrefs()), nullptr);
  // Coordinates run at 1440 to the inch, so this box reaches from 1 to 3 inches both ways, about
  // 20 x 20 pixels in the 10 dpi raster below.
  document.AddBox(*project.GetPanel(0), RSolidColor(kBlack), RRealRect(1440, 1440, 4320, 4320));
  RProjectPrintSource source(project);
  RPrintJob job;
  job.PrintAndReport(&source, nullptr);
  EXPECT_EQ(job.GetExceptionCollection().Count(), 0);
  EXPECT_EQ(alerts.Count(), 0) << alerts.LastText();
  const auto pdfs = Pdfs();
  ASSERT_EQ(pdfs.size(), 1u);
  // The run of blanks is pdfinfo's own column padding and has to match exactly.
  EXPECT_NE(RunCommand("pdfinfo " + Quoted(pdfs[0])).find("Pages:           1"), std::string::npos);
  // The box is black on the page.
  const std::string raster = folder.File("page");
  RunCommand("pdftoppm -r 10 -gray -singlefile " + Quoted(pdfs[0]) + " " + Quoted(raster));
  const std::string pgm = RunCommand("cat " + Quoted(raster + ".pgm"));
  // The PGM header is plain text without zero bytes, so a zero byte can only be a fully black
  // pixel.
  EXPECT_NE(pgm.find('\0'), std::string::npos);
  // Optional: when the variable names a directory, a sign.png is left there to look at. Nothing is
  // asserted on it.
  if (const char* keep = std::getenv("PRINT_TEST_PNG_DIR")) {
    RunCommand("pdftoppm -r 30 -png -singlefile " + Quoted(pdfs[0]) + " " + Quoted(std::string(keep) + "/sign"));
  }
}

// Catches a print entry that never reaches the registered service, or a preview that
// loses the sheet's proportions.
TEST_F(ProjectPrintTest, ThePrintEntryAndThePreviewGoThroughTheRegisteredService) {
  project_test::RTestProjectDocument document;
  RProject& project = document.CreateProject(0, 0, 0);
  document.AddBox(*project.GetPanel(0), RSolidColor(kBlack), RRealRect(1440, 1440, 4320, 4320));
  // With no service set, printing leaves no file and the preview is null. This shows that the PDF
  // counted later comes from the registered service.
  RProjectPrinting::Set(nullptr);
  project.Print(nullptr);
  EXPECT_TRUE(Pdfs().empty());
  EXPECT_EQ(project.CreatePreviewBitmap(RIntSize(100, 100), RColor(RSolidColor(kWhite)), 24), nullptr);

  RegisterProjectPrinting();
  EXPECT_EQ(project.GetPrintPassCount(), 1);
  EXPECT_TRUE(project.CanPrint());
  project.Print(nullptr);
  EXPECT_EQ(Pdfs().size(), 1u);
  EXPECT_EQ(alerts.Count(), 0) << alerts.LastText();
  std::unique_ptr<RBitmapImage> preview(project.CreatePreviewBitmap(RIntSize(200, 200), RColor(RSolidColor(kWhite)), 24));
  ASSERT_NE(preview, nullptr);
  // The preview must keep the paper's ratio: a Letter sheet, 8.5 / 11 = 0.773, fits a 200 x 200
  // box as about 155 x 200, or 0.775, well within 0.02.
  const RIntRect paper = project.GetPaperRect();
  const float aspect = static_cast<float>(paper.Width()) / static_cast<float>(paper.Height());
  EXPECT_NEAR(static_cast<float>(preview->GetWidthInPixels()) / preview->GetHeightInPixels(), aspect, 0.02f);
  // One side has to fill the requested box; 199 allows for rounding down.
  EXPECT_TRUE(preview->GetWidthInPixels() == 200 || preview->GetHeightInPixels() == 200 ||
              preview->GetWidthInPixels() == 199 || preview->GetHeightInPixels() == 199);
  RProjectPrinting::Set(nullptr);
}

// Catches a preview whose panel outline loses its right and bottom sides: of the dark
// pixels' bounding box, each side carries about as many as its opposite.
TEST_F(ProjectPrintTest, ThePreviewShowsThePanelOutlineWhole) {
  project_test::RTestProjectDocument document;
  RProject& project = document.CreateProject(0, 0, 0);
  RegisterProjectPrinting();
  std::unique_ptr<RBitmapImage> preview(project.CreatePreviewBitmap(RIntSize(200, 200), RColor(RSolidColor(kWhite)), 24));
  // The service is cleared before the ASSERT, which may leave the test early.
  RProjectPrinting::Set(nullptr);
  ASSERT_NE(preview, nullptr);
  const int32_t width = preview->GetWidthInPixels(), height = preview->GetHeightInPixels();
  const auto dark = [&](int32_t x, int32_t y) { return preview->GetPixelColor(x, y).GetRed() < 128; };
  // The bounds start inside out, so the first dark pixel sets all four. If there is none, left
  // stays at width and right at -1, and the ASSERT_LT below fails.
  int32_t left = width, top = height, right = -1, bottom = -1;
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x)
      if (dark(x, y)) left = std::min(left, x), top = std::min(top, y), right = std::max(right, x), bottom = std::max(bottom, y);
  ASSERT_LT(left, right) << "no outline";
  const auto column = [&](int32_t x) {
    int32_t n = 0;
    for (int32_t y = top; y <= bottom; ++y) n += dark(x, y) ? 1 : 0;
    return n;
  };
  const auto row = [&](int32_t y) {
    int32_t n = 0;
    for (int32_t x = left; x <= right; ++x) n += dark(x, y) ? 1 : 0;
    return n;
  };
  EXPECT_GT(column(left), (bottom - top) / 4);
  EXPECT_GT(row(top), (right - left) / 4);
  // With a box 101 pixels high and a solid left side, the right column needs more than 50 dark
  // pixels. If the right side were missing, only the ends of one-pixel top and bottom lines would
  // count, giving 2.
  EXPECT_GT(column(right), column(left) / 2) << "right side";
  EXPECT_GT(row(bottom), row(top) / 2) << "bottom side";
}

// Catches card sheets that print no cut guides when asked, print them unasked, or draw
// them anywhere but on the page: a sheet of 3 x 3 business cards, a two-up post card and
// a post card with a centre cross.
TEST_F(ProjectPrintTest, CardSheetsPrintTheirCutGuidesWhenAsked) {
  struct Case {
    EProjType type;
    size_t guides;
  };
  for (const Case& c : {Case{22, 16}, Case{76, 10}, Case{20, 2}}) {
    for (bool asked : {false, true}) {
      SCOPED_TRACE(testing::Message() << "type " << c.type << (asked ? " with guides" : " without"));
      project_test::RTestProjectDocument document;
      const RProjectParams params(c.type, 0, 0, GetProjectTypeList().FindByType(c.type));
      // The project is built directly rather than through CreateProject, so Initialize has to be
      // called here. It is declared after the document it points to and is therefore destroyed
      // first.
      std::unique_ptr<RProject> made;
      if (c.type == 22) {
        made = std::make_unique<RBusinessCardProject>(&document, params, true);
      } else {
        made = std::make_unique<RPostCardProject>(&document, params, true);
      }
      RProject& project = *made;
      project.Initialize(document.GetPrinter(), false, false);
      auto* prefs = dynamic_cast<RPrintPrefs*>(project.GetPrintPrefs());
      ASSERT_NE(prefs, nullptr);
      // The flag sits in the project's own preferences, so it governs both the guide list checked
      // next and the printed sheet.
      prefs->m_fCropMarks = asked;
      RPrinter* printer = document.GetPrinter();
      EXPECT_EQ(project.GetPrintGuides(*project.GetPanel(0), printer).size(), asked ? c.guides : 0u);
      // Only the business card sheet is also printed and rasterised; the post cards end with the
      // guide count.
      if (c.type != 22) continue;
      // Both passes share one directory, so the PDF from the pass without guides must go before
      // the next is counted.
      std::filesystem::remove_all(documents);
      RProjectPrintSource source(project);
      RLabelPrintJob job;
      job.PrintAndReport(&source, nullptr);
      const auto pdfs = Pdfs();
      ASSERT_EQ(pdfs.size(), 1u);
      const std::string raster = folder.File("guides");
      RunCommand("pdftoppm -r 150 -gray -singlefile " + Quoted(pdfs[0]) + " " + Quoted(raster));
      const std::string pgm = RunCommand("cat " + Quoted(raster + ".pgm"));
      // Pixels start right after the maximum value and its newline. In "P5\n1275 1650\n255\n" the
      // match is at 13, so the first pixel is at 17.
      const size_t header = pgm.find("255\n");
      ASSERT_NE(header, std::string::npos);
      size_t dark = 0;
      // Without the cast, a signed char would turn white, 255, into -1 and count it as dark.
      for (size_t i = header + 4; i < pgm.size(); ++i) dark += static_cast<unsigned char>(pgm[i]) < 160 ? 1 : 0;
      if (asked) {
        EXPECT_GT(dark, 0u);
      } else {
        // Nothing was added to the cards, so a sheet without guides must come out blank.
        EXPECT_EQ(dark, 0u);
      }
    }
  }
}

}  // namespace
