// The dotted guide around a panel, as the panel draws itself when a project opens:
// for every kind the picker makes, found in the pixels and checked against the sheet
// it is drawn on.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ApplicationFixture.h"
#include "RCalimorDocument.h"
#include "RDcDrawingSurface.h"
#include "RPanel.h"
#include "RProject.h"
#include "canvas.h"

namespace shell_test {
namespace {

namespace fs = std::filesystem;

// Where the sheet's edge may carry the guide: a fold or a cut between the panels of
// one sheet, or a sticker whose sheet is the sticker itself.
enum EdgeRule { kInside, kFoldOnRight, kSheetIsThePanel };

// A picture of the current panel: its sheet fitted into a square canvas with a
// margin around, drawn as the view draws it.
struct Pixels {
  static constexpr int kSize = 400, kMargin = 20;
  Canvas canvas{kSize, kSize};
  R2dTransform transform;
  int width = kSize, height = kSize;
  bool Is(int x, int y, uint32_t colour) const { return (canvas.At(x, y) & 0xFFFFFF) == colour; }
};

constexpr uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000;

// The box of a set of points; empty (right < left) when there is none.
struct Box {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  void Add(int x, int y) {
    left = std::min(left, x), top = std::min(top, y), right = std::max(right, x), bottom = std::max(bottom, y);
  }
  bool IsEmpty() const { return right < left; }
  int Width() const { return right - left + 1; }
  int Height() const { return bottom - top + 1; }
};

std::ostream& operator<<(std::ostream& out, const Box& box) {
  return out << "(" << box.left << ", " << box.top << ")-(" << box.right << ", " << box.bottom << ")";
}

// The runs of a dotted pen along one line of pixels: black and clear in turns of
// three pixels (shorter black ones where the line starts or ends), eight dots or more.
// `at(i)` tells whether pixel i of the line is black; `found` gets each run's ends.
void FindDots(int length, const std::function<bool(int)>& at, const std::function<void(int, int)>& found) {
  constexpr int kDot = 3, kLeast = 8;
  struct Run {
    bool black;
    int start, length;
  };
  std::vector<Run> runs;
  for (int i = 0; i < length;) {
    const bool black = at(i);
    int j = i;
    while (j < length && at(j) == black) ++j;
    runs.push_back({black, i, j - i});
    i = j;
  }
  for (size_t k = 0; k < runs.size();) {
    if (!runs[k].black || runs[k].length > kDot) {
      ++k;
      continue;
    }
    size_t last = k;
    int dots = 1;
    while (last + 2 < runs.size() && runs[last + 1].length == kDot && runs[last + 2].length <= kDot) {
      last += 2;
      ++dots;
    }
    if (dots >= kLeast) found(runs[k].start, runs[last].start + runs[last].length - 1);
    k = last + 1;
  }
}

// The box of every dotted run in the window: the guide (and any dotted line inside it).
Box FindGuide(const Pixels& pixels) {
  Box box;
  for (int y = 0; y < pixels.height; ++y)
    FindDots(pixels.width, [&](int x) { return pixels.Is(x, y, kBlack); },
             [&](int from, int to) { box.Add(from, y), box.Add(to, y); });
  for (int x = 0; x < pixels.width; ++x)
    FindDots(pixels.height, [&](int y) { return pixels.Is(x, y, kBlack); },
             [&](int from, int to) { box.Add(x, from), box.Add(x, to); });
  return box;
}

// The white sheet: the box of the white pixels, the workspace behind being plain.
Box FindSheet(const Pixels& pixels) {
  Box box;
  for (int y = 0; y < pixels.height; ++y)
    for (int x = 0; x < pixels.width; ++x)
      if (pixels.Is(x, y, kWhite)) box.Add(x, y);
  return box;
}

class PanelGuideTest : public ApplicationTest {
 protected:
  void SetUp() override {
    ApplicationTest::SetUp();
    MakeProgramFolder();
    for (const auto& plugin : fs::directory_iterator(fs::path(TEST_APP_DIR) / "Components"))
      fs::copy_file(plugin.path(), fs::path(folder) / "Components" / plugin.path().filename());
  }

  // The current panel drawn with its sheet (the printable rectangle, in the panel's
  // own units from its frame's corner) fitted into the canvas.
  static void Draw(RProject& project, Pixels& pixels) {
    const RPanel& panel = *project.GetCurrentPanel();
    RIntRect sheet = panel.GetPrintableRect();
    sheet.Offset(RIntPoint(-panel.GetFrameRect().left, -panel.GetFrameRect().top));
    const float room = Pixels::kSize - 2 * Pixels::kMargin;
    const float scale = std::min(room / sheet.Width(), room / sheet.Height());
    pixels.transform = R2dTransform::Scaling(scale, scale);
    pixels.transform.PreTranslate(static_cast<float>(-sheet.left), static_cast<float>(-sheet.top));
    pixels.transform.PostTranslate(Pixels::kMargin, Pixels::kMargin);
    RDcDrawingSurface surface;
    surface.Initialize(*pixels.canvas.dc());
    project.Render(surface, pixels.transform, RIntRect(0, 0, Pixels::kSize, Pixels::kSize));
    surface.DetachDCs();
  }
};

// Catches a guide that covers only part of its panel's sheet (a wide panel on a tall
// sheet: the top half of certificates, notepads and monthly calendars), one that
// leaves the sheet (the sample card), one that runs along the sheet's edge where the
// printer cannot print, and a drawn guide that is not the panel's frame.
TEST_F(PanelGuideTest, TheGuideLiesInsideItsSheetAndSpansIt) {
  struct Case {
    std::string commandLine;
    EdgeRule edges;
  };
  const Case cases[] = {
      {"/Sign", kInside},
      {"/Sign /Wide", kInside},
      {"/Certificate", kInside},
      {"/Certificate /Wide", kInside},
      {"/LetterHead", kInside},
      {"/Notepad", kInside},
      {"/YearlyCalendar", kInside},
      {"/YearlyCalendar /Wide", kInside},
      {"/MonthlyCalendar", kInside},
      {"/MonthlyCalendar /Wide", kInside},
      {"/Banner", kInside},
      {"/Banner /Wide", kInside},
      {"/SideFoldQuarterPageCard", kInside},
      {"/TopFoldQuarterPageCard /Wide", kInside},
      {"/SideFoldHalfPageCard", kInside},
      {"/TopFoldHalfPageCard", kInside},
      {"/TopFoldHalfPageCard /Wide", kInside},
      {"/PostCard", kInside},
      {"/PostItNote", kInside},
      {"/TrifoldBrochure /Wide", kFoldOnRight},
      {"/EGreeting", kFoldOnRight},
      {"/BusinessCard", kSheetIsThePanel},
      {"/Label5160", kSheetIsThePanel},
      {std::string(TEST_APP_DIR) + "/Biglietto.zyl", kInside},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.commandLine);
    ASSERT_TRUE(Start(c.commandLine.c_str()));
    ASSERT_EQ(Documents().size(), 1u);
    RProject& project = *Documents()[0]->GetProject();
    Pixels pixels;
    Draw(project, pixels);
    const Box sheet = FindSheet(pixels), guide = FindGuide(pixels);
    ASSERT_FALSE(sheet.IsEmpty());
    ASSERT_FALSE(guide.IsEmpty());
    SCOPED_TRACE(::testing::Message() << "sheet " << sheet << ", guide " << guide);

    // The guide is the panel's frame.
    const RIntRect frame = project.GetCurrentPanel()->GetFrameRect();
    const RRealPoint near = RRealPoint(0, 0) * pixels.transform;
    const RRealPoint far =
        RRealPoint(static_cast<float>(frame.Width()), static_cast<float>(frame.Height())) * pixels.transform;
    EXPECT_NEAR(guide.left, near.x, 1.5f);
    EXPECT_NEAR(guide.top, near.y, 1.5f);
    EXPECT_NEAR(guide.right, far.x, 1.5f);
    EXPECT_NEAR(guide.bottom, far.y, 1.5f);

    if (c.edges == kSheetIsThePanel) {
      EXPECT_NEAR(guide.left, sheet.left, 1);
      EXPECT_NEAR(guide.top, sheet.top, 1);
      EXPECT_NEAR(guide.right, sheet.right, 1);
      EXPECT_NEAR(guide.bottom, sheet.bottom, 1);
    } else {
      EXPECT_GT(guide.left, sheet.left);
      EXPECT_GT(guide.top, sheet.top);
      EXPECT_LT(guide.bottom, sheet.bottom);
      if (c.edges == kFoldOnRight)
        EXPECT_LE(guide.right, sheet.right + 1);
      else
        EXPECT_LT(guide.right, sheet.right);
    }
    // A panel fills its sheet but for the printer's margins, or its own shape's
    // difference from the sheet's.
    EXPECT_GE(guide.Width(), 0.6 * sheet.Width());
    EXPECT_GE(guide.Height(), 0.6 * sheet.Height());
    Stop();
  }
}

}  // namespace
}  // namespace shell_test
