// Whole print runs through the framework's "PDF" printer, read back with the PDF tools.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "PrintingTestSupport.h"
#include "RAddressMergeData.h"
#include "RAlert.h"
#include "RNonPosterizablePrintJob.h"
#include "RPrintManager.h"
#include "StubProject.h"
#include "win/constants.h"
#include "zyl_testing/temporary_folder.h"

namespace {

using printing_test::Quoted;
using printing_test::RunCommand;

class PdfPrintJobTest : public ::testing::Test {
 protected:
  void SetUp() override {
    documents = folder.File("Documenti");
    ::setenv("XDG_DOCUMENTS_DIR", documents.c_str(), 1);
    RAlert::SetPresenter([](const char*, const char*, UINT) { return IDOK; });
  }
  void TearDown() override { RAlert::SetPresenter(nullptr); }

  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(documents, ignored)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  zyl::testing::TemporaryFolder folder;
  std::string documents;
};

// Catches a run that spools each page as a file of its own, loses a merge entry's page,
// or prints the wrong entry on it.
TEST_F(PdfPrintJobTest, MergeRunIsOnePdfWithAPagePerEntry) {
  RPrinter* pdf = RPrintManager::GetPrintManager().GetDefaultPrinter();
  ASSERT_NE(pdf, nullptr);
  ASSERT_EQ(pdf->GetPrinterName(), "PDF");
  RAddressMergeData list;
  for (const char* name : {"Anna", "Bruno", "Carla"}) {
    list.InsertMergeEntry(new RAddressMergeEntry(name, "Rossi", "", "", "", "", "", "", ""));
  }
  StubProject project(1, {});
  project.fTitle = "Inviti \xE8 pronti";
  project.fMergeData = &list;
  project.fPrinter = pdf;
  project.Panel(0).fMergeFields = true;
  project.Panel(0).fDrawText = true;

  RNonPosterizablePrintJob job;
  job.PrintAndReport(&project, nullptr);
  EXPECT_EQ(job.GetExceptionCollection().Count(), 0);
  ASSERT_EQ(Files(), std::vector<std::string>{"Inviti \xC3\xA8 pronti.pdf"});
  const std::string path = documents + "/Inviti \xC3\xA8 pronti.pdf";
  const std::string info = RunCommand("pdfinfo " + Quoted(path));
  EXPECT_NE(info.find("Pages:           3"), std::string::npos) << info;
  for (int page = 1; page <= 3; ++page) {
    const std::string text =
        RunCommand("pdftotext -f " + std::to_string(page) + " -l " + std::to_string(page) + " " + Quoted(path) + " -");
    const char* names[] = {"Rossi Anna", "Rossi Bruno", "Rossi Carla"};
    EXPECT_NE(text.find(std::string("Pannello 0 voce 0 per ") + names[page - 1]), std::string::npos) << text;
  }
}

// A printer that needs the paper turned by hand, in place of a single-sided one.
class RTurnedPaperJob : public RNonPosterizablePrintJob {
 protected:
  bool NeedsPaperTurned() const override { return true; }
};

// Catches a two-sided run split into a file per side, the sides out of order, a file
// named with the project file's extension, or the turn-the-paper question asked of the
// "PDF" printer; and, for a printer that needs the paper turned, the first side held
// back until after the question.
TEST_F(PdfPrintJobTest, TwoSidedRunIsOneDocumentUnlessThePaperIsTurned) {
  static std::function<void()> atQuestion;
  RAlert::SetPresenter([](const char*, const char*, UINT) {
    atQuestion();
    return IDOK;
  });
  for (bool turned : {false, true}) {
    SCOPED_TRACE(turned ? "turned by hand" : "PDF printer");
    std::filesystem::remove_all(documents);
    StubProject project(2, {2, 1, 0, false, 0});
    project.fTitle = "Biglietto.zyl";
    project.Panel(0).fDrawText = project.Panel(1).fDrawText = true;
    int questions = 0;
    size_t filesAtQuestion = 0;
    atQuestion = [&] {
      ++questions;
      filesAtQuestion = Files().size();
    };
    RNonPosterizablePrintJob plain;
    RTurnedPaperJob byHand;
    RPrintJob& job = turned ? static_cast<RPrintJob&>(byHand) : plain;
    job.PrintAndReport(&project, nullptr);
    EXPECT_EQ(job.GetExceptionCollection().Count(), 0);
    if (!turned) {
      EXPECT_EQ(questions, 0);
      ASSERT_EQ(Files(), std::vector<std::string>{"Biglietto.pdf"});
      const std::string path = Quoted(documents + "/Biglietto.pdf");
      EXPECT_NE(RunCommand("pdftotext -f 1 -l 1 " + path + " -").find("Pannello 0"), std::string::npos);
      EXPECT_NE(RunCommand("pdftotext -f 2 -l 2 " + path + " -").find("Pannello 1"), std::string::npos);
      continue;
    }
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(filesAtQuestion, 1u);
    ASSERT_EQ(Files(), (std::vector<std::string>{"Biglietto (2).pdf", "Biglietto.pdf"}));
    EXPECT_NE(RunCommand("pdftotext " + Quoted(documents + "/Biglietto.pdf") + " -").find("Pannello 0"),
              std::string::npos);
    EXPECT_NE(RunCommand("pdftotext " + Quoted(documents + "/Biglietto (2).pdf") + " -").find("Pannello 1"),
              std::string::npos);
  }
}

}  // namespace
