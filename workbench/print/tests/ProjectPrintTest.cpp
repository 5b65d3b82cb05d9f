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
#include "RNonPosterizablePrintJob.h"
#include "RPanel.h"
#include "RPrintPrefsKinds.h"
#include "RProjectPrintService.h"
#include "RProjectPrintSource.h"
#include "TemporaryFolder.h"

namespace {

using printing_test::Quoted;
using printing_test::RunCommand;

class ProjectPrintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    project_test::UseResourceLibrary();
    RegisterPrintPrefsKinds();
    documents = folder.File("Documenti");
    ::setenv("XDG_DOCUMENTS_DIR", documents.c_str(), 1);
  }
  void TearDown() override { RProjectPrintPrefs::SetFactory(nullptr); }

  std::vector<std::string> Pdfs() const {
    std::vector<std::string> names;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(documents, ignored)) {
      names.push_back(entry.path().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  TemporaryFolder folder;
  std::string documents;
  project_test::AlertCounter alerts;
};

// Catches a project whose kind's preferences are missing, or whose panels do not reach
// the page.
TEST_F(ProjectPrintTest, SignPrintsItsPanelOnOnePage) {
  project_test::RTestProjectDocument document;
  RProject& project = document.CreateProject(0, 0, 0);
  ASSERT_NE(dynamic_cast<RSignPrintPrefs*>(project.GetPrintPrefs()), nullptr);
  document.AddBox(*project.GetPanel(0), RSolidColor(kBlack), RRealRect(1440, 1440, 4320, 4320));
  RProjectPrintSource source(project);
  RPrintJob job;
  job.PrintAndReport(&source, nullptr);
  EXPECT_EQ(job.GetExceptionCollection().Count(), 0);
  EXPECT_EQ(alerts.Count(), 0) << alerts.LastText();
  const auto pdfs = Pdfs();
  ASSERT_EQ(pdfs.size(), 1u);
  EXPECT_NE(RunCommand("pdfinfo " + Quoted(pdfs[0])).find("Pages:           1"), std::string::npos);
  // The box is black on the page.
  const std::string raster = folder.File("page");
  RunCommand("pdftoppm -r 10 -gray -singlefile " + Quoted(pdfs[0]) + " " + Quoted(raster));
  const std::string pgm = RunCommand("cat " + Quoted(raster + ".pgm"));
  EXPECT_NE(pgm.find('\0'), std::string::npos);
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
  const RIntRect paper = project.GetPaperRect();
  const float aspect = static_cast<float>(paper.Width()) / static_cast<float>(paper.Height());
  EXPECT_NEAR(static_cast<float>(preview->GetWidthInPixels()) / preview->GetHeightInPixels(), aspect, 0.02f);
  EXPECT_TRUE(preview->GetWidthInPixels() == 200 || preview->GetHeightInPixels() == 200 ||
              preview->GetWidthInPixels() == 199 || preview->GetHeightInPixels() == 199);
  RProjectPrinting::Set(nullptr);
}

}  // namespace
