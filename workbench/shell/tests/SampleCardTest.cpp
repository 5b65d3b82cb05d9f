// The sample card and banner of the runnable tree, opened by the program with the
// headline, graphic and picture plug-ins: the card's front holds a headline and a
// graphic, its last panel a photo, and each of the pictures prints in its place; the
// headlines carry their own words, and the banner's text prints at a banner's size.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "ApplicationFixture.h"
#include "InterfaceIds.h"
#include "RBannerPanel.h"
#include "RCalimorDocument.h"
#include "RComponentAttributes.h"
#include "RComponentDocument.h"
#include "RComponentManager.h"
#include "RComponentView.h"
#include "RHeadlineInterface.h"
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

// A sheet of the printed PDF drawn in grey at `dpi`: its size and one byte a pixel.
struct RGreySheet {
  int width = 0, height = 0;
  std::vector<unsigned char> pixels;
  unsigned char At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

std::vector<RGreySheet> GreySheets(const std::string& pdf, const std::string& prefix, int dpi) {
  std::vector<RGreySheet> sheets;
  if (std::system(("pdftoppm -r " + std::to_string(dpi) + " -gray '" + pdf + "' '" + prefix + "'").c_str()) != 0)
    return sheets;
  std::vector<fs::path> files;
  const fs::path base(prefix);
  for (const auto& entry : fs::directory_iterator(base.parent_path()))
    if (entry.path().filename().string().rfind(base.filename().string() + "-", 0) == 0) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    std::ifstream in(file, std::ios::binary);
    std::string magic;
    RGreySheet sheet;
    int maximum = 0;
    in >> magic >> sheet.width >> sheet.height >> maximum;
    in.get();
    sheet.pixels.resize(static_cast<size_t>(sheet.width) * sheet.height);
    in.read(reinterpret_cast<char*>(sheet.pixels.data()), static_cast<std::streamsize>(sheet.pixels.size()));
    sheets.push_back(std::move(sheet));
  }
  return sheets;
}

long DarkPixels(const std::vector<RGreySheet>& sheets) {
  long dark = 0;
  for (const RGreySheet& sheet : sheets)
    for (unsigned char pixel : sheet.pixels) dark += pixel < 128 ? 1 : 0;
  return dark;
}

std::string HeadlineText(RComponentView& view) {
  std::unique_ptr<RInterface> found(view.GetInterface(kHeadlineInterfaceId));
  auto* headline = dynamic_cast<RHeadlineInterface*>(found.get());
  return headline != nullptr ? std::string(headline->GetHeadlineText()) : std::string();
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


// Catches the headline plug-in's default word left in the samples, a second headline
// on the banner over its own, and a banner's text printed at a card's size: the card's
// headline and the banner's own say their greetings, the banner's text prints its
// words at least 60 points high, and its headline inks every sheet but the last.
TEST_F(SampleCardTest, TheSamplesCarryTheirOwnWordsAtTheirSizes) {
  if (!HaveTool("pdftotext") || !HaveTool("pdftoppm")) GTEST_SKIP() << "poppler's tools are not installed";
  auto* card = dynamic_cast<RCalimorDocument*>(app->OpenFile(RMBCString((std::string(TEST_APP_DIR) + "/Biglietto.zyl").c_str())));
  ASSERT_NE(card, nullptr);
  const std::multimap<std::string, Placed> onCard = Components(*card->GetProject());
  ASSERT_EQ(onCard.count("Headline"), 1u);
  EXPECT_EQ(HeadlineText(*onCard.find("Headline")->second.view), "Buon compleanno!");
  card->OnCloseDocument();

  auto* banner = dynamic_cast<RCalimorDocument*>(app->OpenFile(RMBCString((std::string(TEST_APP_DIR) + "/Striscione.zyl").c_str())));
  ASSERT_NE(banner, nullptr);
  auto* strip = dynamic_cast<RBannerPanel*>(banner->GetProject()->GetPanel(0));
  ASSERT_NE(strip, nullptr);
  ASSERT_NE(strip->GetBannerHeadlineView(), nullptr);
  EXPECT_EQ(HeadlineText(*strip->GetBannerHeadlineView()), "Benvenuti alla festa!");
  EXPECT_EQ(Components(*banner->GetProject()).count("Headline"), 0u);

  banner->OnCmdMsg(ID_FILE_PRINT_DIRECT, CN_COMMAND, nullptr, nullptr);
  std::vector<fs::path> pdfs;
  for (const auto& entry : fs::directory_iterator(documents)) pdfs.push_back(entry.path());
  ASSERT_EQ(pdfs.size(), 1u);
  std::string words;
  if (FILE* pipe = popen(("pdftotext -bbox '" + pdfs[0].string() + "' - 2>/dev/null").c_str(), "r")) {
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) words.append(buffer, n);
    pclose(pipe);
  }
  static const std::regex word(R"re(<word xMin="[0-9.]+" yMin="([0-9.]+)" xMax="[0-9.]+" yMax="([0-9.]+)">([^<]*)</word>)re");
  std::map<std::string, double> heights;
  for (std::sregex_iterator it(words.begin(), words.end(), word), end; it != end; ++it)
    heights[(*it)[3]] = std::stod((*it)[2]) - std::stod((*it)[1]);
  EXPECT_EQ(heights.count("Titolo"), 0u);
  for (const char* typed : {"Vi", "aspettiamo!"}) {
    SCOPED_TRACE(typed);
    ASSERT_EQ(heights.count(typed), 1u) << words;
    EXPECT_GE(heights[typed], 60.0);
  }
  // The headline lies above the text: ink in the top half of each sheet it spans.
  const std::vector<RGreySheet> sheets = GreySheets(pdfs[0].string(), folder + "/striscione", 20);
  const int allSheets = static_cast<int>(sheets.size());
  int inkedSheets = 0;
  for (const RGreySheet& sheet : sheets) {
    int dark = 0;
    for (size_t i = 0; i < sheet.pixels.size() / 2; ++i) dark += sheet.pixels[i] < 128 ? 1 : 0;
    inkedSheets += dark > 20 ? 1 : 0;
  }
  EXPECT_GE(allSheets, 2);
  EXPECT_GE(inkedSheets, allSheets - 1);
  banner->OnCloseDocument();
}

// Catches tiles that do not join: a sheet of the banner that starts elsewhere than
// where the one before it ends repeats or leaves out a strip, and a letter shows cut
// at the join. Down each join, the last printable column of a sheet and the first of
// the next one show the same ink, row by row, for the banner's own headline and for
// a headline added across the first join; that headline inks as much across the join
// as wholly on the first sheet: no strip of it printed twice or left out.
TEST_F(SampleCardTest, TheBannersSheetsContinueEachOtherAtEachJoin) {
  if (!HaveTool("pdftoppm")) GTEST_SKIP() << "pdftoppm is not installed";
  constexpr int kDpi = 144;
  constexpr float kInch = 1440.0f;
  auto* banner = dynamic_cast<RCalimorDocument*>(app->OpenFile(RMBCString((std::string(TEST_APP_DIR) + "/Striscione.zyl").c_str())));
  ASSERT_NE(banner, nullptr);
  const RIntSize tiles = banner->GetProject()->GetTileCount();
  ASSERT_GE(tiles.width, 2);
  ASSERT_EQ(tiles.height, 1);
  // The sheets lie wide, as the project does: its printable area is the sheet's.
  const RIntRect printable = banner->GetProject()->GetPrintableArea();
  const int first = static_cast<int>(printable.left * kDpi / 1440);
  const int last = static_cast<int>(printable.right * kDpi / 1440) - 1;
  int printed = 0;
  const auto print = [&] {
    for (const auto& entry : fs::directory_iterator(documents)) fs::remove(entry.path());
    banner->OnCmdMsg(ID_FILE_PRINT_DIRECT, CN_COMMAND, nullptr, nullptr);
    std::vector<fs::path> pdfs;
    for (const auto& entry : fs::directory_iterator(documents)) pdfs.push_back(entry.path());
    if (pdfs.size() != 1) return std::vector<RGreySheet>();
    return GreySheets(pdfs[0].string(), folder + "/sheets" + std::to_string(printed++), kDpi);
  };
  const auto expectJoins = [&](const std::vector<RGreySheet>& sheets) {
    ASSERT_EQ(sheets.size(), static_cast<size_t>(tiles.width));
    for (size_t join = 0; join + 1 < sheets.size(); ++join) {
      SCOPED_TRACE("join " + std::to_string(join + 1));
      const RGreySheet& left = sheets[join];
      const RGreySheet& right = sheets[join + 1];
      ASSERT_EQ(left.height, right.height);
      int inked = 0, unlike = 0;
      for (int y = 0; y < left.height; ++y) {
        const bool a = left.At(last, y) < 128, b = right.At(first, y) < 128;
        inked += a || b ? 1 : 0;
        unlike += a != b ? 1 : 0;
      }
      EXPECT_LE(unlike * 10, inked) << unlike << " of " << inked << " inked rows differ across the join";
    }
  };
  const std::vector<RGreySheet> own = print();
  {
    SCOPED_TRACE("the banner's own headline");
    expectJoins(own);
  }

  RPanelView& strip = *banner->GetProject()->GetPanel(0)->GetPanelView();
  const float join = static_cast<float>(printable.Width());
  const RRealRect across(join - 2 * kInch, 0, join + 2 * kInch, 2 * kInch);
  RComponentDocument* headline = app->GetComponentManager().CreateNewComponent(
      "Headline", banner, &strip, MakeDefaultComponentAttributes("Headline"), RRealVectorRect(across), false);
  ASSERT_NE(headline, nullptr);
  banner->AddComponent(headline);
  auto* view = dynamic_cast<RComponentView*>(headline->GetActiveView());
  ASSERT_NE(view, nullptr);
  const std::vector<RGreySheet> joined = print();
  {
    SCOPED_TRACE("a headline added across the first join");
    expectJoins(joined);
  }
  RRealRect inside = across;
  inside.Offset(RRealPoint(kInch - across.left, 0));
  view->SetBoundingRect(RRealVectorRect(inside));
  // The added headline's own ink, on one sheet and across the join.
  const long base = DarkPixels(own), whole = DarkPixels(print()) - base, split = DarkPixels(joined) - base;
  ASSERT_GT(whole, 0);
  EXPECT_LE(std::labs(whole - split) * 50, whole) << "across the join " << split << " dark pixels, on one sheet " << whole;
  banner->SetModifiedFlag(FALSE);
  banner->OnCloseDocument();
}

}  // namespace
}  // namespace shell_test
