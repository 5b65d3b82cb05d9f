// The road of a photo sheet: a quick-print project of type 119 made through the
// document, a photo with a saved outline placed and edited through interfaces 80 and
// 81, saved, opened again and printed to the "PDF" printer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "PrintingTestSupport.h"
#include "RProjectFile.h"
#include "RProjectKinds.h"
#include "RProjectTypeList.h"
#include "RPrinter.h"
#include "RProject.h"
#include "ProjectTestSupport.h"
#include "RApplication.h"
#include "RApplicationGlobals.h"
#include "RBufferStream.h"
#include "InterfaceIds.h"
#include "RComponentActions.h"
#include "RComponentDocument.h"
#include "RComponentView.h"
#include "RComponentManager.h"
#include "REditImageInterface.h"
#include "RImageInterface.h"
#include "RIInfo.h"
#include "RPanel.h"
#include "RPanelView.h"
#include "RPrintJob.h"
#include "RPrintPrefsKinds.h"
#include "RProjectPrintSource.h"
#include "RStorage.h"
#include "TestPictures.h"
#include "zyl_testing/netpbm.h"
#include "zyl_testing/temporary_folder.h"

namespace {

using printing_test::Quoted;
using printing_test::RunCommand;

// Layout units are 1440 to the inch, so one dot covers 72 units and a print 8640 units wide
// becomes 120 dots. A low resolution keeps the pixel counting quick.
constexpr int kDotsPerInch = 20;
const RSolidColor kPhotoColor(200, 40, 40);

// A pixel of the printed page, read from pdftoppm's PPM.
RSolidColor ColorAt(const zyl::testing::NetpbmPicture& page, int x, int y) {
  const uint8_t* rgb = page.At(x, y);
  return RSolidColor(rgb[0], rgb[1], rgb[2]);
}

// kPhotoColor's red is exactly 200 and the test asks for more, so the photo counts only once the
// edit has brightened it. White fails on green.
bool IsPhoto(const RSolidColor& color) { return color.GetRed() > 200 && color.GetGreen() < 150; }
// Leaves some room below 255 for smoothing and colour conversion.
bool IsWhite(const RSolidColor& color) {
  return color.GetRed() > 235 && color.GetGreen() > 235 && color.GetBlue() > 235;
}

// A document that makes its projects by kind, as the program's does, and keeps them
// in project files.
class RPhotoSheetDocument : public RDocument, public RProjectFileDocument {
 public:
  // Fixes the paper, so that the layout and the print rectangles don't depend on the machine's
  // default printer.
  RPhotoSheetDocument() { m_Printer.PreferPaper(RPrinter::kLetter, RPrinter::kTall); }
  ~RPhotoSheetDocument() override {
    // The panels' views give their components back before the components go.
    m_pProject.reset();
    FreeDocumentContents();
  }
  // Makes a new project, passing false where CreateProject passes true for one whose contents are
  // to be read. Either call replaces the current project, so references from an earlier call
  // become invalid.
  RProject& MakeProject(EProjType type) {
    const RProjectParams params(type, 0, 0, GetProjectTypeList().FindByType(type));
    m_pProject.reset(CreateProjectOfKind(this, params, false));
    m_pProject->Initialize(m_pPrinter, false, false);
    return *m_pProject;
  }
  RProject& GetProject() { return *m_pProject; }

  RProject* GetCurrentProject() override { return m_pProject.get(); }
  RProject& CreateProject(const RProjectParams& params, bool) override {
    m_pProject.reset(CreateProjectOfKind(this, params, true));
    m_pProject->Initialize(m_pPrinter, true, false);
    return *m_pProject;
  }
  // Returns the printer used until now so that a caller can put it back. Neither pointer is owned
  // here.
  RPrinter* SetPrinter(RPrinter* printer) override {
    RPrinter* previous = m_pPrinter;
    m_pPrinter = printer;
    return previous;
  }
  uint16_t GetMergeListKind() const override { return 0; }
  void CreateMergeList(uint16_t) override {}
  void ResolveDocumentPrinter(const RPrinter&, bool) override {}
  RDocument* GetRDocument() override { return this; }
  RPrinter* GetPrinter() override { return m_pPrinter; }
  // The printer can change before a project exists, in which case there is nothing to update.
  void UpdateForPrinter(RPrinter* printer, int reason) override {
    if (m_pProject) m_pProject->PrinterChanged(printer, reason);
  }

 private:
  RPrinter m_Printer;
  // Points at the document's own printer until SetPrinter replaces it. `m_Printer` is declared
  // first, so it is ready when its address is taken.
  RPrinter* m_pPrinter = &m_Printer;
  std::unique_ptr<RProject> m_pProject;
};

class PhotoProjectPrintTest : public testing::Test {
 protected:
  // The globals have to hold the manager and be installed before the plug-in loads, so that code
  // started by loading finds both.
  void SetUp() override {
    project_test::UseResourceLibrary();
    RegisterPrintPrefsKinds();
    // The test later counts the PDF files in this folder; pointing the documents directory here
    // gives it a folder with nothing else in it.
    m_Documents = m_Folder.Path() + "/Documenti";
    ::setenv("XDG_DOCUMENTS_DIR", m_Documents.c_str(), 1);
    // The picture plug-in alone.
    const std::string plugins = m_Folder.Path() + "/Components";
    // A folder holding one link lets the load below expect a count of exactly 1, whatever else has
    // been built.
    std::filesystem::create_directories(plugins);
    std::filesystem::create_symlink(IMAGE_PLUGIN, plugins + "/Pictorve.so");
    // Kept so that TearDown can restore the globals in place before this test.
    m_pPrevious = RApplication::m_gsApplicationGlobals;
    m_Globals.m_pComponentManager = &m_Manager;
    RApplication::m_gsApplicationGlobals = &m_Globals;
    ASSERT_EQ(m_Manager.LoadComponentServers(plugins.c_str(), RComponentManager::kInitializeServers), 1u);
  }
  // The documents go first because their components run code from the plug-in, which must still be
  // loaded when they are destroyed. The globals stay installed until the unloading is done.
  void TearDown() override {
    m_Written.reset();
    m_Read.reset();
    m_Manager.UnloadComponentServers();
    RApplication::m_gsApplicationGlobals = m_pPrevious;
    RProjectPrintPrefs::SetFactory(nullptr);
  }

  zyl::testing::TemporaryFolder m_Folder;
  std::string m_Documents;
  RApplicationGlobals m_Globals;
  RApplicationGlobals* m_pPrevious = nullptr;
  // Takes the address of `m_Globals`, which is declared above it and so outlives it. The documents
  // are declared below and would be destroyed before the manager even without TearDown.
  RComponentManager m_Manager{&m_Globals};
  std::unique_ptr<RPhotoSheetDocument> m_Written, m_Read;
  project_test::AlertCounter m_Alerts;
};

// A wrong count is recorded without stopping the test, and null is returned; the caller has to
// check for null before using the component.
RComponentDocument* OnlyComponent(RDocument& document) {
  EXPECT_EQ(document.GetNumComponents(), 1);
  return document.GetNumComponents() == 1 ? document.GetComponentByIndex(0) : nullptr;
}

// One photo component has to appear in all eleven prints. The test builds and edits it, saves and
// reopens the project, compares the two components, prints to PDF and then measures each page as
// pixels.
TEST_F(PhotoProjectPrintTest, EachPrintShowsTheEditedPhotoInsideItsOutline) {
  m_Written = std::make_unique<RPhotoSheetDocument>();
  RProject& project = m_Written->MakeProject(119);
  RPanel& panel = *project.GetPanel(0);
  ASSERT_EQ(panel.GetItemPositions().Count(), 11);
  // The first print gives the photo its size: 8640 x 5760 units, or 6 x 4 inches. The other prints
  // have the same 3:2 shape at smaller sizes.
  const RIntRect first = panel.GetItemRect(0);

  // A photo whose saved outline is a diamond touching the middle of each side.
  RComponentDocument* photo =
      m_Manager.CreateNewComponent("Zyl Photo", m_Written.get(), panel.GetPanelView(),
                                   MakeDefaultComponentAttributes("Zyl Photo"), RRealVectorRect(RRealRect(0, 0, float(first.Width()), float(first.Height()))), false);
  ASSERT_NE(photo, nullptr);
  auto* view = dynamic_cast<RComponentView*>(photo->GetActiveView());
  ASSERT_NE(view, nullptr);
  // 300 x 200 pixels match the 3:2 shape of the prints. The diamond's bounds are the whole
  // picture, so the saved outline cuts the corners off without cropping anything away.
  const RBuffer jpeg = testing_pictures::JpegWithPaths(
      300, 200, {{{0.5f, 0}, {1, 0.5f}, {0.5f, 1}, {0, 0.5f}}}, [](int32_t, int32_t) { return kPhotoColor; });
  {
    // `image` points into `found`, so it is valid only within this block.
    std::unique_ptr<RInterface> found(view->GetInterface(kImageInterfaceId));
    auto* image = dynamic_cast<RImageInterface*>(found.get());
    ASSERT_NE(image, nullptr);
    RBufferStream stream(jpeg.GetBuffer(), jpeg.GetBufferSize());
    RStorage storage(&stream);
    uint32_t error = 0;
    // The test provides no such file, so the photo in the reopened project has to come from the
    // bytes saved with it.
    const RMBCString reference("\\Photos\\People\\Fictitious\\Rosso.jpg");
    ASSERT_TRUE(image->SetImageReference(storage, jpeg.GetBufferSize(), error, &reference)) << error;
  }
  {
    std::unique_ptr<RInterface> found(view->GetInterface(kEditImageInterfaceId));
    auto* edit = dynamic_cast<REditImageInterface*>(found.get());
    ASSERT_NE(edit, nullptr);
    // Works on a copy of the whole record and changes one field, so that the crop set by the
    // import is kept.
    RImageEditRecord record = *edit->GetEditRecord();
    record.brightness = 20;
    edit->SetEditRecord(record);
    EXPECT_EQ(edit->FitCropToView(), 1u);
  }
  // Importing and fitting can change the view's size; this sets it back to the full area of the
  // first print before the component is placed.
  view->SetBoundingRect(RRealVectorRect(RRealRect(0, 0, float(first.Width()), float(first.Height()))));
  m_Written->SendAction(
      new RNewComponentAction(photo, m_Written.get(), &panel.GetPanelView()->GetSelection(), kUndoNewComponentStringId));

  const std::string path = m_Folder.Path() + "/foto.zyl";
  SaveProjectFile(path.c_str(), *m_Written, kWriteDocument);
  // A second document takes the file, so nothing checked below can come from the objects still in
  // memory.
  m_Read = std::make_unique<RPhotoSheetDocument>();
  OpenProjectFile(path.c_str(), *m_Read, 0);
  RComponentDocument* read = OnlyComponent(*m_Read);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetComponentType(), "Zyl Photo");
  RComponentView* readView = dynamic_cast<RComponentView*>(read->GetActiveView());
  ASSERT_NE(readView, nullptr);
  // Keeps the interface alive for as long as `readEdit` is used.
  std::unique_ptr<RInterface> readEditFound(readView->GetInterface(kEditImageInterfaceId));
  auto* readEdit = dynamic_cast<REditImageInterface*>(readEditFound.get());
  ASSERT_NE(readEdit, nullptr);
  std::unique_ptr<RInterface> writtenEditFound(view->GetInterface(kEditImageInterfaceId));
  // The written interface is asked for after all edits, so the comparison covers the brightness of
  // 20 as well as the crop.
  EXPECT_EQ(*readEdit->GetEditRecord(), *dynamic_cast<REditImageInterface*>(writtenEditFound.get())->GetEditRecord());
  RPath outline;
  EXPECT_TRUE(readEdit->GetClippingPath(outline));
  EXPECT_EQ(readView->GetBoundingRect().GetBoundingRect(), view->GetBoundingRect().GetBoundingRect());

  // All eleven prints chosen, as the print dialog lets the user choose them.
  RIInfoArray& chosen = m_Read->GetProject().GetPanel(0)->GetItemInfoArray();
  while (chosen.Count() < 11) chosen.InsertAtEnd(RIInfo());
  for (int32_t i = 0; i < chosen.Count(); ++i) chosen.GetAt(i)->fState = RIInfo::kChosen;
  RProjectPrintSource source(m_Read->GetProject());
  RPrintJob job;
  job.PrintAndReport(&source, nullptr);
  // Trouble in printing can show up as a collected exception or as an alert, so both have to be
  // empty before the output is worth reading.
  EXPECT_EQ(job.GetExceptionCollection().Count(), 0);
  EXPECT_EQ(m_Alerts.Count(), 0) << m_Alerts.LastText();
  std::vector<std::string> pdfs;
  for (const auto& entry : std::filesystem::directory_iterator(m_Documents)) pdfs.push_back(entry.path().string());
  ASSERT_EQ(pdfs.size(), 1u);
  const std::string info = RunCommand("pdfinfo " + Quoted(pdfs[0]));
  const size_t pagesAt = info.find("Pages:");
  ASSERT_NE(pagesAt, std::string::npos);
  // Skips the 6 characters of "Pages:"; atoi passes over the blanks that follow, so "Pages:   11"
  // gives 11.
  const int pages = std::atoi(info.c_str() + pagesAt + 6);
  // Setting this variable keeps pictures of the pages for looking at by eye; the checks don't use
  // them.
  if (const char* keep = std::getenv("PRINT_TEST_PNG_DIR"))
    RunCommand("pdftoppm -r 40 -png " + Quoted(pdfs[0]) + " " + Quoted(std::string(keep) + "/photos"));

  // The job puts each print on a page of its own: print i on page i + 1, at its size
  // from the table, the photo at its centre and white at its corners (outside the
  // diamond) and everywhere else on the page.
  const RPanel& printed = *m_Read->GetProject().GetPanel(0);
  ASSERT_GE(pages, 1);
  // The page count is also the loop's limit, so it must not exceed the eleven entries of `kSizes`.
  ASSERT_LE(pages, 11);
  // In inches these are 6 x 4, then 3.375 x 2.25 twice, then 1.5 x 1 eight times.
  const RIntSize kSizes[] = {{8640, 5760}, {4860, 3240}, {4860, 3240}, {2160, 1440}, {2160, 1440}, {2160, 1440},
                             {2160, 1440}, {2160, 1440}, {2160, 1440}, {2160, 1440}, {2160, 1440}};
  for (int32_t i = 0; i < pages; ++i) {
    const RIntRect item = printed.GetItemRect(i);
    EXPECT_EQ(RIntSize(item.Width(), item.Height()), kSizes[i]) << "print " << i;
    // pdftoppm adds ".ppm" to this name. Each round overwrites the previous page's picture, which
    // has been checked by then.
    const std::string raster = m_Folder.Path() + "/page";
    RunCommand("pdftoppm -r " + std::to_string(kDotsPerInch) + " -f " + std::to_string(i + 1) + " -singlefile " +
               Quoted(pdfs[0]) + " " + Quoted(raster));
    const zyl::testing::NetpbmPicture page = zyl::testing::ReadNetpbm(raster + ".ppm");
    ASSERT_GT(page.width, 0);
    // Turns a fraction of the print's width and height into a dot on the page: the middle of a
    // print 8640 units wide is 4320 units from its left edge, which is 4320 * 20 / 1440 = 60 dots.
    // Fractions outside 0 to 1 lie beside the print and may leave the page, so the dot is clamped
    // to the nearest edge.
    auto pixel = [&](float fx, float fy) {
      const float x = item.left + item.Width() * fx, y = item.top + item.Height() * fy;
      return ColorAt(page, std::clamp(int(x * kDotsPerInch / 1440), 0, page.width - 1),
                     std::clamp(int(y * kDotsPerInch / 1440), 0, page.height - 1));
    };
    EXPECT_TRUE(IsPhoto(pixel(0.5f, 0.5f))) << "print " << i << " at " << item.left << "," << item.top;
    // A point is inside the diamond when its distances from the centre, as fractions of width and
    // height, add up to less than 0.5. This one gives 0 + 0.25.
    EXPECT_TRUE(IsPhoto(pixel(0.5f, 0.25f))) << "print " << i;
    // The corner points give at least 0.4 + 0.38 = 0.78 and so lie outside the diamond. The last
    // two lie left and right of the print itself, where a neighbouring print would show if it
    // shared the page.
    for (const auto& [fx, fy] : {std::pair{0.1f, 0.12f}, {0.9f, 0.12f}, {0.1f, 0.88f}, {0.9f, 0.88f}, {-0.2f, 0.5f},
                                 {1.2f, 0.5f}})
      EXPECT_TRUE(IsWhite(pixel(fx, fy))) << "print " << i << " at " << fx << "," << fy;
    // Counts over the whole page, so photo colour astray anywhere raises the total, and a wrong
    // scale or a lost outline shows too.
    int photoPixels = 0;
    for (int y = 0; y < page.height; ++y)
      for (int x = 0; x < page.width; ++x) photoPixels += IsPhoto(ColorAt(page, x, y)) ? 1 : 0;
    // Half the print's area is inside the diamond.
    const float expected = item.Width() * item.Height() / 2.0f * kDotsPerInch * kDotsPerInch / (1440.0f * 1440.0f);
    // For the largest print 120 x 80 dots give 4800 expected, give or take 724; for the smallest
    // 30 x 20 give 300, give or take 49. The fixed 4 helps small prints, where edge dots weigh
    // more.
    EXPECT_NEAR(photoPixels, expected, expected * 0.15f + 4) << "print " << i;
  }
}

}  // namespace
