// Projects of the project model bound to merge entries: the panels in order, the
// progress steps a merge run takes, and a run that prints each chosen entry.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "PrintingTestSupport.h"
#include "ProjectFixtures.h"
#include "ProjectTestSupport.h"
#include "RAddressMergeData.h"
#include "RComponentActions.h"
#include "RLabelProject.h"
#include "RPanel.h"
#include "RPanelView.h"
#include "RPrintJob.h"
#include "RPrintPrefsKinds.h"
#include "RProjectPrintSource.h"
#include "RProjectTypeList.h"
#include "zyl_testing/temporary_folder.h"

namespace {

using printing_test::Quoted;
using printing_test::RunCommand;

// A component whose view holds merge fields and refuses the entries it is told to.
class RMergeBoxView : public RComponentView {
 public:
  using RComponentView::RComponentView;
  bool HasMergeFields() override {
    ++fAsked;
    return true;
  }
  bool Associate(RMergeEntry* entry) override {
    RComponentView::Associate(entry);
    fSeen.push_back(entry);
    return entry == nullptr || entry->GetField(1) != fRefused;
  }
  RMBCString fRefused = "-";
  std::vector<RMergeEntry*> fSeen;
  int fAsked = 0;
};

class RMergeBoxDocument : public RComponentDocument {
 public:
  RMergeBoxDocument() : RComponentDocument(nullptr, RComponentAttributes(), "MergeBox", 0) {}
  void Render(RDrawingSurface&, const R2dTransform&, const RIntRect&, const RRealSize&) override {}
  RComponentView* CreateView(const RVectorRect<float>& bounds, RView* parent) override {
    return new RMergeBoxView(bounds, this, parent);
  }
};

class ProjectMergeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    project_test::UseResourceLibrary();
    RegisterPrintPrefsKinds();
    documents = folder.File("Documenti");
    ::setenv("XDG_DOCUMENTS_DIR", documents.c_str(), 1);
    for (const char* name : {"Anna", "Bruno", "Carla"})
      list.InsertMergeEntry(new RAddressMergeEntry(name, "Rossi", "", "", "", "", "", "", ""));
  }
  void TearDown() override { RProjectPrintPrefs::SetFactory(nullptr); }

  RMergeBoxView& AddMergeBox(RPanel& panel) {
    auto* box = new RMergeBoxDocument;
    RComponentView* view = box->CreateView(RRealVectorRect(RRealRect(1440, 1440, 2880, 2880)), panel.GetPanelView());
    box->AddRView(view);
    document.SendAction(
        new RNewComponentAction(box, &document, &panel.GetPanelView()->GetSelection(), kUndoNewComponentStringId));
    return *static_cast<RMergeBoxView*>(view);
  }

  zyl::testing::TemporaryFolder folder;
  std::string documents;
  RAddressMergeData list;
  project_test::RTestProjectDocument document;
};

// Catches a project that binds past a refusing panel, or asks no panel at all.
TEST_F(ProjectMergeTest, AssociateStopsAtTheFirstPanelThatRefuses) {
  RProject& project = document.CreateProject(7, 0, 0);
  ASSERT_GE(project.GetPanelCount(), 3);
  EXPECT_FALSE(project.HasMergeFields());
  RMergeBoxView& first = AddMergeBox(*project.GetPanel(0));
  RMergeBoxView& second = AddMergeBox(*project.GetPanel(1));
  RMergeBoxView& third = AddMergeBox(*project.GetPanel(2));
  EXPECT_TRUE(project.HasMergeFields());
  RMergeEntry* bruno = list.GetEntry(1);
  second.fRefused = "Bruno";

  EXPECT_TRUE(project.Associate(list.GetEntry(0)));
  EXPECT_EQ(third.GetMergeEntry(), list.GetEntry(0));
  EXPECT_FALSE(project.Associate(bruno));
  EXPECT_EQ(first.GetMergeEntry(), bruno);
  EXPECT_EQ(project.GetPanel(1)->GetPanelView()->GetMergeEntry(), bruno);
  EXPECT_EQ(third.GetMergeEntry(), list.GetEntry(0)) << "a panel after the refusing one was bound";
  // Printing sees the same through the project's print source.
  RProjectPrintSource source(project);
  EXPECT_TRUE(source.HasMergeFields());
  EXPECT_FALSE(source.Associate(bruno));
  EXPECT_TRUE(source.Associate(nullptr));
  EXPECT_EQ(third.GetMergeEntry(), nullptr);
}

// Catches steps counted per item record while a merge run prints per entry, or per
// entry when nothing would be merged.
TEST_F(ProjectMergeTest, PrintStepCountFollowsTheChosenEntries) {
  RProject& project = document.CreateProject(0, 0, 0);
  RPanel& panel = *project.GetPanel(0);
  document.AddBox(panel, RSolidColor(kBlack), RRealRect(1440, 1440, 4320, 4320));
  const int32_t plain = panel.GetPrintStepCount();
  ASSERT_EQ(plain, 2);
  list.GetEntry(1)->SetSelected(false);
  document.m_pMergeData = &list;
  EXPECT_EQ(panel.GetPrintStepCount(), plain) << "merge data without merge fields";
  AddMergeBox(panel);
  EXPECT_EQ(panel.GetPrintStepCount(), 3 * 2);
  EXPECT_EQ(project.GetPrintStepCount(), 3 * 2);
  list.ClearAllEntries();
  EXPECT_EQ(panel.GetPrintStepCount(), 3) << "no chosen entry";
}

// Catches a step count that asks the whole project for merge fields once per panel:
// on the largest label sheet, 9801 panels, that is 9801 walks over 9801 panels.
TEST_F(ProjectMergeTest, PrintStepCountAsksForMergeFieldsOncePerRun) {
  RProjectParams params(43, 0, 0, GetProjectTypeList().FindByType(43));
  params.fProjInfo.fSheetLayout.fColumns = params.fProjInfo.fSheetLayout.fRows = 99;
  params.fProjInfo.fMaxItemCount = 99 * 99;
  RLabelProject project(&document, params);
  project.Initialize(document.GetPrinter(), false, false);
  ASSERT_EQ(project.GetPanelCount(), 99 * 99);
  // In the last panel, so that every walk over the panels reaches it.
  RMergeBoxView& box = AddMergeBox(*project.GetPanel(project.GetPanelCount() - 1));
  list.GetEntry(1)->SetSelected(false);
  document.m_pMergeData = &list;
  RProjectPrintSource source(project);
  for (const bool throughTheJob : {false, true}) {
    SCOPED_TRACE(throughTheJob ? "the print job's source" : "the project");
    box.fAsked = 0;
    const int32_t steps = throughTheJob ? source.GetPrintStepCount() : project.GetPrintStepCount();
    // Every panel prints each of the two chosen entries; the last one has a component.
    EXPECT_EQ(steps, (99 * 99 + 1) * 2);
    EXPECT_EQ(box.fAsked, 1);
  }
}

// Catches a merge run of the project model that prints once, or prints an entry that
// was not chosen.
TEST_F(ProjectMergeTest, APrintRunBindsAndPrintsEachChosenEntry) {
  RProject& project = document.CreateProject(0, 0, 0);
  RMergeBoxView& box = AddMergeBox(*project.GetPanel(0));
  list.GetEntry(1)->SetSelected(false);
  document.m_pMergeData = &list;
  RProjectPrintSource source(project);
  RPrintJob job;
  job.PrintAndReport(&source, nullptr);
  EXPECT_EQ(job.GetExceptionCollection().Count(), 0);
  // The job checks an entry before it prints it: a run of binds per entry.
  std::vector<std::string> bound;
  for (RMergeEntry* entry : box.fSeen) {
    if (entry == nullptr) continue;
    const std::string name = static_cast<const char*>(entry->GetField(1));
    if (bound.empty() || bound.back() != name) bound.push_back(name);
  }
  EXPECT_EQ(bound, (std::vector<std::string>{"Anna", "Carla"}));
  std::vector<std::string> pdfs;
  for (const auto& file : std::filesystem::directory_iterator(documents)) pdfs.push_back(file.path().string());
  ASSERT_EQ(pdfs.size(), 1u);
  EXPECT_NE(RunCommand("pdfinfo " + Quoted(pdfs[0])).find("Pages:           2"), std::string::npos);
}

}  // namespace
