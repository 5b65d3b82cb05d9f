// Print jobs over a stub project: passes, copies, merge cycles, label positions,
// banner sheets and poster tiles, counted on a surface that only counts pages.
#include "RPrintJob.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RAddressMergeData.h"
#include "RAlert.h"
#include "RBannerPrintJob.h"
#include "RLabelPrintJob.h"
#include "RNonPosterizablePrintJob.h"
#include "RPrinter.h"
#include "StubProject.h"
#include "win/constants.h"

namespace {

class RPrintJobTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Alerts().clear();
    Answers().clear();
    RAlert::SetPresenter([](const char* text, const char*, UINT) {
      Alerts().push_back(text);
      if (Answers().empty()) return IDOK;
      const int answer = Answers().front();
      Answers().erase(Answers().begin());
      return answer;
    });
    printer.PreferPaper(RPrinter::kLetter, RPrinter::kTall);
  }
  void TearDown() override { RAlert::SetPresenter(nullptr); }

  static std::vector<std::string>& Alerts() {
    static std::vector<std::string> alerts;
    return alerts;
  }
  static std::vector<int>& Answers() {
    static std::vector<int> answers;
    return answers;
  }
  static size_t TurnPaperQuestions() {
    size_t count = 0;
    for (const auto& text : Alerts()) count += text.rfind("Terminata la stampa", 0) == 0;
    return count;
  }

  void PrintOn(RPrintJob& job, StubProject& project) {
    job.PrepareForSurface(&project, &surface, R2dTransform(), &printer, RIntRect(), nullptr);
    job.Print();
  }

  static void AddEntries(RAddressMergeData& list, std::initializer_list<const char*> names) {
    for (const char* name : names) list.InsertMergeEntry(new RAddressMergeEntry(name, "", "", "", "", "", "", "", ""));
  }

  static std::vector<std::string> Entries(const StubProject& project) {
    std::vector<std::string> names;
    for (const auto& render : project.fRenders) names.push_back(render.entry);
    return names;
  }

  FakePrinterSurface surface;
  RPrinter printer;
};

// Catches a second side printed without asking, asked when there is none or of a
// printer that prints both sides, printed in the wrong order, or spooled into the
// first side's document when the paper is turned by hand.
TEST_F(RPrintJobTest, OneAndTwoPasses) {
  const struct {
    const char* name;
    uint16_t panels, firstSide;
    int32_t startSide;
    bool byHand;
    std::vector<int32_t> panelOrder;
    std::vector<int> documents;
    size_t questions;
    int32_t sideAfter;
  } cases[] = {
      {"one side", 2, 2, 0, true, {0, 1}, {1, 1}, 0, 0},
      {"two sides", 2, 1, 0, true, {0, 1}, {1, 2}, 1, 1},
      {"second side first", 3, 1, 1, true, {1, 2, 0}, {1, 1, 2}, 1, 0},
      {"two sides, both printed by the printer", 2, 1, 0, false, {0, 1}, {1, 1}, 0, 1},
  };
  RPrinter manual = printer;
  manual.MakeTemplate(1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Alerts().clear();
    surface.Restart();
    StubProject project(c.panels, {c.panels, c.firstSide, 0, false, 0});
    project.fPrefs->m_Side = c.startSide;
    RNonPosterizablePrintJob job;
    job.PrepareForSurface(&project, &surface, R2dTransform(), c.byHand ? &manual : &printer, RIntRect(), nullptr);
    job.Print();
    std::vector<int32_t> order;
    std::vector<int> documents;
    for (const auto& render : project.fRenders) {
      order.push_back(render.panel);
      documents.push_back(render.document);
    }
    EXPECT_EQ(order, c.panelOrder);
    EXPECT_EQ(documents, c.documents);
    EXPECT_EQ(TurnPaperQuestions(), c.questions);
    EXPECT_EQ(project.fPrefs->m_Side, c.sideAfter);
    EXPECT_FALSE(surface.IsDocumentOpen());
  }
}

// Catches a Cancel at the prompt that goes on printing, asks again, or is recorded as
// an error; the first side's document is still complete.
TEST_F(RPrintJobTest, CancelAtThePromptEndsTheRunWith61470) {
  StubProject project(2, {2, 1, 0, false, 0});
  Answers() = {IDCANCEL};
  RNonPosterizablePrintJob job;
  printer.MakeTemplate(1);
  job.PrepareForSurface(&project, &surface, R2dTransform(), &printer, RIntRect(), nullptr);
  try {
    job.Print();
    FAIL() << "no cancel";
  } catch (YException code) {
    EXPECT_EQ(code, kErrPrintingCancelled);
  }
  EXPECT_EQ(TurnPaperQuestions(), 1u);
  ASSERT_EQ(project.fRenders.size(), 1u);
  EXPECT_EQ(surface.fDocuments, 1);
  EXPECT_FALSE(surface.IsDocumentOpen());

  StubProject again(2, {2, 1, 0, false, 0});
  Answers() = {IDCANCEL};
  RNonPosterizablePrintJob reported;
  FakePrinterSurface other;
  reported.PrepareForSurface(&again, &other, R2dTransform(), &printer, RIntRect(), nullptr);
  reported.PrintAndReport(&again, nullptr);
  EXPECT_EQ(reported.GetExceptionCollection().Count(), 0);
}

// Catches copies that print too often or not at all, and plain jobs that do not give
// every tile its own page.
TEST_F(RPrintJobTest, CopiesAndPages) {
  const struct {
    int32_t copies;
    int pages;
  } cases[] = {{0, 0}, {-2, 0}, {1, 1}, {3, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.copies);
    surface.Restart();
    StubProject project(1, {});
    project.fPrefs->m_Copies = c.copies;
    RPrintJob job;
    PrintOn(job, project);
    EXPECT_EQ(surface.fPages, c.pages);
    EXPECT_LE(surface.fDocuments, 1);
  }
}

// Catches entries printed that are not selected, a refused entry printed or not
// reported, and a list used by a project that has no merge fields.
TEST_F(RPrintJobTest, MergeCyclesOverSelectedEntries) {
  RAddressMergeData list;
  AddEntries(list, {"Anna", "Bruno", "Carla", "Dario", "Elena", "Fabio"});
  list.GetEntry(3)->SetSelected(false);  // Dario
  StubProject project(1, {});
  project.fMergeData = &list;
  project.Panel(0).fMergeFields = true;
  project.Panel(0).fRefused = {" Bruno"};  // display names: last name, blank, first name
  RNonPosterizablePrintJob job;
  PrintOn(job, project);
  EXPECT_EQ(Entries(project), (std::vector<std::string>{" Anna", " Carla", " Elena", " Fabio"}));
  EXPECT_EQ(surface.fPages, 4);
  EXPECT_EQ(surface.fDocuments, 1);
  EXPECT_EQ(job.GetSelectedEntryCount(), 5);
  ASSERT_EQ(job.GetFailureList().Count(), 1);
  EXPECT_EQ(*job.GetFailureList().Start(), " Bruno");
  job.ReportFailures();
  ASSERT_EQ(Alerts().size(), 1u);
  EXPECT_EQ(Alerts()[0].rfind("Impossibile sostituire", 0), 0u);

  // The same list with a project that holds no merge field, and a merge kind with no
  // list: one page, no entry bound.
  for (bool withList : {true, false}) {
    SCOPED_TRACE(withList);
    surface.Restart();
    StubProject plain(1, {});
    plain.fMergeData = withList ? &list : nullptr;
    plain.fPrefs->m_MergeKind = 1;
    RNonPosterizablePrintJob plainJob;
    PrintOn(plainJob, plain);
    EXPECT_EQ(Entries(plain), std::vector<std::string>{""});
    EXPECT_FALSE(plainJob.IsMerging());
  }
}

// Catches labels that skip free positions on later sheets, or fill switched-off
// positions on the first.
TEST_F(RPrintJobTest, LabelsFillAPartSheetThenWholeSheets) {
  RAddressMergeData list;
  AddEntries(list, {"e01", "e02", "e03", "e04", "e05", "e06", "e07", "e08", "e09", "e10", "e11", "e12"});
  StubProject project(1, {});
  project.fMergeData = &list;
  StubPanel& panel = project.Panel(0);
  panel.fMergeFields = true;
  panel.fItems = {0, 0, 0, 1, 1, 1, 1, 1, 1, 1};
  RLabelPrintJob job;
  job.PrepareForSurface(&project, &surface, R2dTransform(), &printer, RIntRect(), nullptr);
  EXPECT_EQ(job.GetPageCount(), 2);
  job.Print();
  ASSERT_EQ(project.fRenders.size(), 12u);
  std::vector<int> firstSheet, secondSheet;
  for (const auto& render : project.fRenders) (render.page == 1 ? firstSheet : secondSheet).push_back(render.item);
  EXPECT_EQ(firstSheet, (std::vector<int>{3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(secondSheet, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(project.fRenders[7].entry, " e08");
  EXPECT_EQ(surface.fPages, 2);
  EXPECT_EQ(surface.fDocuments, 1);

  // No position chosen: nothing prints, and the page count does not divide by zero.
  StubProject empty(1, {});
  empty.fMergeData = &list;
  empty.Panel(0).fMergeFields = true;
  empty.Panel(0).fItems = {0, 0};
  RLabelPrintJob none;
  FakePrinterSurface other;
  none.PrepareForSurface(&empty, &other, R2dTransform(), &printer, RIntRect(), nullptr);
  EXPECT_EQ(none.GetPageCount(), 1);
  none.Print();
  EXPECT_EQ(other.fPages, 0);
}

// Catches a sheet of one panel per label that prints one entry on every label, or
// loses the entries a label with no fields would have used: each label with fields
// takes the next entry in list order, the next sheet goes on, a label without fields
// prints without one.
TEST_F(RPrintJobTest, EachLabelPanelTakesTheNextEntry) {
  RAddressMergeData list;
  AddEntries(list, {"e1", "e2", "e3", "e4", "e5"});
  StubProject project(4, {4, 4, 0, false, 0});
  project.fMergeData = &list;
  for (int label : {0, 1, 3}) project.Panel(label).fMergeFields = true;
  RLabelPrintJob job;
  PrintOn(job, project);
  std::vector<std::pair<int, std::string>> printed;
  for (const auto& render : project.fRenders)
    printed.emplace_back(render.page * 10 + render.panel, render.panel == 2 ? "" : render.entry);
  const std::vector<std::pair<int, std::string>> expected = {
      {10, " e1"}, {11, " e2"}, {12, ""}, {13, " e3"}, {20, " e4"}, {21, " e5"}};
  EXPECT_EQ(printed, expected);
  EXPECT_EQ(surface.fPages, 2);
  EXPECT_EQ(surface.fDocuments, 1);
}

// Catches a switched-off banner sheet printed, or the sheets not placed side by side.
TEST_F(RPrintJobTest, BannerWithItsMiddleSheetOffPrintsTwoPages) {
  StubProject project(1, {});
  project.fTiles = RIntSize(3, 1);
  project.Panel(0).fItems = {1, 0, 1};
  project.Panel(0).fPrintableArea = RRealRect(360, 360, 360 + 11520, 360 + 14400);  // one sheet
  RBannerPrintJob job;
  job.PrepareForSurface(&project, &surface, R2dTransform(), &printer, RIntRect(), nullptr);
  EXPECT_EQ(job.GetPageCount(), 2);
  job.Print();
  EXPECT_EQ(surface.fPages, 2);
  ASSERT_EQ(project.fRenders.size(), 2u);
  EXPECT_EQ(project.fRenders[0].item, 0);  // the repeat index, not the tile
  // Sheet 3 shows the banner two sheet-widths further on.
  const RRealPoint start = RRealPoint(360 + 2 * 11520, 360) * project.fRenders[1].transform;
  const RRealPoint origin = RRealPoint(360, 360) * project.fRenders[0].transform;
  EXPECT_NEAR(start.x, origin.x, 1.0);
  EXPECT_NEAR(start.y, origin.y, 1.0);
}

// Catches a run that prints no page and still counts as a success, or says nothing.
TEST_F(RPrintJobTest, ARunWithoutPagesIsAFailureAndSaysSo) {
  StubProject project(1, {});
  project.fTiles = RIntSize(2, 1);
  project.Panel(0).fItems = {0, 0};
  RBannerPrintJob job;
  job.PrepareForSurface(&project, &surface, R2dTransform(), &printer, RIntRect(), nullptr);
  EXPECT_FALSE(job.PrintAndReport(&project, nullptr));
  EXPECT_EQ(surface.fPages, 0);
  ASSERT_EQ(Alerts().size(), 1u);
  EXPECT_EQ(Alerts()[0].rfind("Non c", 0), 0u);
  StubProject printable(1, {});
  RPrintJob plain;
  plain.PrepareForSurface(&printable, &surface, R2dTransform(), &printer, RIntRect(), nullptr);
  EXPECT_TRUE(plain.PrintAndReport(&printable, nullptr));
  EXPECT_EQ(Alerts().size(), 1u);
}

// Catches poster tiles that overlap, leave gaps, are not enlarged, or are mirrored
// about the wrong point.
TEST_F(RPrintJobTest, PosterOfFourTilesAndItsMirror) {
  for (bool mirror : {false, true}) {
    SCOPED_TRACE(mirror);
    surface.Restart();
    StubProject project(1, {});
    const RRect<long> a = printer.GetPrintableArea();
    project.Panel(0).fPrintableArea = RRealRect(float(a.left), float(a.top), float(a.right), float(a.bottom));
    project.fPrefs->m_TileCount = 4;
    project.fPrefs->m_fMirrorImage = mirror;
    RPrintJob job;
    PrintOn(job, project);
    ASSERT_EQ(project.fRenders.size(), 4u);
    EXPECT_EQ(surface.fPages, 4);
    const float dpi = 300.0f / 1440.0f;
    const float width = float(a.right - a.left);
    // The panel's middle is the right edge of tile 0 and the left edge of tile 1.
    const float middleX = float(a.left + a.right) / 2;
    const RRealPoint end0 = RRealPoint(middleX, float(a.top)) * project.fRenders[0].transform;
    const RRealPoint start1 = RRealPoint(middleX, float(a.top)) * project.fRenders[1].transform;
    EXPECT_NEAR(end0.x, width * dpi, 2.0f);
    EXPECT_NEAR(start1.x, 0.0f, 2.0f);
    // The panel's left edge starts tile 0, or, mirrored, ends tile 1.
    const RRealPoint left = RRealPoint(float(a.left), float(a.top)) * project.fRenders[mirror ? 1 : 0].transform;
    EXPECT_NEAR(left.x, mirror ? width * dpi : 0.0f, 2.0f);
    // Tile 2 starts the lower half.
    const RRealPoint middleY = RRealPoint(float(a.left), float(a.top + a.bottom) / 2) * project.fRenders[2].transform;
    EXPECT_NEAR(middleY.y, 0.0f, 2.0f);
    // Enlarged twice.
    const RRealPoint a0 = RRealPoint(0, 0) * project.fRenders[0].transform;
    const RRealPoint a1 = RRealPoint(100, 0) * project.fRenders[0].transform;
    EXPECT_NEAR(std::abs(a1.x - a0.x), 200 * dpi, 0.01f);
  }
}

// Catches a rendering failure recorded twice (by the job and again by the print
// entry), or not at all.
TEST_F(RPrintJobTest, RenderingFailureIsRecordedAndReportedOnce) {
  StubProject project(1, {});
  project.Panel(0).fThrow = kErrMemory;
  RPrintJob job;
  job.PrepareForSurface(&project, &surface, R2dTransform(), &printer, RIntRect(), nullptr);
  job.PrintAndReport(&project, nullptr);
  ASSERT_EQ(job.GetExceptionCollection().Count(), 1);
  EXPECT_EQ(*job.GetExceptionCollection().Start(), kErrMemory);
  EXPECT_EQ(Alerts().size(), 1u);
  EXPECT_FALSE(surface.IsDocumentOpen());
}

// Catches a page total that divides by an empty side.
TEST_F(RPrintJobTest, PageTotalsWithoutPanelsOnTheSide) {
  StubProject project(2, {2, 0, 0, false, 0});
  RPrintJob job;
  job.PrepareForSurface(&project, &surface, R2dTransform(), &printer, RIntRect(), nullptr);
  EXPECT_EQ(job.GetPageCount(), 2);  // two passes, one sheet each
  EXPECT_EQ(RPrintJob::DivideRoundingUp(7, 0), 0);
  EXPECT_EQ(RPrintJob::DivideRoundingUp(7, 3), 3);
}

// Catches a preview that prompts, prints copies or tiles, or spools.
TEST_F(RPrintJobTest, PreviewRendersOnePassOneCopyOneTile) {
  StubProject project(2, {2, 1, 0, false, 0});
  project.fPrefs->m_Copies = 3;
  project.fPrefs->m_TileCount = 4;
  struct PreviewSurface : RDrawingSurface {
  } preview;
  RPrintJob job;
  job.PrepareForSurface(&project, &preview, R2dTransform(), &printer, RIntRect(), nullptr);
  EXPECT_TRUE(job.IsPreview());
  job.PrintCopies();
  ASSERT_EQ(project.fRenders.size(), 1u);
  EXPECT_TRUE(project.fRenders[0].preview);
  EXPECT_EQ(TurnPaperQuestions(), 0u);
}

}  // namespace
