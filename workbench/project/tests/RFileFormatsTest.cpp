/*
 * Saves projects to a temporary folder through the native, ready-made and HTML formats, then
 * checks which format claims each file, what can be read back and which files appear beside it.
 * Each format object works on a small document class that owns its project and printer. The
 * ready-made format also asks a static callback for its information before saving, so tests set
 * that callback first and TearDown clears it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ChunkTreeBytes.h"
#include "ProjectTestSupport.h"
#include "RBitmapImage.h"
#include "RFileType.h"
#include "RHTMLFileFormat.h"
#include "RPrinter.h"
#include "RProject.h"
#include "RProjectFile.h"
#include "RProjectTypeList.h"
#include "RStandaloneDocument.h"
#include "RVersionInfo.h"
#include "RZyl5FileFormat.h"
#include "RZyl5ReadyMadeFileFormat.h"
#include "TabRecordsCheck.h"

namespace fs = std::filesystem;

namespace {

// A standalone document that holds a project, as the program's document does.
class RStandaloneProjectDocument : public RStandaloneDocument, public RProjectFileDocument {
 public:
  // Looks the type up in the project type list, so it has to run after SetUp has loaded the
  // resource library.
  RProject& MakeProject(EProjType type) {
    return CreateProject(RProjectParams(type, 0, 0, GetProjectTypeList().FindByType(type)), false);
  }
  RDocument* GetRDocument() override { return this; }
  RPrinter* GetPrinter() override { return m_pPrinter; }
  void UpdateForPrinter(RPrinter* printer, int reason) override {
    // The printer may change before a project exists; then there is nothing to tell.
    if (m_pProject) m_pProject->PrinterChanged(printer, reason);
  }
  RProject* GetCurrentProject() override { return m_pProject.get(); }
  RProject& CreateProject(const RProjectParams& params, bool) override {
    // The project is stored before Initialize runs, so GetCurrentProject already returns the new
    // one if it is called back meanwhile. A project held earlier is destroyed here, and references
    // to it end.
    m_pProject = std::make_unique<RProject>(this, params);
    m_pProject->Initialize(m_pPrinter, true, false);
    return *m_pProject;
  }
  RPrinter* SetPrinter(RPrinter* printer) override {
    // Handing back the previous printer lets a caller put it back later. The document doesn't take
    // ownership of the pointer.
    RPrinter* previous = m_pPrinter;
    m_pPrinter = printer;
    return previous;
  }
  uint16_t GetMergeListKind() const override { return 0; }
  void CreateMergeList(uint16_t) override {}
  void ResolveDocumentPrinter(const RPrinter&, bool) override {}

 private:
  RPrinter m_Printer;
  RPrinter* m_pPrinter = &m_Printer;
  // Declared last so that it is destroyed first, while the printer it was initialised with still
  // exists.
  std::unique_ptr<RProject> m_pProject;
};

class RFileFormatsTest : public testing::Test {
 protected:
  void SetUp() override {
    project_test::UseResourceLibrary();
    // The process id keeps test processes running at the same time out of each other's folder.
    m_Folder = fs::temp_directory_path() / ("fileformats-" + std::to_string(::getpid()));
    // Clears what an interrupted run with the same process id may have left; the tests rely on
    // files being absent.
    fs::remove_all(m_Folder);
    fs::create_directories(m_Folder);
  }
  void TearDown() override {
    RZyl5ReadyMadeFileFormat::SetInfoAsker(nullptr);
    fs::remove_all(m_Folder);
  }
  RMBCString PathOf(const char* name) const { return RMBCString((m_Folder / name).string().c_str()); }
  fs::path m_Folder;
};

// Stands in for a user who fills in the form. Returning true lets the save go on, and category 7
// is listed as Birthday in the csv record.
bool AnswerTorta(RStandaloneDocument*, RReadyMadeInfo& info) {
  info.fName = "Torta";
  info.fCategory = 7;
  return true;
}

// Returning false means the user cancelled, and the save must then fail without writing.
bool Cancel(RStandaloneDocument*, RReadyMadeInfo&) { return false; }

}  // namespace

TEST_F(RFileFormatsTest, TheNativeFormatSavesLoadsAndClaimsOnlyItsOwnFiles) {
  RStandaloneProjectDocument document;
  document.MakeProject(7);
  RZyl5FileFormat native(&document);
  ASSERT_TRUE(native.Save(PathOf("biglietto.zyl")));
  EXPECT_TRUE(native.CheckFile(PathOf("biglietto.zyl")));
  EXPECT_FALSE(RZyl5ReadyMadeFileFormat().CheckFile(PathOf("biglietto.zyl")));
  EXPECT_FALSE(RHTMLFileFormat().CheckFile(PathOf("biglietto.zyl")));
  std::unique_ptr<RBitmapImage> thumbnail(native.GetThumbnail(PathOf("biglietto.zyl")));
  EXPECT_NE(thumbnail, nullptr);

  // Four plain bytes that are no project file: the check must refuse them and the thumbnail must
  // be null.
  project_test::WriteBytes((m_Folder / "altro.dat").string(), {'n', 'o', 't', 'e'});
  EXPECT_FALSE(native.CheckFile(PathOf("altro.dat")));
  EXPECT_EQ(native.GetThumbnail(PathOf("altro.dat")), nullptr);

  // This document starts without a project, so the one found after loading can only have come from
  // the file.
  RStandaloneProjectDocument read;
  RZyl5FileFormat loader(&read);
  EXPECT_EQ(loader.Load(PathOf("biglietto.zyl")), &read);
  ASSERT_NE(read.GetCurrentProject(), nullptr);
  EXPECT_EQ(read.GetCurrentProject()->GetProjectType(), 7);
  EXPECT_EQ(read.GetCurrentProject()->GetPanelCount(), document.GetCurrentProject()->GetPanelCount());
}

TEST_F(RFileFormatsTest, AReadyMadeHoldsItsInformationAndListsItBesideTheFile) {
  RStandaloneProjectDocument document;
  document.MakeProject(0);
  RZyl5ReadyMadeFileFormat readyMade(&document);
  // No callback is set at this point, and the save is refused rather than made with blank
  // information.
  EXPECT_FALSE(readyMade.Save(PathOf("torta.rdy"))) << "saved with no one to ask";
  RZyl5ReadyMadeFileFormat::SetInfoAsker(Cancel);
  EXPECT_FALSE(readyMade.Save(PathOf("torta.rdy")));
  // Looked at after both refused saves, so it covers the missing callback and the cancelled one.
  EXPECT_FALSE(fs::exists(m_Folder / "torta.rdy"));

  RZyl5ReadyMadeFileFormat::SetInfoAsker(AnswerTorta);
  ASSERT_TRUE(readyMade.Save(PathOf("torta.rdy")));
  EXPECT_TRUE(readyMade.CheckFile(PathOf("torta.rdy")));
  EXPECT_FALSE(RZyl5FileFormat().CheckFile(PathOf("torta.rdy")));
  RChunkStorage storage(PathOf("torta.rdy"), RChunkStorage::kOpenRead);
  RReadyMadeInfo stored;
  stored.Read(storage);
  EXPECT_EQ(stored.fName, "Torta");
  EXPECT_EQ(stored.fCategory, 7);

  RVersionInfo version;
  version.GetVersionInfo();
  // The list takes the file's name with csv in place of rdy, and its record ends with the running
  // program's version number.
  EXPECT_EQ(project_test::CheckTabRecords((m_Folder / "torta.csv").string(),
                                          {{"Torta", "Birthday", "0", "0", std::to_string(version.GetVersionNumber())}}),
            "");
  // A ready-made saved under a csv name keeps its chunk file whole.
  ASSERT_TRUE(readyMade.Save(PathOf("elenco.csv")));
  EXPECT_TRUE(readyMade.CheckFile(PathOf("elenco.csv")));
  // Replacing the extension would give the list the same name as the ready-made itself, so here
  // csv is appended instead.
  EXPECT_TRUE(fs::exists(m_Folder / "elenco.csv.csv"));
}

TEST_F(RFileFormatsTest, FileTypesOfTheThreeFormats) {
  RStandaloneProjectDocument document;
  document.MakeProject(7);
  RFileTypeCollection types;
  RZyl5FileFormat native(&document);
  native.AddFileTypes(types);
  // Stops the test here if there are fewer than two entries, since entries 0 and 1 are read below.
  ASSERT_GT(types.GetCount(), 1);
  EXPECT_EQ(types.GetAt(0).GetDescription(), "Tutti i file");
  EXPECT_EQ(types.GetAt(0).GetExtension(), "*");
  const RProjInfo& card = GetProjectTypeList().FindByType(7);
  // After the entry for all files comes the kind of the project the document holds, type 7 here.
  EXPECT_EQ(types.GetAt(1).GetDescription(), card.fKindName);
  std::unique_ptr<RFileType> own(native.GetFileType());
  EXPECT_EQ(own->GetExtension(), card.fFirstCode);

  std::unique_ptr<RFileType> readyMade(RZyl5ReadyMadeFileFormat().GetFileType());
  EXPECT_EQ(readyMade->GetDescription(), "Pronto");
  EXPECT_EQ(readyMade->GetExtension(), "rdy");
  RHTMLFileFormat html(&document);
  std::unique_ptr<RFileType> page(html.GetFileType());
  EXPECT_EQ(page->GetDescription(), "File HTML");
  EXPECT_EQ(page->GetExtension(), "htm");
  // No x.htm was written; loading answers with null.
  EXPECT_EQ(html.Load(PathOf("x.htm")), nullptr);
  EXPECT_TRUE(html.Save(PathOf("pagina.htm")));
  // The picture takes the page's name without its extension, followed by its number.
  EXPECT_TRUE(fs::exists(m_Folder / "pagina1.jpg"));
}
