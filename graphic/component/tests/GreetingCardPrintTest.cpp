// The road of a greeting card with graphics: a square graphic and a border loaded
// from collection items, a ruled line and a clock picked from the sample libraries
// through the edit-graphic dialogs, the clock set through its time interface; saved,
// opened again and printed to the "PDF" printer, the page rastered.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "InterfaceIds.h"
#include "PrintingTestSupport.h"
#include "ProjectTestSupport.h"
#include "RApplication.h"
#include "RApplicationGlobals.h"
#include "RBufferStream.h"
#include "RComponentActions.h"
#include "RComponentApplication.h"
#include "RComponentDocument.h"
#include "RComponentManager.h"
#include "RComponentView.h"
#include "RDateTimeInterface.h"
#include "RGraphicInterface.h"
#include "RPanel.h"
#include "RPanelView.h"
#include "RPrintJob.h"
#include "RPrintPrefsKinds.h"
#include "RPrinter.h"
#include "RProject.h"
#include "RProjectFile.h"
#include "RProjectKinds.h"
#include "RProjectPrintSource.h"
#include "RProjectTypeList.h"
#include "RStorage.h"
#include "zyl_testing/temporary_folder.h"
#include "collection_writer.h"
#include "description_reader.h"
#include "mfc/CWnd.h"
#include "win/commctrl/file_dialog.h"
#include "win/controls/control_messages.h"
#include "win/detail/headless.h"
#include "win/window.h"

namespace {

using printing_test::Quoted;
using printing_test::RunCommand;
namespace headless = win::headless;
using win::detail::ModalKind;
using win::detail::ModalRequest;

// Resolution of the raster the test measures. A letter sheet of 8.5 by 11 inches becomes 170 by
// 220 pixels, and the pixel thresholds further down are meant for that size.
constexpr int kDotsPerInch = 20;
constexpr EProjType kGreetingCard = 7;

// Pixels are stored row by row from the top, three bytes each, so pixel (x, y) starts at byte (y *
// width + x) * 3.
struct Raster {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
  // Coordinates outside the page read the nearest edge pixel: with a width of 170, x = 175 reads
  // column 169. Width and height must be at least 1, or the clamp has no valid range. One channel
  // under 230 is enough for ink, so pure yellow (255, 255, 0) counts through its blue channel,
  // while a pale grey of 240 counts as paper.
  bool IsInk(int x, int y) const {
    const size_t at = (size_t(std::clamp(y, 0, height - 1)) * size_t(width) + size_t(std::clamp(x, 0, width - 1))) * 3;
    return rgb[at] < 230 || rgb[at + 1] < 230 || rgb[at + 2] < 230;
  }
};

// Expects a binary PPM without comment lines in its header. If the file cannot be opened, width
// and height stay 0, which the test's check on the printed width turns into a failure.
Raster ReadPpm(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::string magic;
  int maximum = 0;
  Raster raster;
  file >> magic >> raster.width >> raster.height >> maximum;
  // Exactly one whitespace byte separates the header from the pixels. Left unread, it would shift
  // each colour channel by one.
  file.get();
  raster.rgb.resize(size_t(raster.width) * size_t(raster.height) * 3);
  file.read(reinterpret_cast<char*>(raster.rgb.data()), std::streamsize(raster.rgb.size()));
  return raster;
}

// A minimal document that owns one project and one printer. MakeProject starts a new card; a
// document that is only opened from disk gets its project through CreateProject instead, so
// GetProject must not be called before one of the two has run.
class RCardDocument : public RDocument, public RProjectFileDocument {
 public:
  RCardDocument() { m_Printer.PreferPaper(RPrinter::kLetter, RPrinter::kTall); }
  ~RCardDocument() override {
    // The project goes first, while the rest of the document it was created for still exists.
    m_pProject.reset();
    FreeDocumentContents();
  }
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
  // Swaps the pointer only and hands back the old one; ownership of either printer does not change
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
  void UpdateForPrinter(RPrinter* printer, int reason) override {
    // A printer change can be reported while there is no project yet, hence the test.
    if (m_pProject) m_pProject->PrinterChanged(printer, reason);
  }

 private:
  // Declared before m_pProject, so it is destroyed after it: the project was initialised with a
  // pointer to this printer.
  RPrinter m_Printer;
  RPrinter* m_pPrinter = &m_Printer;
  std::unique_ptr<RProject> m_pProject;
};

class GreetingCardPrintTest : public testing::Test {
 protected:
  void SetUp() override {
    project_test::UseResourceLibrary();
    RegisterPrintPrefsKinds();
    // The printed PDF is later looked for in this folder. Placing it inside the temporary folder
    // keeps documents from elsewhere out of the count of PDFs.
    m_Documents = m_Folder.Path() + "/Documenti";
    ::setenv("XDG_DOCUMENTS_DIR", m_Documents.c_str(), 1);
    // The process-wide globals are put back in TearDown, so the pointer to this fixture's
    // m_Globals does not outlive it.
    m_pPrevious = RApplication::m_gsApplicationGlobals;
    m_Globals.m_pComponentManager = &m_Manager;
    RApplication::m_gsApplicationGlobals = &m_Globals;
    ASSERT_GE(m_Manager.LoadComponentServers((std::string(TEST_APP_DIR) + "/Components").c_str(),
                                             RComponentManager::kInitializeServers |
                                                 RComponentManager::kContinueOnFailure),
              1u);
  }
  void TearDown() override {
    headless::ClearModalAnswers();
    // Both documents hold components made by the plug-ins, so they must be destroyed before the
    // servers are unloaded.
    m_Written.reset();
    m_Read.reset();
    m_Manager.UnloadComponentServers();
    RApplication::m_gsApplicationGlobals = m_pPrevious;
    RProjectPrintPrefs::SetFactory(nullptr);
  }

  // A component placed on the panel in `rect`.
  RComponentView* Place(RPanel& panel, RComponentDocument* component) {
    auto* view = dynamic_cast<RComponentView*>(component->GetActiveView());
    // The component enters the document through an action, not a direct insertion, so the later
    // count of components depends on that action having been carried out.
    m_Written->SendAction(new RNewComponentAction(component, m_Written.get(), &panel.GetPanelView()->GetSelection(),
                                                  kUndoNewComponentStringId));
    return view;
  }
  // Only creates the component, with the default attributes of its type; it still has to go
  // through Place to be put on the panel.
  RComponentDocument* Make(RPanel& panel, const char* type, const RRealRect& rect) {
    return m_Manager.CreateNewComponent(type, m_Written.get(), panel.GetPanelView(), MakeDefaultComponentAttributes(type),
                                        RRealVectorRect(rect), false);
  }
  // Loads the first item of a one-item collection of `type` into the view.
  static bool LoadItem(RComponentView& view, const char* type, const char* item, int32_t format) {
    std::istringstream description(std::string("collection 9\ntype ") + type + "\nitem name=Uno; id=5; " + item + "\n");
    const std::vector<uint8_t> file = collection_tool::WriteCollection(collection_tool::ReadDescription(description));
    RBufferStream stream(file.data(), YStreamLength(file.size()));
    RStorage storage(&stream);
    // Skips the length of two chunk headers, so that LoadGraphic starts reading at the item's
    // contents. It therefore suits the first item only.
    storage.SeekAbsolute(2 * RChunkStorage::GetHeaderSizeInStream());
    std::unique_ptr<RInterface> found(view.GetInterface(kGraphicInterfaceId));
    // The view may not offer the interface; the cast then gives null and the result is false.
    // `found` owns the interface, `graphic` merely borrows it.
    auto* graphic = dynamic_cast<RGraphicInterface*>(found.get());
    return graphic != nullptr && graphic->LoadGraphic(storage, format);
  }
  // Answers the edit-graphic dialogs: the library file, then a double click on `row`.
  static void AnswerEdit(const std::string& library, int row, const std::string& listPng = "") {
    // Answers are queued, so this must be called before OnEditComponent opens the dialogs, and the
    // file dialog's answer must come before the list's. The lambdas run after this function has
    // returned, which is why they capture by value.
    headless::QueueModalAnswer([library](const ModalRequest& request) -> INT_PTR {
      if (request.kind != ModalKind::Dialog) return IDCANCEL;
      ::SetDlgItemTextA(request.window, edt1, library.c_str());
      ::PostMessageA(request.window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
      return 0;
    });
    headless::QueueModalAnswer([row, listPng](const ModalRequest& request) -> INT_PTR {
      // A window without this list is not the expected dialog and is cancelled. Selecting a row by
      // message raises no notification, so the double click is sent by hand, with the control id
      // and list handle a real list box would pass.
      HWND list = ::GetDlgItem(request.window, 1000);
      if (list == nullptr) return IDCANCEL;
      // Lets pending messages run first, so the picture and the selection see the dialog after its
      // queued work.
      headless::PumpMessages();
      if (!listPng.empty()) headless::SavePng(request.window, listPng.c_str(), true);
      ::SendMessageA(list, LB_SETCURSEL, WPARAM(row), 0);
      ::SendMessageA(request.window, WM_COMMAND, MAKEWPARAM(1000, LBN_DBLCLK), reinterpret_cast<LPARAM>(list));
      return 0;
    });
  }

  zyl::testing::TemporaryFolder m_Folder;
  std::string m_Documents;
  RApplicationGlobals m_Globals;
  RApplicationGlobals* m_pPrevious = nullptr;
  // Takes the address of m_Globals and so must be declared after it.
  RComponentManager m_Manager{&m_Globals};
  std::unique_ptr<RCardDocument> m_Written, m_Read;
  project_test::AlertCounter m_Alerts;
};

TEST_F(GreetingCardPrintTest, GraphicsSurviveSavingAndPrint) {
  m_Written = std::make_unique<RCardDocument>();
  RProject& project = m_Written->MakeProject(kGreetingCard);
  RPanel& panel = *project.GetPanel(0);
  const RRealSize page = panel.GetPanelView()->GetSize();
  ASSERT_GT(page.width, 2880);
  ASSERT_GT(page.height, 2880);

  // The border covers the whole panel, so its printed outline later gives the panel's place and
  // scale on the sheet.
  RComponentView* border = Place(panel, Make(panel, "Border", RRealRect(0, 0, page.width, page.height)));
  ASSERT_TRUE(LoadItem(*border, "border", "graphic=Bordo di cuori", 4));
  const float band = 0.0906f * std::min(page.width, page.height);
  // Everything else stays in the top-left quarter of the hole.
  const float left = band + 100, top = band + 100;
  // With a shorter side of 6000, band is about 544, left and top about 644 and cell 1000. The
  // clock, furthest right, ends near 2744 and the line, lowest, near 2044, both short of the
  // middle at 3000.
  const float cell = std::min(page.width, page.height) / 6;
  RComponentView* square =
      Place(panel, Make(panel, "SquareGraphic", RRealRect(left, top, left + cell, top + cell)));
  ASSERT_TRUE(LoadItem(*square, "art", "graphic=Sole; kind=0", 0));

  RComponentView* line =
      Place(panel, Make(panel, "HorizontalLine", RRealRect(left, top + cell + 100, left + 2 * cell, top + cell + 400)));
  const std::string listPng = std::getenv("GRAPHIC_LIST_PNG") != nullptr ? std::getenv("GRAPHIC_LIST_PNG") : "";
  AnswerEdit(std::string(TEST_APP_DIR) + "/Graphics/Linee.krl", 0, listPng);
  line->OnEditComponent(kDoubleClick, RRealPoint(0, 0));
  // The clock goes into a square graphic component ("Timepiece" names a group).
  RComponentView* clock =
      Place(panel, Make(panel, "SquareGraphic", RRealRect(left + cell + 100, top, left + 2 * cell + 100, top + cell)));
  AnswerEdit(std::string(TEST_APP_DIR) + "/Graphics/Orologi.kct", 0);
  clock->OnEditComponent(kDoubleClick, RRealPoint(0, 0));
  {
    std::unique_ptr<RInterface> found(clock->GetInterface(kDateTimeInterfaceId));
    auto* time = dynamic_cast<RDateTimeInterface*>(found.get());
    ASSERT_NE(time, nullptr);
    // Only the time of day is compared after loading, so a run across midnight does not matter.
    time->SetDateTime(RDateTime(RDate::CurrentDate(), RTime(4, 40)), false);
  }
  EXPECT_EQ(m_Written->GetNumComponents(), 4);

  const std::string path = m_Folder.Path() + "/biglietto.zyl";
  SaveProjectFile(path.c_str(), *m_Written, kWriteDocument);
  // Reading into a second, fresh document means that what is checked and printed from here on came
  // from the file alone.
  m_Read = std::make_unique<RCardDocument>();
  OpenProjectFile(path.c_str(), *m_Read, 0);
  ASSERT_EQ(m_Read->GetNumComponents(), 4);
  std::vector<std::string> types;
  for (int32_t i = 0; i < 4; ++i) types.push_back(m_Read->GetComponentByIndex(i)->GetComponentType().GetBuffer());
  // The order of placing must survive too: the clock is looked up by index 3 below.
  EXPECT_EQ(types, (std::vector<std::string>{"Border", "SquareGraphic", "HorizontalLine", "SquareGraphic"}));
  for (int32_t i = 0; i < 4; ++i) {
    auto* view = dynamic_cast<RComponentView*>(m_Read->GetComponentByIndex(i)->GetActiveView());
    ASSERT_NE(view, nullptr);
    std::unique_ptr<RInterface> found(view->GetInterface(kGraphicInterfaceId));
    auto* graphic = dynamic_cast<RGraphicInterface*>(found.get());
    ASSERT_NE(graphic, nullptr);
    // A null holder is taken to mean that the component has no graphic.
    std::unique_ptr<RComponentDataHolder> holder(graphic->CreateDataHolder());
    EXPECT_NE(holder, nullptr) << types[size_t(i)] << " came back empty";
  }
  {
    auto* view = dynamic_cast<RComponentView*>(m_Read->GetComponentByIndex(3)->GetActiveView());
    std::unique_ptr<RInterface> found(view->GetInterface(kDateTimeInterfaceId));
    auto* time = dynamic_cast<RDateTimeInterface*>(found.get());
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(time->GetDateTime().GetTime(), RTime(4, 40));
  }

  RProjectPrintSource source(m_Read->GetProject());
  RPrintJob job;
  job.PrintAndReport(&source, nullptr);
  // Failures can show up in the job's exception collection or as alerts, so both are checked.
  EXPECT_EQ(job.GetExceptionCollection().Count(), 0);
  EXPECT_EQ(m_Alerts.Count(), 0) << m_Alerts.LastText();
  std::vector<std::string> pdfs;
  for (const auto& entry : std::filesystem::directory_iterator(m_Documents)) pdfs.push_back(entry.path().string());
  ASSERT_EQ(pdfs.size(), 1u);
  if (const char* keep = std::getenv("PRINT_TEST_PNG_DIR"))
    RunCommand("pdftoppm -r 40 -png " + Quoted(pdfs[0]) + " " + Quoted(std::string(keep) + "/card"));
  const std::string raster = m_Folder.Path() + "/page";
  // With -singlefile pdftoppm adds no page number to the name, so the result is exactly the given
  // path plus ".ppm".
  RunCommand("pdftoppm -r " + std::to_string(kDotsPerInch) + " -f 1 -singlefile " + Quoted(pdfs[0]) + " " +
             Quoted(raster));
  const Raster printed = ReadPpm(raster + ".ppm");
  ASSERT_GT(printed.width, 0);

  // The border's band bounds the ink (the panel may be turned on the sheet): ink all
  // round the band, and a quarter of the hole, away from the other graphics, empty.
  int x0 = printed.width, y0 = printed.height, x1 = -1, y1 = -1;
  for (int y = 0; y < printed.height; ++y)
    for (int x = 0; x < printed.width; ++x)
      if (printed.IsInk(x, y)) {
        // The box starts inside out, so the first ink pixel sets all four sides. A blank page 170
        // wide leaves x1 - x0 at -1 - 170 = -171, which fails the check below.
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
      }
  ASSERT_GT(x1 - x0, 20);
  ASSERT_GT(y1 - y0, 20);
  // Pixels per page unit. Comparing shorter side with shorter side gives the same value when the
  // panel is printed turned by 90 degrees.
  const float scale = float(std::min(x1 - x0, y1 - y0)) / std::min(page.width, page.height);
  // If a shorter side of 6000 units prints as 84 pixels, scale is 0.014 and a band of 544 units
  // becomes 7 pixels after truncation. The minimum of 1 keeps the strips from vanishing.
  const int b = std::max(1, int(band * scale));
  // Both corners are inclusive, and a rectangle whose end lies before its start counts as 0.
  auto inkIn = [&](int ax, int ay, int bx, int by) {
    int ink = 0;
    for (int y = ay; y <= by; ++y)
      for (int x = ax; x <= bx; ++x) ink += printed.IsInk(x, y) ? 1 : 0;
    return ink;
  };
  EXPECT_GT(inkIn(x0, y0, x1, y0 + b), 0) << "top band";
  EXPECT_GT(inkIn(x0, y1 - b, x1, y1), 0) << "bottom band";
  EXPECT_GT(inkIn(x0, y0, x0 + b, y1), 0) << "left band";
  EXPECT_GT(inkIn(x1 - b, y0, x1, y1), 0) << "right band";
  // The margin m keeps the counted areas 2 pixels clear of the band's inner edge and of the centre
  // lines, where rounding could let in a neighbour's ink.
  const int cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, m = 2;
  const int quarters[] = {inkIn(x0 + b + m, y0 + b + m, cx - m, cy - m), inkIn(cx + m, y0 + b + m, x1 - b - m, cy - m),
                          inkIn(x0 + b + m, cy + m, cx - m, y1 - b - m), inkIn(cx + m, cy + m, x1 - b - m, y1 - b - m)};
  // Which quarter holds the graphics depends on how the panel is turned, so the test looks at the
  // smallest and largest counts instead of fixed corners. Counts of 300, 0, 0, 0 pass in whichever
  // order; four zeros fail the second check, and ink in all four quarters fails the first.
  EXPECT_EQ(*std::min_element(std::begin(quarters), std::end(quarters)), 0) << "an empty quarter of the hole";
  EXPECT_GT(*std::max_element(std::begin(quarters), std::end(quarters)), 0) << "the graphics inside the hole";
}

}  // namespace
