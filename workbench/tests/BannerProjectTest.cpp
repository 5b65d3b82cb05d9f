// A banner project made through the program's own document with the headline plug-in
// loaded: its banner headline comes through the component manager, gets its text
// through the headline interface, is saved, opened again equal, and printed by the
// program to the "PDF" printer, where its letters leave ink.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "HeadlessProgramTest.h"
#include "InterfaceIds.h"
#include "RAlert.h"
#include "RCalimorApplication.h"
#include "RCalimorDocument.h"
#include "RComponentDocument.h"
#include "RComponentView.h"
#include "RHeadlineInterface.h"
#include "RProjectParams.h"
#include "RProjectTypeList.h"
#include "mfc/CWnd.h"
#include "win/module.h"
#include "zyl_testing/netpbm.h"
#include "zyl_testing/program_run.h"
#include "zyl_testing/shell_command.h"

namespace {

namespace fs = std::filesystem;

// Takes one banner project from creation to a printed page. The headline is changed through its
// interface, saved, and compared after reopening; then the application is stopped and the program
// at PROGRAM_PATH prints the saved file. The file in m_Folder is all that links these stages, so
// each depends on the save before it. The page is turned into a grey picture whose dark pixels
// show that the letters were printed.
constexpr int32_t kBannerProject = 21;


std::string Output(const std::string& command) { return zyl_testing::RunCommand(command + " 2>/dev/null"); }

// Goes from component 3000 to its active view and asks that for the interface, giving null if a
// step fails. The component is handed out before the view is checked, so it can be set even when
// the result is null.
std::unique_ptr<RHeadlineInterface> BannerHeadline(RDocument& document, RComponentDocument** component = nullptr) {
  RComponentDocument* headline = document.GetComponentWithUniqueId(3000);
  if (component != nullptr) *component = headline;
  auto* view = headline != nullptr ? dynamic_cast<RComponentView*>(headline->GetActiveView()) : nullptr;
  if (view == nullptr) return nullptr;
  // Owned from here on, so an interface of the wrong type is deleted on the early return.
  std::unique_ptr<RInterface> found(view->GetInterface(kHeadlineInterfaceId));
  if (dynamic_cast<RHeadlineInterface*>(found.get()) == nullptr) return nullptr;
  return std::unique_ptr<RHeadlineInterface>(static_cast<RHeadlineInterface*>(found.release()));
}

// Pixels darker than mid-grey in a binary PGM file.
int64_t InkIn(const std::string& pgm) {
  // One byte per pixel in a grey picture: 126 counts as ink, 127 does not.
  return zyl::testing::CountPixels(zyl::testing::ReadNetpbm(pgm), [](const uint8_t* p) { return p[0] < 127; });
}

class BannerProjectTest : public HeadlessProgramTest {};

TEST_F(BannerProjectTest, MadeSavedOpenedAndPrinted) {
  const std::string path = m_Folder + "/Striscione.zyl";
  RCalimorApplication application;
  // A fatal assertion inside Start only leaves Start; this wrapper ends the test as well.
  ASSERT_NO_FATAL_FAILURE(Start(application));
  std::string written;
  {
    const RProjectParams params(kBannerProject, 0, 0, GetProjectTypeList().FindByType(kBannerProject));
    RCalimorDocument* document = application.CreateProjectDocument(params, false);
    ASSERT_NE(document, nullptr);
    RComponentDocument* component = nullptr;
    auto headline = BannerHeadline(*document, &component);
    ASSERT_NE(headline, nullptr);
    EXPECT_NE(component->GetComponentType().GetStdString().find("SpecialHeadline"), std::string::npos);
    headline->SetHeadlineText("AUGURI");
    // Black also puts the printed letters below the threshold in InkIn.
    headline->SetFillColor(RColor(RSolidColor(kBlack)));
    headline->CommitAttributes();
    // Asks for a new interface, so the text is not read back from the object it was set through.
    headline = BannerHeadline(*document);
    EXPECT_EQ(headline->GetHeadlineText(), RMBCString("AUGURI"));
    // Justification must be 1 only for orientations below 4; for others the expression yields 1
    // itself and passes.
    EXPECT_EQ(headline->GetOrientation() < 4 ? headline->GetJustification() : 1, 1);
    // The test picks no font, so it notes the one in use to compare after reopening.
    written = headline->GetFontName().GetStdString();
    ASSERT_TRUE(document->OnSaveDocument(path.c_str()));
    document->OnCloseDocument();
  }
  {
    auto* document = dynamic_cast<RCalimorDocument*>(application.OpenDocumentFile(path.c_str()));
    ASSERT_NE(document, nullptr);
    auto headline = BannerHeadline(*document);
    ASSERT_NE(headline, nullptr);
    EXPECT_EQ(headline->GetHeadlineText(), RMBCString("AUGURI"));
    EXPECT_EQ(headline->GetFontName().GetStdString(), written);
    EXPECT_EQ(headline->GetFillColor(), RColor(RSolidColor(kBlack)));
    document->OnCloseDocument();
  }
  Stop(application);

  const std::string pdf = PrintWithProgram(PROGRAM_PATH, path);
  ASSERT_FALSE(pdf.empty());
  const std::string page = m_Folder + "/page";
  Output("pdftoppm -r 30 -gray -f 1 -l 1 '" + pdf + "' '" + page + "'");
  std::string pgm;
  // pdftoppm adds a page number and the extension to the prefix, so the picture is found by
  // extension.
  for (const auto& entry : fs::directory_iterator(m_Folder))
    if (entry.path().extension() == ".pgm") pgm = entry.path().string();
  ASSERT_FALSE(pgm.empty());
  // At 30 dots per inch, 50 pixels cover about 0.06 square inches, which a blank page would not
  // reach.
  EXPECT_GT(InkIn(pgm), 50);
  const std::string kept = std::string(HEADLINE_TEST_OUTPUT) + "/banner-page.pgm";
  fs::create_directories(HEADLINE_TEST_OUTPUT);
  // Without the overwrite option, a picture left by an earlier run would make the copy throw.
  fs::copy_file(pgm, kept, fs::copy_options::overwrite_existing);
}

}  // namespace
