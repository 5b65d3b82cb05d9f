// The main view: its zoom arithmetic, its routing to the current panel's view and the
// desktop behind the panel.
#include <cmath>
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
#include "RScrollBar.h"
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

struct BarValues {
  int32_t minimum = 0, maximum = 0, position = 0, page = 0;
  bool IsEmpty() const { return minimum == maximum; }
};

BarValues ValuesOf(const RScrollBar* bar) {
  BarValues values;
  bar->GetValues(values.minimum, values.maximum, values.position);
  values.page = bar->GetPage();
  return values;
}

class ViewTest : public ApplicationTest {
 protected:

  // Where a point of the current panel shows in the window, in client pixels.
  RRealPoint OnScreen(const RRealPoint& point) {
    R2dTransform transform;
    View()->GetActivePanelView()->GetViewTransform(transform, true);
    return point * transform;
  }

  RIntSize ClientSize() {
    RECT client{};
    ::GetClientRect(View()->GetSafeHwnd(), &client);
    return RIntSize(client.right - client.left, client.bottom - client.top);
  }

  // The printable rectangle in the panel's own units.
  RRealRect PrintableInPanel() {
    RPanel* panel = View()->GetActivePanelView()->GetPanel();
    RIntRect printable = panel->GetPrintableRect();
    printable.Offset(RIntPoint(-panel->GetFrameRect().left, -panel->GetFrameRect().top));
    return RRealRect(printable);
  }

  void StartWithText(const char* kind) {
    MakeProgramFolder();
    std::filesystem::copy_file(std::filesystem::path(TEST_APP_DIR) / "Components" / "Quorline.so",
                               std::filesystem::path(folder) / "Components" / "Quorline.so");
    ASSERT_TRUE(Start(kind));
    ASSERT_NE(View(), nullptr);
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

// Catches a second selection frame drawn away from the selected block (by the
// panel's offset in the window): what the selection adds to a painting of the view
// lies around the block only.
TEST_F(ViewTest, TheSelectionIsDrawnOnlyAroundTheSelectedBlock) {
  StartWithText("/Sign");
  RCalimorView* view = View();
  RPanelView* panel = view->GetActivePanelView();
  Command(kCmdInsertTextBlock);
  RComponentView* text = panel->GetSelection().GetSelectedView();
  ASSERT_NE(text, nullptr);
  const RIntSize size = ClientSize();
  ASSERT_GT(size.width, 0);
  auto paint = [&] {
    auto canvas = std::make_unique<Canvas>(size.width, size.height);
    RDcDrawingSurface surface;
    surface.Initialize(*canvas->dc());
    view->OnXRender(surface, RIntRect(0, 0, size.width, size.height));
    surface.DetachDCs();
    return canvas;
  };
  const auto selected = paint();
  panel->GetSelection().UnselectAll();
  const auto plain = paint();
  const RRealRect bounds = text->GetBoundingRect().GetBoundingRect();
  const RRealPoint topLeft = OnScreen(RRealPoint(bounds.left, bounds.top));
  const RRealPoint bottomRight = OnScreen(RRealPoint(bounds.right, bounds.bottom));
  constexpr int kHandles = 12;  // the frame's handles reach past the block
  int inside = 0, outside = 0;
  for (int y = 0; y < size.height; ++y)
    for (int x = 0; x < size.width; ++x) {
      if (selected->At(x, y) == plain->At(x, y)) continue;
      const bool near = x >= topLeft.x - kHandles && x <= bottomRight.x + kHandles && y >= topLeft.y - kHandles &&
                        y <= bottomRight.y + kHandles;
      ++(near ? inside : outside);
    }
  EXPECT_GT(inside, 0) << "no selection drawn";
  EXPECT_EQ(outside, 0) << "selection pixels away from the block";
}

// Catches bars that do not reach the page's edges with their quarter inch, reach past
// them, or disagree with where the view draws the page: zoomed in, each bar runs from
// a quarter inch before the printable area to a quarter inch after it, a screenful a
// page, and at each end the edge shows a quarter inch inside the window.
TEST_F(ViewTest, ScrollBarsOfAZoomedPageReachItsEdgesWithAQuarterInch) {
  StartWithText("/Sign");
  RCalimorView* view = View();
  view->ZoomToFitPanel();
  EXPECT_TRUE(ValuesOf(view->GetHorizontalScrollBar()).IsEmpty());
  EXPECT_TRUE(ValuesOf(view->GetVerticalScrollBar()).IsEmpty());

  view->SetZoomLevel(4.0f, true);
  const RRealRect printable = PrintableInPanel();
  const RIntSize client = ClientSize();
  struct Axis {
    RScrollBar* bar;
    float scale, low, high;
    int32_t page;
    float RRealPoint::*coordinate;
  };
  for (const Axis& axis : {Axis{view->GetHorizontalScrollBar(), view->ScaleX(), printable.left, printable.right,
                                client.width, &RRealPoint::x},
                           Axis{view->GetVerticalScrollBar(), view->ScaleY(), printable.top, printable.bottom,
                                client.height, &RRealPoint::y}}) {
    SCOPED_TRACE(axis.bar->GetOrientation());
    const BarValues values = ValuesOf(axis.bar);
    const float margin = 360.0f * axis.scale;
    EXPECT_NEAR(values.maximum - values.minimum, (axis.high - axis.low) * axis.scale + 2 * margin, 2.0f);
    EXPECT_EQ(values.page, axis.page);
    axis.bar->SetPosition(values.minimum);
    EXPECT_NEAR(OnScreen(printable.GetTopLeft()).*axis.coordinate, margin, 2.0f);
    axis.bar->SetPosition(values.maximum);
    EXPECT_NEAR(OnScreen(printable.GetBottomRight()).*axis.coordinate, static_cast<float>(axis.page) - margin, 2.0f);
  }
}

// Catches a component outside the window that no bar reaches, or a bar that appears
// for an axis where everything shows: with the whole page shown, a block hanging out
// to the left gives a bar from the block's edge to the window's right edge, and no
// other.
TEST_F(ViewTest, ScrollBarsReachAComponentOutsideTheWindow) {
  StartWithText("/Sign");
  RCalimorView* view = View();
  Command(kCmdInsertTextBlock);
  RComponentView* text = view->GetActivePanelView()->GetSelection().GetSelectedView();
  ASSERT_NE(text, nullptr);
  view->ZoomToFitPanel();
  const RRealRect printable = PrintableInPanel();
  const float past = printable.Width();
  text->SetBoundingRect(RRealVectorRect(
      RRealRect(printable.left - past, printable.top + 100, printable.left + 100, printable.top + 200)));
  // Below the fit, so that the bar across leaves room for the page down.
  view->SetZoomLevel(view->GetZoomLevel() * 0.8f, true);
  const BarValues across = ValuesOf(view->GetHorizontalScrollBar());
  EXPECT_TRUE(ValuesOf(view->GetVerticalScrollBar()).IsEmpty());
  ASSERT_FALSE(across.IsEmpty());
  EXPECT_NEAR(static_cast<float>(across.minimum), OnScreen(RRealPoint(printable.left - past, 0)).x, 2.0f);
  EXPECT_NEAR(across.maximum, ClientSize().width, 1);
  view->GetHorizontalScrollBar()->SetPosition(across.minimum);
  EXPECT_NEAR(OnScreen(RRealPoint(printable.left - past, 0)).x, 0.0f, 2.0f);
}

// Catches an update for the window's first showing (reason 3) that sets up a bar: it
// only takes bars away; the other reasons set them.
TEST_F(ViewTest, AFirstShowingOnlyTakesBarsAway) {
  StartWithText("/Sign");
  RCalimorView* view = View();
  view->ZoomToFitPanel();
  view->SetZoomLevel(4.0f, false);
  view->UpdateScrollBars(3);
  EXPECT_TRUE(ValuesOf(view->GetHorizontalScrollBar()).IsEmpty());
  view->UpdateScrollBars(2);
  EXPECT_FALSE(ValuesOf(view->GetHorizontalScrollBar()).IsEmpty());
  view->SetZoomLevel(0.25f, false);
  view->UpdateScrollBars(3);
  EXPECT_TRUE(ValuesOf(view->GetHorizontalScrollBar()).IsEmpty());
  EXPECT_TRUE(ValuesOf(view->GetVerticalScrollBar()).IsEmpty());
}

// Catches a zoom that jumps to a corner: zooming keeps the middle of what was shown in
// the middle, and zooming in on a selection brings the selection there.
TEST_F(ViewTest, ZoomingKeepsTheMiddleOrBringsTheSelectionThere) {
  StartWithText("/Sign");
  RCalimorView* view = View();
  const RRealRect printable = PrintableInPanel();
  // The window's middle, without the bars the zoom brought.
  auto middle = [&] { return RRealPoint(ClientSize().width * 0.5f, ClientSize().height * 0.5f); };
  auto expectInTheMiddle = [&](const RRealPoint& point) {
    const RRealPoint shown = OnScreen(point);
    EXPECT_NEAR(shown.x, middle().x, 3.0f);
    EXPECT_NEAR(shown.y, middle().y, 3.0f);
  };
  view->SetZoomLevel(2.0f, true);
  const RRealPoint quarter(printable.left + printable.Width() * 0.3f, printable.top + printable.Height() * 0.4f);
  const RRealPoint shown = OnScreen(quarter);
  for (auto [bar, by] : {std::pair{view->GetHorizontalScrollBar(), shown.x - middle().x},
                         std::pair{view->GetVerticalScrollBar(), shown.y - middle().y}})
    bar->SetPosition(bar->GetPosition() + static_cast<int32_t>(std::lround(by)));
  expectInTheMiddle(quarter);
  view->SetZoomLevel(4.0f, true);
  expectInTheMiddle(quarter);

  Command(kCmdInsertTextBlock);
  RComponentView* text = view->GetActivePanelView()->GetSelection().GetSelectedView();
  ASSERT_NE(text, nullptr);
  const RRealRect block(printable.left + printable.Width() * 0.6f, printable.top + printable.Height() * 0.6f,
                        printable.left + printable.Width() * 0.6f + 400, printable.top + printable.Height() * 0.6f + 300);
  text->SetBoundingRect(RRealVectorRect(block));
  view->SetZoomLevel(2.0f, true);
  view->SetZoomLevel(3.0f, true);
  expectInTheMiddle(block.GetCenterPoint());
}

}  // namespace
}  // namespace shell_test
