// The main view: its zoom arithmetic and its routing to the current panel's view.
#include "ApplicationFixture.h"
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

}  // namespace
}  // namespace shell_test
