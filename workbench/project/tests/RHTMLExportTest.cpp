#include "RHTMLExport.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "FrameworkErrors.h"
#include "ProjectFixtures.h"
#include "ProjectTestSupport.h"
#include "RBitmapImage.h"
#include "RPanel.h"
#include "RSolidColor.h"

namespace fs = std::filesystem;
using project_test::RTestProjectDocument;

namespace {

class RHTMLExportTest : public testing::Test {
 protected:
  void SetUp() override {
    project_test::UseResourceLibrary();
    m_Folder = fs::temp_directory_path() / ("htmlexport-" + std::to_string(::getpid()));
    fs::remove_all(m_Folder);
    fs::create_directories(m_Folder);
  }
  void TearDown() override { fs::remove_all(m_Folder); }
  std::string PathOf(const char* name) const { return (m_Folder / name).string(); }

  // What the page reader found, one finding a line; empty when python3 failed. With
  // `asBrowsers` the page is parsed by the browsers' rules.
  static std::string ReadPage(const std::string& page, bool asBrowsers = false) {
    const std::string command = (asBrowsers ? "/usr/bin/python3 '" : "python3 '") + std::string(PROJECT_TEST_DATA) +
                                "/read_html_export.py' '" + page + "'" + (asBrowsers ? " html5lib" : "") + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    std::array<char, 256> chunk;
    while (size_t n = std::fread(chunk.data(), 1, chunk.size(), pipe)) output.append(chunk.data(), n);
    EXPECT_EQ(pclose(pipe), 0) << output;
    return output;
  }

  // The page's text with each picture's decoded size replaced by whether it fits the
  // size the export computes for its panel, one side reaching it; `panels` in page order.
  static std::string ReadPageFitting(const std::string& page, RProject& project, std::vector<int32_t> panels,
                                     bool asBrowsers = false) {
    std::string text = ReadPage(page, asBrowsers);
    std::string out;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
      std::string line = text.substr(start, end - start);
      if (line.rfind("img\t", 0) == 0 && !panels.empty()) {
        const size_t hTab = line.rfind('\t');
        const size_t wTab = line.rfind('\t', hTab - 1);
        const int w = std::stoi(line.substr(wTab + 1, hTab - wTab - 1));
        const int h = std::stoi(line.substr(hTab + 1));
        const RIntSize size = ComputePictureSize(project, RIntSize(400, 400), panels.front());
        panels.erase(panels.begin());
        const bool fits = w <= size.width && h <= size.height && (w >= size.width - 1 || h >= size.height - 1);
        line = line.substr(0, wTab) + (fits ? "\tfits" : "\t" + std::to_string(w) + "x" + std::to_string(h));
      }
      out += line + "\n";
    }
    return out;
  }

  // The whole project's picture: a plain bitmap of the asked size (the document's
  // drawing is the program's); each size asked is kept. Only banners ask.
  RProjectPictureMaker WholeProjectPicture() {
    return [this](const RIntSize& size, const RSolidColor&, int bitDepth) {
      m_AskedPictures.push_back(size);
      auto picture = std::make_unique<RBitmapImage>();
      picture->Initialize(size.width, size.height, bitDepth);
      return picture.release();
    };
  }

  fs::path m_Folder;
  std::vector<RIntSize> m_AskedPictures;
};

}  // namespace

TEST_F(RHTMLExportTest, APageWithOnePanelShowsAHostileTitleAsText) {
  RTestProjectDocument document;
  RProject& project = document.CreateProject(0, 0, 0);
  document.AddBox(*project.GetPanel(0), RSolidColor(kBlack), RRealRect(100, 100, 2000, 2000));
  const char* title = "<script>alert(\"x\")</script> & <b>Caff\xE8</b>";
  ExportProjectAsHTML(project, title, PathOf("cartello.htm").c_str(), WholeProjectPicture());
  const RIntSize size = ComputePictureSize(project, RIntSize(400, 400), 0);
  EXPECT_TRUE(size.width == 400 || size.height == 400);
  for (const bool asBrowsers : {false, true}) {
    EXPECT_EQ(ReadPageFitting(PathOf("cartello.htm"), project, {0}, asBrowsers),
              std::string("title\t") + title + "\nimg\tcartello1.jpg\tcartello1.jpg\tfits\n")
        << (asBrowsers ? "html5lib" : "html.parser");
  }
}

// A greeting card shows its front, then the inside top (panel 2), then the inside
// bottom (panel 1); a second export replaces the pictures of the first.
TEST_F(RHTMLExportTest, ACardShowsThreePanelsInPageOrderAndReplacesAnEarlierExport) {
  RTestProjectDocument document;
  RProject& project = document.CreateProject(7, 0, 0);
  ASSERT_TRUE(project.GetCategory() == 4 || project.GetCategory() == 12) << project.GetCategory();
  const std::string page = PathOf("my.card.htm");
  ExportProjectAsHTML(project, "Auguri", page.c_str(), WholeProjectPicture());
  const auto firstWrite = fs::last_write_time(PathOf("my1.jpg"));
  ExportProjectAsHTML(project, "Auguri", page.c_str(), WholeProjectPicture());
  EXPECT_GE(fs::last_write_time(PathOf("my1.jpg")), firstWrite);
  EXPECT_EQ(ReadPageFitting(page, project, {0, 2, 1}),
            "title\tAuguri\nimg\tmy1.jpg\tmy1.jpg\tfits\nimg\tmy2.jpg\tmy2.jpg\tfits\nimg\tmy3.jpg\tmy3.jpg\tfits\n");
  EXPECT_TRUE(m_AskedPictures.empty());
}

TEST_F(RHTMLExportTest, PictureNamesStayInThePageFolderAndAreEncodedInThePage) {
  RMBCString folder, name;
  MakePictureNames(1, "/srv/pagine/#1 \"a\" b.htm", folder, name);
  EXPECT_EQ(folder, "/srv/pagine/");
  EXPECT_EQ(name, "#1 \"a\" b3.jpg");
  MakePictureNames(5, "pagina", folder, name);
  EXPECT_EQ(folder, "./");
  EXPECT_EQ(name, "pagina.jpg");

  RTestProjectDocument document;
  RProject& project = document.CreateProject(0, 0, 0);
  ExportProjectAsHTML(project, "T", PathOf("a&b <\"c\">?.htm").c_str(), WholeProjectPicture());
  EXPECT_EQ(ReadPageFitting(PathOf("a&b <\"c\">?.htm"), project, {0}),
            "title\tT\nimg\ta&b <\"c\">?1.jpg\ta&b <\"c\">?1.jpg\tfits\n");
}

// A post card shows its front and its back (panel 1); a test page writes an empty page
// and no pictures.
TEST_F(RHTMLExportTest, APostCardShowsFrontAndBackAndATestPageNothing) {
  RTestProjectDocument card;
  RProject& postCard = card.CreateProject(20, 0, 0);
  ASSERT_EQ(postCard.GetCategory(), 10);
  ExportProjectAsHTML(postCard, "Saluti", PathOf("cartolina.htm").c_str(), WholeProjectPicture());
  EXPECT_EQ(ReadPageFitting(PathOf("cartolina.htm"), postCard, {0, 1}),
            "title\tSaluti\nimg\tcartolina1.jpg\tcartolina1.jpg\tfits\nimg\tcartolina3.jpg\tcartolina3.jpg\tfits\n");

  RTestProjectDocument test;
  RProject& testPage = test.CreateProject(75, 0, 0);
  ASSERT_EQ(testPage.GetCategory(), 13);
  ExportProjectAsHTML(testPage, "Prova", PathOf("prova.htm").c_str(), WholeProjectPicture());
  EXPECT_EQ(fs::file_size(PathOf("prova.htm")), 0u);
  EXPECT_FALSE(fs::exists(PathOf("prova1.jpg")));
}

// A picture that cannot be written stops the export with the image library's code and
// leaves the earlier page as it was.
TEST_F(RHTMLExportTest, APictureThatCannotBeWrittenKeepsTheOldPage) {
  RTestProjectDocument document;
  RProject& project = document.CreateProject(0, 0, 0);
  { std::ofstream(PathOf("rotto.htm")) << "vecchia"; }
  fs::create_directories(PathOf("rotto1.jpg"));
  EXPECT_THROW(ExportProjectAsHTML(project, "T", PathOf("rotto.htm").c_str(), WholeProjectPicture()), YException);
  std::ifstream page(PathOf("rotto.htm"));
  std::string text;
  std::getline(page, text);
  EXPECT_EQ(text, "vecchia");
}

// Catches the pictures of a failed export left without their page: a picture that
// cannot be written, or a page that cannot (a full disc), takes the written ones along.
TEST_F(RHTMLExportTest, AFailedExportLeavesNoPicture) {
  RTestProjectDocument document;
  RProject& project = document.CreateProject(7, 0, 0);
  for (const char* blocked : {"carta3.jpg", "carta.htm"}) {
    SCOPED_TRACE(blocked);
    fs::remove_all(m_Folder);
    fs::create_directories(PathOf(blocked));
    EXPECT_THROW(ExportProjectAsHTML(project, "T", PathOf("carta.htm").c_str(), WholeProjectPicture()), YException);
    for (const char* picture : {"carta1.jpg", "carta2.jpg"}) EXPECT_FALSE(fs::exists(PathOf(picture))) << picture;
  }
}
