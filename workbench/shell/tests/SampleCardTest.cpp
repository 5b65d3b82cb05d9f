// The sample card of the runnable tree, opened by the program with the headline,
// graphic and picture plug-ins: its front holds a headline and a graphic, its last
// panel a photo, and each of the pictures prints in its place.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "ApplicationFixture.h"
#include "RCalimorDocument.h"
#include "RComponentDocument.h"
#include "RComponentView.h"
#include "RPanel.h"
#include "RPanelView.h"
#include "RProject.h"
#include "mfc/FrameIds.h"
#include "zyl_testing/shell_command.h"

namespace shell_test {
namespace {

using zyl_testing::HaveTool;

namespace fs = std::filesystem;

constexpr float kFarAway = 1440.0f * 100;

// Pixels of the PDF's sheets, drawn at 72 dots an inch in grey, that are not white.
long Ink(const std::string& pdf) {
  long ink = 0;
  if (FILE* pipe = popen(("pdftoppm -r 72 -gray '" + pdf + "' 2>/dev/null").c_str(), "r")) {
    // Each sheet is a PGM: a short header, the same for every print, then one byte a
    // pixel.
    int c;
    while ((c = fgetc(pipe)) != EOF)
      if (c < 250) ++ink;
    pclose(pipe);
  }
  return ink;
}

struct Placed {
  int32_t panel;
  RComponentView* view;
};

class SampleCardTest : public ApplicationTest {
 protected:
  void SetUp() override {
    ApplicationTest::SetUp();
    documents = MakeDocumentsFolder();
    MakeProgramFolder();
    AddPlugins({"Quorline.so", "Bannoral.so", "Figurell.so", "Pictorve.so"});
    ASSERT_TRUE(Start("/Sign"));
  }

  // The components of the project by type, with their panels.
  static std::multimap<std::string, Placed> Components(RProject& project) {
    std::multimap<std::string, Placed> found;
    for (int32_t index = 0; index < project.GetPanelCount(); ++index) {
      const RPanelView& panel = *project.GetPanel(index)->GetPanelView();
      for (int32_t z = 0; z < panel.GetNumComponents(); ++z) {
        RComponentView* view = panel.GetComponentViewByIndex(z);
        found.insert({view->GetComponentDocument()->GetComponentType().GetBuffer(), Placed{index, view}});
      }
    }
    return found;
  }

  // The ink of the document printed by the print command; the PDF goes.
  long PrintedInk(RCalimorDocument& document) {
    document.OnCmdMsg(ID_FILE_PRINT_DIRECT, CN_COMMAND, nullptr, nullptr);
    long ink = -1;
    for (const auto& entry : fs::directory_iterator(documents)) {
      ink = Ink(entry.path().string());
      fs::remove(entry.path());
    }
    return ink;
  }

  std::string documents;
};

// Catches a sample made without the pictures its plug-ins can make, a graphic or a
// photo the card keeps but does not print, and one printed elsewhere than its place:
// moved off its panel, each takes its ink off the printed sheets.
TEST_F(SampleCardTest, TheFrontHoldsAHeadlineAndAGraphicAndTheLastPanelAPhotoEachPrinted) {
  if (!HaveTool("pdftoppm")) GTEST_SKIP() << "pdftoppm is not installed";
  auto* card = dynamic_cast<RCalimorDocument*>(app->OpenFile(RMBCString((std::string(TEST_APP_DIR) + "/Biglietto.zyl").c_str())));
  ASSERT_NE(card, nullptr);
  RProject& project = *card->GetProject();
  const std::multimap<std::string, Placed> components = Components(project);
  const int32_t last = project.GetPanelCount() - 1;
  const struct {
    const char* type;
    int32_t panel;
  } expected[] = {{"Headline", 0}, {"SquareGraphic", 0}, {"Zyl Photo", last}};
  for (const auto& [type, panel] : expected) {
    SCOPED_TRACE(type);
    ASSERT_EQ(components.count(type), 1u);
    EXPECT_EQ(components.find(type)->second.panel, panel);
  }
  EXPECT_EQ(components.count("Text"), static_cast<size_t>(project.GetPanelCount()));

  const long whole = PrintedInk(*card);
  ASSERT_GT(whole, 0) << "nothing printed";
  for (const char* type : {"SquareGraphic", "Zyl Photo"}) {
    SCOPED_TRACE(type);
    RComponentView& view = *components.find(type)->second.view;
    const RRealVectorRect place = view.GetBoundingRect();
    RRealVectorRect away = place;
    away.Offset(RRealPoint(kFarAway, kFarAway));
    view.SetBoundingRect(away);
    const long without = PrintedInk(*card);
    view.SetBoundingRect(place);
    // Even the slim flower inks a few hundred pixels.
    EXPECT_GT(whole - without, 100) << "printed with " << whole << " inked pixels, without " << without;
  }
  card->OnCloseDocument();
}

}  // namespace
}  // namespace shell_test
