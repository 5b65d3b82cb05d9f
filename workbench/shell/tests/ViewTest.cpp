// The main view: its zoom arithmetic, its routing to the current panel's view and the
// desktop behind the panel.
#include <filesystem>
#include <memory>

#include "ApplicationFixture.h"
#include "CommandIds.h"
#include "RConfiguration.h"
#include "RDcDrawingSurface.h"
#include "canvas.h"
#include "RComponentView.h"
#include "RCalimorDocument.h"
#include "RCalimorView.h"
#include "RPanel.h"
#include "RPanelView.h"
#include "RProject.h"
#include "mfc/CFrameWnd.h"
#include "win/window.h"

namespace shell_test {
namespace {

TEST(FitZoom, FitsByWidthUnlessTheHeightWouldNotFit) {
  struct Case {
    RRealSize content, viewable;
    float zoom;
  };
  const Case cases[] = {
      {{1000, 500}, {500, 500}, 0.5f},   // width decides
      {{1000, 2000}, {500, 500}, 0.25f}, // height decides
      {{1000, 1000}, {500, 500}, 0.5f},  // both fit exactly
      {{0, 1000}, {500, 500}, 1.0f},     // nothing to fit
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(shell::FitZoom(c.content, c.viewable), c.zoom);
}

// Catches a fit of objects that moves the panel off the middle, widens an axis no
// component passes, or takes the smaller overhang.
TEST(WidenForObjects, WidensBothSidesByTheLargerOverhang) {
  const RRealRect panel(1000, 1000, 5000, 7000);
  struct Case {
    RRealRect objects, widened;
  };
  const Case cases[] = {
      {{2000, 2000, 3000, 3000}, {1000, 1000, 5000, 7000}},  // inside: the panel
      {{0, 2000, 3000, 3000}, {0, 1000, 6000, 7000}},        // past the left edge
      {{2000, 2000, 5500, 3000}, {500, 1000, 5500, 7000}},   // past the right edge
      {{500, 2000, 7000, 3000}, {-1000, 1000, 7000, 7000}},  // both, the right one larger
      {{2000, 0, 3000, 8000}, {1000, 0, 5000, 8000}},        // past the top and the bottom alike
  };
  for (const Case& c : cases) {
    const RRealRect widened = shell::WidenForObjects(panel, c.objects);
    EXPECT_FLOAT_EQ(widened.left, c.widened.left);
    EXPECT_FLOAT_EQ(widened.top, c.widened.top);
    EXPECT_FLOAT_EQ(widened.right, c.widened.right);
    EXPECT_FLOAT_EQ(widened.bottom, c.widened.bottom);
  }
}

class ViewTest : public ApplicationTest {
 protected:
  RCalimorView* View() {
    auto* frame = dynamic_cast<CFrameWnd*>(app->m_pMainWnd);
    CFrameWnd* child = frame != nullptr ? frame->GetActiveFrame() : nullptr;
    return child != nullptr ? dynamic_cast<RCalimorView*>(child->GetActiveView()) : nullptr;
  }
};

// Catches a view that answers with a panel view other than the current panel's, or
// keeps the old one after the panel changes.
TEST_F(ViewTest, TheActivePanelViewIsTheCurrentPanels) {
  MakeProgramFolder();
  ASSERT_TRUE(Start("/SideFoldHalfPageCard"));
  RCalimorView* view = View();
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(::IsWindowVisible(view->GetSafeHwnd()));
  RProject* project = view->GetCalimorDocument()->GetProject();
  ASSERT_GT(project->GetPanelCount(), 1);
  EXPECT_EQ(view->GetActivePanelView(), project->GetPanel(0)->GetPanelView());
  ASSERT_TRUE(project->SetCurrentPanel(1));
  EXPECT_EQ(view->GetActivePanelView(), project->GetPanel(1)->GetPanelView());
}

// Catches a fit that ignores the margin or the window, and zoom steps that leave the
// table.
TEST_F(ViewTest, FitToWindowShowsThePanelWithItsMargin) {
  MakeProgramFolder();
  ASSERT_TRUE(Start("/Sign"));
  RCalimorView* view = View();
  ASSERT_NE(view, nullptr);
  view->SetZoomLevel(1.0f, false);
  const RRealSize viewable = view->GetViewableArea().GetSize();
  view->ZoomToFitPanel();
  EXPECT_FLOAT_EQ(view->GetZoomLevel(), shell::FitZoom(view->GetContentSize(), viewable));
  const RIntRect printable = view->GetActivePanelView()->GetPanel()->GetPrintableRect();
  EXPECT_FLOAT_EQ(view->GetContentSize().width, static_cast<float>(printable.Width()) + 720.0f);
}

// Catches fit-objects fitting the page alone: a block that reaches past the panel's
// left edge is taken in, with as much room on the right.
TEST_F(ViewTest, FitObjectsTakesInAComponentPastThePanel) {
  MakeProgramFolder();
  std::filesystem::copy_file(std::filesystem::path(TEST_APP_DIR) / "Components" / "Quorline.so",
                             std::filesystem::path(folder) / "Components" / "Quorline.so");
  ASSERT_TRUE(Start("/Sign"));
  RCalimorView* view = View();
  ASSERT_NE(view, nullptr);
  view->SetZoomLevel(1.0f, false);
  const RRealSize viewable = view->GetViewableArea().GetSize();
  Command(kCmdViewFitObjectsToWindow);
  EXPECT_FLOAT_EQ(view->GetZoomLevel(), shell::FitZoom(view->GetContentSize(), viewable));

  RPanelView* panel = view->GetActivePanelView();
  Command(kCmdInsertTextBlock);
  RComponentView* text = panel->GetSelection().GetSelectedView();
  ASSERT_NE(text, nullptr);
  const RRealRect printable(panel->GetPanel()->GetPrintableRect());
  const float past = printable.Width();
  text->SetBoundingRect(RRealVectorRect(RRealRect(printable.left - past, printable.top, printable.left + 100,
                                                  printable.top + 100)));
  Command(kCmdViewFitObjectsToWindow);
  const RRealSize widened(printable.Width() + 2 * past + 720.0f, printable.Height() + 720.0f);
  EXPECT_FLOAT_EQ(view->GetZoomLevel(), shell::FitZoom(widened, viewable));
}

// Catches a view that paints the plain workspace behind the panel, a tile that does
// not stay with the panel, or a preference that does not turn the tile off.
TEST_F(ViewTest, TheDesktopTileLiesBehindThePanelUnlessTurnedOff) {
  MakeProgramFolder();
  ASSERT_TRUE(Start("/Sign"));
  RCalimorView* view = View();
  ASSERT_NE(view, nullptr);
  const COLORREF workspace = RGB(1, 2, 3);
  auto paint = [&](const R2dTransform& transform) {
    auto canvas = std::make_unique<Canvas>(160, 160, workspace);
    RDcDrawingSurface surface;
    surface.Initialize(*canvas->dc());
    view->RenderBackground(surface, transform, RIntRect(0, 0, 160, 160));
    surface.DetachDCs();
    return canvas;
  };
  auto count = [](const Canvas& canvas, COLORREF colour) {
    int n = 0;
    for (int y = 0; y < 160; ++y)
      for (int x = 0; x < 160; ++x) n += canvas.At(x, y) == colour ? 1 : 0;
    return n;
  };
  const auto tiled = paint(R2dTransform());
  EXPECT_GT(count(*tiled, RGB(255, 255, 255)), 0);
  EXPECT_GT(count(*tiled, RGB(192, 192, 192)), 0);
  // The panel one pixel to the right: so is the pattern.
  int dotX = -1, dotY = -1;
  for (int y = 0; y < 150 && dotX < 0; ++y)
    for (int x = 0; x < 150 && dotX < 0; ++x)
      if (tiled->At(x, y) == RGB(255, 255, 255)) dotX = x, dotY = y;
  ASSERT_GE(dotX, 0);
  const auto moved = paint(R2dTransform::Translation(1, 0));
  EXPECT_NE(moved->At(dotX, dotY), RGB(255, 255, 255));
  EXPECT_EQ(moved->At(dotX + 1, dotY), RGB(255, 255, 255));

  RCalimorUserPreferences().SetLongValue(RCalimorUserPreferences::kDesktopImageTile, 0);
  const auto plain = paint(R2dTransform());
  EXPECT_EQ(count(*plain, plain->At(80, 80)), 160 * 160);
  EXPECT_EQ(count(*plain, RGB(255, 255, 255)), 0);
  RCalimorUserPreferences().SetLongValue(RCalimorUserPreferences::kDesktopImageTile, 1);
}

}  // namespace
}  // namespace shell_test
