// Every kind of project with a text block on each panel, printed to the "PDF" printer,
// against the same panels drawn as the screen draws them (into a PDF as well, so that
// both are read by pdftotext -bbox): each panel's printed lines are the lines
// the screen shows, word for word, turned panels included.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "ApplicationFixture.h"
#include "CommandIds.h"
#include "RCalimorDocument.h"
#include "RCalimorView.h"
#include "RComponentView.h"
#include "RDcDrawingSurface.h"
#include "RPanel.h"
#include "RPanelView.h"
#include "RPrinter.h"
#include "RPrinterDrawingSurface.h"
#include "RProject.h"
#include "RProjectParams.h"
#include "RProjectTypeList.h"
#include "RTextInterface.h"
#include "mfc/CFrameWnd.h"
#include "mfc/FrameIds.h"
#include "zyl_testing/shell_command.h"

namespace shell_test {
namespace {

using zyl_testing::HaveTool;

namespace fs = std::filesystem;

constexpr uint32_t kTextInterfaceId = 50;
constexpr float kUnitsPerInch = 1440.0f;

// The words of panel k end in k's two digits, so a line of the PDF tells its panel
// even where two panels' lines sit side by side.
const char* const kWords[] = {"Che", "questo", "giorno", "speciale", "ti", "porti", "gioia", "serenita", "e",
                              "tanti", "sorrisi", "da", "parte", "di", "tutti", "noi", "con", "affetto"};

std::string PanelText(int32_t panel) {
  char tag[16];
  std::snprintf(tag, sizeof tag, "%02d", panel);
  std::string text;
  for (const char* word : kWords) text += std::string(text.empty() ? "" : " ") + word + tag;
  return text;
}

// Panel to the set of its lines, each line its words in alphabetical order (the
// reading order of turned text is not the page's; copies of a panel side by side
// give each word once) joined by one blank.
using PanelLines = std::map<int32_t, std::set<std::string>>;

struct Word {
  int page;
  double left, top, right, bottom;
  std::string text;
  int32_t panel;
};

// The panel's words grouped by where their line runs: along the page when fewer
// groups share a top than a left, else down it (a panel turned a quarter).
std::set<std::string> GroupIntoLines(const std::vector<Word>& words) {
  auto groups = [&](double Word::*across) {
    std::map<std::pair<int, long>, std::set<std::string>> lines;
    for (const Word& word : words) lines[{word.page, std::lround(word.*across * 2)}].insert(word.text);
    return lines;
  };
  const auto byTop = groups(&Word::top), byLeft = groups(&Word::left);
  std::set<std::string> lines;
  for (const auto& [at, line] : byTop.size() <= byLeft.size() ? byTop : byLeft) {
    std::string joined;
    for (const std::string& word : line) joined += (joined.empty() ? "" : " ") + word;
    lines.insert(joined);
  }
  return lines;
}

std::vector<Word> ReadWords(const std::string& pdf) {
  static const std::regex token(
      R"re(<page |<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([A-Za-z]+([0-9]{2}))</word>)re");
  std::vector<Word> words;
  const std::string html = zyl_testing::CommandOutput("pdftotext -bbox '" + pdf + "' -");
  int page = 0;
  for (std::sregex_iterator it(html.begin(), html.end(), token), end; it != end; ++it) {
    if (!(*it)[1].matched) {
      ++page;
      continue;
    }
    words.push_back(Word{page, std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4]),
                         (*it)[5], std::stoi((*it)[6])});
  }
  return words;
}

PanelLines LinesOf(const std::vector<Word>& words) {
  std::map<int32_t, std::vector<Word>> byPanel;
  for (const Word& word : words) byPanel[word.panel].push_back(word);
  PanelLines lines;
  for (const auto& [panel, its] : byPanel) lines[panel] = GroupIntoLines(its);
  return lines;
}

// Two words of different panels over each other on one sheet, as text.
std::string FirstOverlap(const std::vector<Word>& words) {
  for (size_t i = 0; i < words.size(); ++i)
    for (size_t j = i + 1; j < words.size(); ++j) {
      const Word &a = words[i], &b = words[j];
      if (a.page == b.page && a.panel != b.panel && a.left < b.right - 0.5 && b.left < a.right - 0.5 &&
          a.top < b.bottom - 0.5 && b.top < a.bottom - 0.5)
        return a.text + " over " + b.text + " on sheet " + std::to_string(a.page);
    }
  return {};
}

std::string Joined(const std::set<std::string>& lines) {
  std::string all;
  for (const std::string& line : lines) all += "[" + line + "] ";
  return all;
}

class PrintedTextTest : public ApplicationTest {
 protected:
  void SetUp() override {
    ApplicationTest::SetUp();
    documents = MakeDocumentsFolder();
    MakeProgramFolder();
    AddPlugins({"Quorline.so"});
    ASSERT_TRUE(Start("/Sign"));
  }


  // A project of the type with a text block on its first `panels` panels (0: all),
  // most of the panel wide, holding the panel's words; the blocks' rectangles by panel.
  RCalimorDocument* MakeProject(int32_t type, int32_t orientation, int32_t panels, std::vector<RRealRect>& blocks) {
    const RProjectParams params(type, orientation, 0, GetProjectTypeList().FindByType(type));
    RCalimorDocument* document = app->CreateProjectDocument(params, false);
    if (document == nullptr || View() == nullptr) return nullptr;
    RProject& project = *document->GetProject();
    // The card's inside question, answered with its default half.
    project.GetProjInfo().fInsideQuestionFlag = 1;
    const int32_t count = panels > 0 ? panels : project.GetPanelCount();
    for (int32_t index = 0; index < count; ++index) {
      if (!project.SetCurrentPanel(index)) return nullptr;
      RPanelView* panel = View()->GetActivePanelView();
      Command(kCmdInsertTextBlock);
      RComponentView* text = panel->GetSelection().GetSelectedView();
      if (text == nullptr) return nullptr;
      RRealRect area = panel->GetUseableArea(false);
      const float inset = std::min(area.Width(), area.Height()) * 0.1f;
      area.Inflate(RRealSize(-inset, -inset));
      // A banner's strip is longer than a sheet: its block stays on the first one.
      area.right = std::min(area.right, area.left + 6 * kUnitsPerInch);
      text->SetBoundingRect(RRealVectorRect(area));
      std::unique_ptr<RInterface> found(text->GetInterface(kTextInterfaceId));
      auto* words = dynamic_cast<RTextInterface*>(found.get());
      if (words == nullptr || !words->SetText(RMBCString(PanelText(index).c_str()))) return nullptr;
      blocks.push_back(area);
    }
    project.SetCurrentPanel(0);
    return document;
  }

  // Each panel as the screen draws it (not a printing surface), its block filling a
  // page as far as the page allows, one page a panel.
  std::string DrawAsOnScreen(RCalimorDocument& document, const std::vector<RRealRect>& blocks) {
    RProject& project = *document.GetProject();
    RPrinter& printer = *document.GetPrinter();
    RPrinterDrawingSurface* pages = printer.CreateDrawingSurface(nullptr);
    pages->GetDocumentInfo().fDocumentName = "Schermo";
    EXPECT_TRUE(pages->OpenDocument());
    for (int32_t index = 0; index < static_cast<int32_t>(blocks.size()); ++index) {
      project.SetCurrentPanel(index);
      EXPECT_TRUE(pages->OpenPage());
      const RIntSize dpi = pages->GetDPI();
      const RRealRect& block = blocks[static_cast<size_t>(index)];
      const float scale = std::min({1.0f, 7 * kUnitsPerInch / block.Width(), 7 * kUnitsPerInch / block.Height()});
      R2dTransform transform = R2dTransform::Translation(-block.left, -block.top);
      transform.PostScale(scale * dpi.width / kUnitsPerInch, scale * dpi.height / kUnitsPerInch);
      RDcDrawingSurface screen(false);
      screen.Initialize(pages->GetSurfaceDC());
      const RIntRect page(0, 0, dpi.width * 8, dpi.height * 11);
      project.Render(screen, transform, page);
      screen.DetachDCs();
      pages->ClosePage();
    }
    pages->CloseDocument();
    printer.DestroyDrawingSurface(pages);
    project.SetCurrentPanel(0);
    return documents + "/Schermo.pdf";
  }

  // The document printed as the print command prints it; its PDF.
  std::string Print(RCalimorDocument& document) {
    std::set<fs::path> before;
    for (const auto& entry : fs::directory_iterator(documents)) before.insert(entry.path());
    document.OnCmdMsg(ID_FILE_PRINT_DIRECT, CN_COMMAND, nullptr, nullptr);
    std::vector<fs::path> made;
    for (const auto& entry : fs::directory_iterator(documents))
      if (!before.contains(entry.path())) made.push_back(entry.path());
    if (made.size() != 1) {
      ADD_FAILURE() << made.size() << " files printed";
      return {};
    }
    return made.front().string();
  }

  std::string documents;
};

// Catches printed text that wraps otherwise than on screen (laid out for the printer,
// scaled unevenly, a block made narrower or wider by the sheet), text drawn as shapes
// that no reader finds, and a panel whose text does not print: for every panel of one
// project of each kind, the printed lines are the screen's.
TEST_F(PrintedTextTest, EveryPanelPrintsItsTextWrappedAsOnScreen) {
  if (!HaveTool("pdftotext")) GTEST_SKIP() << "pdftotext is not installed";
  struct Kind {
    const char* name;
    int32_t type;
    int32_t orientation;
    int32_t panels;  // those with text, from the first; 0 for all
  };
  // The fourth panel of a card printed on one side has no quarter of the sheet of its
  // own (it lies over the whole sheet): the cards' first three panels take text.
  const Kind kinds[] = {
      {"sign", 0, 0, 0},
      {"side-fold card", 7, 0, 0},
      {"top-fold quarter card, turned panels", 13, 0, 3},
      {"mini-fold card", 115, 0, 3},
      {"notepad", 19, 0, 0},
      {"post card, turned back", 20, 0, 0},
      {"banner", 21, 1, 0},
      {"business cards", 22, 0, 0},
      {"#10 envelope", 23, 0, 0},
      {"statement", 138, 0, 0},
      {"trifold brochure", 28, 1, 0},
      {"labels", 46, 0, 0},
      {"round labels", 51, 0, 0},
      {"photo layout", 117, 0, 0},
  };
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    std::vector<RRealRect> blocks;
    RCalimorDocument* document = MakeProject(kind.type, kind.orientation, kind.panels, blocks);
    ASSERT_NE(document, nullptr);
    const PanelLines screen = LinesOf(ReadWords(DrawAsOnScreen(*document, blocks)));
    const std::vector<Word> printedWords = ReadWords(Print(*document));
    const PanelLines printed = LinesOf(printedWords);
    EXPECT_EQ(FirstOverlap(printedWords), "");
    for (int32_t panel = 0; panel < static_cast<int32_t>(blocks.size()); ++panel) {
      SCOPED_TRACE(testing::Message() << "panel " << panel);
      const auto shown = screen.find(panel);
      const auto out = printed.find(panel);
      if (shown == screen.end()) {
        ADD_FAILURE() << "nothing on screen";
        continue;
      }
      EXPECT_GE(shown->second.size(), 2u) << "not wrapped on screen: " << Joined(shown->second);
      EXPECT_EQ(out != printed.end() ? Joined(out->second) : "nothing printed", Joined(shown->second));
    }
    document->OnCloseDocument();
    for (const auto& entry : fs::directory_iterator(documents)) fs::remove(entry.path());
  }
}

}  // namespace
}  // namespace shell_test
