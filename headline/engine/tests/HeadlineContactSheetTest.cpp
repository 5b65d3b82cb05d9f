// A contact sheet of headlines in every shape, in a choice of styles and with every
// effect, drawn on an offscreen surface and compared with the reference picture.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "HeadlineFixture.h"
#include "RBitmapImage.h"
#include "RImageLibrary.h"
#include "ROffscreenDrawingSurface.h"

namespace {

using headline_test::HeadlineTest;

// Each entry of a table becomes one headline on a grid, and the finished picture is compared with
// a stored one. Cells() pairs a text with a function that configures a fresh graphic; DrawSheet()
// gives that graphic the shared font and colours, runs the function, lays it out and renders it
// into its grid cell. The test then saves the sheet before it loads the reference, so a failing
// run leaves a picture to look at. A cell's place follows from its index, so inserting or moving
// an entry shifts the later ones and calls for a new reference picture.
constexpr int kColumns = 4, kCellWidth = 360, kCellHeight = 150;

struct Cell {
  const char* text;
  std::function<void(RHeadlineGraphic&)> set;
  // When set, the cell is laid out in 2880 x 7200 units instead of 7200 x 2880.
  bool vertical = false;
};

const RColor kFill(RSolidColor(40, 80, 200));

std::vector<Cell> Cells() {
  // The lambdas that use this capture it by value, because they are called after this function has
  // returned; a reference would dangle.
  const RPoint<int32_t> down(500, -500);
  return {
      {"Piano", [](RHeadlineGraphic&) {}},
      {"Teso", [](RHeadlineGraphic& g) { g.SetDistort(true); }},
      {"Inclinato", [](RHeadlineGraphic& g) { g.SetShearShape(30); }},
      {"Ruotato", [](RHeadlineGraphic& g) { g.SetAlternateShearRotateShape(30, 30); }},
      {"Alternato", [](RHeadlineGraphic& g) { g.SetAlternateShearShape(30); }},
      {"Onde", [](RHeadlineGraphic& g) { g.SetAlternateBaselineShape(0.25f); }},
      {"Arco 8", [](RHeadlineGraphic& g) { g.SetWarpShape(8); }},
      {"V81", [](RHeadlineGraphic& g) { g.SetOrientation(4); g.SetWarpShape(81); }, true},
      {"Percorso tre", [](RHeadlineGraphic& g) { g.SetFollowPathShape(3, 0.9f); }},
      {"Percorso sei", [](RHeadlineGraphic& g) { g.SetFollowPathShape(6, 0.9f); }},
      {"Stile 2", [](RHeadlineGraphic& g) { g.SetOutlineStyle(2); g.SetLineWeight(2); }},
      {"Stile 4", [](RHeadlineGraphic& g) { g.SetOutlineStyle(4); g.SetLineWeight(2); }},
      {"Stile 6", [](RHeadlineGraphic& g) { g.SetOutlineStyle(6); g.SetLineWeight(2); }},
      {"Stile 9", [](RHeadlineGraphic& g) { g.SetOutlineStyle(9); }},
      {"Stile 17", [](RHeadlineGraphic& g) { g.SetOutlineStyle(17); }},
      {"Pila", [down](RHeadlineGraphic& g) { g.SetEffect(1, 6, 0.5f, down); }},
      {"Giro", [](RHeadlineGraphic& g) { g.SetEffect(2, 8, 0.5f, RPoint<int32_t>(0, -100)); }},
      {"Fuga", [down](RHeadlineGraphic& g) { g.SetEffect(3, 6, 0.5f, down); }},
      {"Solido", [down](RHeadlineGraphic& g) { g.SetEffect(4, 1, 0.5f, down); }},
      {"Prospettiva", [down](RHeadlineGraphic& g) { g.SetEffect(5, 1, 0.5f, down); }},
      {"Luce", [down](RHeadlineGraphic& g) { g.SetEffect(6, 1, 0.5f, down); }},
      {"Dietro 1", [](RHeadlineGraphic& g) { g.SetBehindEffectAndColor(1, RColor(RSolidColor(230, 120, 40))); }},
      {"Dietro 3", [](RHeadlineGraphic& g) { g.SetBehindEffectAndColor(3, RColor(RSolidColor(200, 200, 120))); }},
  };
}

RBitmapImage DrawSheet(RFont& font) {
  const std::vector<Cell> cells = Cells();
  // Rounds up so that a partly filled last row still gets its height: 23 cells give (23 + 3) / 4 =
  // 6 rows, a sheet of 1440 x 900 pixels.
  const int rows = (int(cells.size()) + kColumns - 1) / kColumns;
  RBitmapImage sheet;
  sheet.Initialize(kColumns * kCellWidth, rows * kCellHeight, 24);
  ROffscreenDrawingSurface surface;
  surface.SetImage(&sheet);
  // White goes down first, so the gaps between cells compare equal from run to run.
  surface.SetFillColor(RColor(kWhite));
  surface.FillRectangle(RIntRect(0, 0, sheet.GetWidthInPixels(), sheet.GetHeightInPixels()));
  for (size_t i = 0; i < cells.size(); ++i) {
    // A new graphic for each cell keeps one entry's style or effect from carrying over into the
    // next.
    RHeadlineGraphic g;
    g.SetFont(&font);
    g.SetText(cells[i].text);
    g.SetFillColor(kFill);
    g.SetStrokeColor(RSolidColor(150, 20, 20));
    g.SetEffectColor(RColor(RSolidColor(120, 120, 120)));
    // Runs after the shared settings, so an entry may override them, and before Layout, which has
    // to see the shape and the effect.
    cells[i].set(g);
    const RRealSize layout = cells[i].vertical ? RRealSize(2880, 7200) : RRealSize(7200, 2880);
    g.Layout(layout);
    const float cellW = kCellWidth - 10, cellH = kCellHeight - 10;
    // The smaller ratio keeps the proportions and fits both ways. A horizontal cell gives 350 /
    // 7200 = 140 / 2880, about 0.0486, and fills 350 x 140; a vertical one is held by 140 / 7200
    // and becomes 56 x 140.
    const float scale = std::min(cellW / layout.width, cellH / layout.height);
    const RRealSize size(layout.width * scale, layout.height * scale);
    // Cell 7 falls in column 3 of row 1, so its corner is (3 x 360 + 5, 150 + 5) = (1085, 155).
    // The 5 pixels on each side leave a gap of 10 between neighbours.
    const int x = int(i % kColumns) * kCellWidth + 5, y = int(i / kColumns) * kCellHeight + 5;
    const RIntRect clip(x, y, x + int(cellW), y + int(cellH));
    g.Render(surface, size, R2dTransform::Translation(float(x), float(y)), clip, RColor(kBlack));
  }
  // The surface was given a pointer to the local sheet, so it lets go before the sheet is
  // returned.
  surface.ReleaseImage();
  return sheet;
}

TEST_F(HeadlineTest, ContactSheetMatchesTheReference) {
  const RBitmapImage sheet = DrawSheet(*font);
  std::filesystem::create_directories(HEADLINE_TEST_OUTPUT);
  const std::string written = std::string(HEADLINE_TEST_OUTPUT) + "/contact-sheet.png";
  ASSERT_TRUE(RImageLibrary::ExportImage(sheet, written.c_str(), kImageFormatPNG));
  const std::string reference = std::string(HEADLINE_TEST_DATA) + "/contact-sheet.png";
  const std::unique_ptr<RBitmapImage> want = RImageLibrary::ImportImage(reference.c_str(), 0);
  ASSERT_TRUE(want) << "no reference picture; this run's is " << written;
  // Both sizes must agree before the loop below, which reads the two pictures at the same
  // coordinates.
  ASSERT_EQ(want->GetWidthInPixels(), sheet.GetWidthInPixels());
  ASSERT_EQ(want->GetHeightInPixels(), sheet.GetHeightInPixels());
  // Rasteriser versions may move an edge here and there: a few pixels, slightly.
  int different = 0;
  for (int y = 0; y < sheet.GetHeightInPixels(); ++y)
    for (int x = 0; x < sheet.GetWidthInPixels(); ++x) {
      const RSolidColor a = sheet.GetPixelColor(x, y), b = want->GetPixelColor(x, y);
      // The channels are joined by ||, so a pixel counts once however many of them differ. A
      // difference of 48 is still accepted; 49 is not.
      different += std::abs(a.GetRed() - b.GetRed()) > 48 || std::abs(a.GetGreen() - b.GetGreen()) > 48 ||
                   std::abs(a.GetBlue() - b.GetBlue()) > 48;
    }
  // Fewer than one pixel in a hundred may differ: 12960 for a sheet of 1440 x 900.
  EXPECT_LT(different, sheet.GetWidthInPixels() * sheet.GetHeightInPixels() / 100) << written;
}

}  // namespace
