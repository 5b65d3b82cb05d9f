// Every project kind as the command line opens it: the panel fitted into the view,
// the document window beside the frame's bars, and a new text block that shows its
// whole first text.
#include <filesystem>
#include <set>
#include <string>

#include "ApplicationFixture.h"
#include "CommandIds.h"
#include "ProjectCommandTables.h"
#include "RBitmapImage.h"
#include "RCalimorDocument.h"
#include "RCalimorMainframe.h"
#include "RCalimorView.h"
#include "RComponentView.h"
#include "ROffscreenDrawingSurface.h"
#include "RPanel.h"
#include "RPanelView.h"
#include "RProject.h"
#include "RProjectParams.h"
#include "RProjectTypeList.h"
#include "mfc/CMDIFrameWnd.h"
#include "mfc/CView.h"
#include "win/detail/headless.h"

namespace shell_test {
namespace {

namespace headless = win::headless;

constexpr float kFitMargin = 360.0f;
constexpr float kDpi = 96.0f;
// Pixels a fitted edge may miss the window's by: the zoom is rounded to the float.
constexpr float kSlack = 2.0f;

// The kinds run in four shares, one test each, so that they can run side by side.
constexpr int kShares = 4;

class OpenedKindsTest : public ApplicationTest, public ::testing::WithParamInterface<int> {
 protected:
  RCalimorMainframe& Frame() { return *dynamic_cast<RCalimorMainframe*>(app->m_pMainWnd); }

  // Opens `type` as the command line does.
  RCalimorDocument* Open(int32_t type) {
    RProjectParams params;
    params.fProjectType = static_cast<EProjType>(type);
    params.fProjInfo = GetProjectTypeList().FindByType(params.fProjectType);
    RCalimorDocument* document = app->CreateProjectDocument(params, false);
    if (document != nullptr) document->InitialUpdate();
    headless::PumpMessages();
    return document;
  }

  RCalimorView* ActiveView() {
    CMDIChildWnd* child = Frame().MDIGetActive();
    return child != nullptr ? dynamic_cast<RCalimorView*>(child->GetActiveView()) : nullptr;
  }

  static CRect ScreenRect(HWND window) {
    CRect rect;
    ::GetWindowRect(window, &rect);
    return rect;
  }

  // The component's drawing alone, at 96 dpi on white: its dark pixels.
  static int Ink(RComponentView& view) {
    const RRealSize size = view.GetReferenceSize();
    RBitmapImage image;
    image.Initialize(static_cast<int32_t>(size.width * kDpi / 1440) + 1,
                     static_cast<int32_t>(size.height * kDpi / 1440) + 1, 24);
    const RIntRect all(0, 0, image.GetWidthInPixels(), image.GetHeightInPixels());
    ROffscreenDrawingSurface surface;
    surface.SetImage(&image);
    surface.SetFillColor(RColor(RSolidColor(kWhite)));
    surface.FillRectangle(all);
    view.Render(surface, R2dTransform::Scaling(kDpi / 1440, kDpi / 1440), all);
    surface.ReleaseImage();
    int count = 0;
    for (int32_t y = 0; y < image.GetHeightInPixels(); ++y)
      for (int32_t x = 0; x < image.GetWidthInPixels(); ++x)
        if (image.GetPixelColor(x, y).GetGreen() < 128) ++count;
    return count;
  }

  void ExpectFitted(RCalimorView& view) {
    RPanel* panel = view.GetActivePanelView()->GetPanel();
    RIntRect printable = panel->GetPrintableRect();
    printable.Offset(RIntPoint(-panel->GetFrameRect().left, -panel->GetFrameRect().top));
    R2dTransform toScreen;
    view.GetActivePanelView()->GetViewTransform(toScreen, true);
    const RRealRect area(printable);
    const RRealPoint topLeft = area.GetTopLeft() * toScreen, bottomRight = area.GetBottomRight() * toScreen;
    const RRealPoint outerTopLeft = RRealPoint(area.left - kFitMargin, area.top - kFitMargin) * toScreen;
    const RRealPoint outerBottomRight = RRealPoint(area.right + kFitMargin, area.bottom + kFitMargin) * toScreen;
    CRect client;
    view.GetClientRect(&client);
    const float width = static_cast<float>(client.Width()), height = static_cast<float>(client.Height());
    EXPECT_GE(topLeft.x, -kSlack);
    EXPECT_GE(topLeft.y, -kSlack);
    EXPECT_LE(bottomRight.x, width + kSlack);
    EXPECT_LE(bottomRight.y, height + kSlack);
    EXPECT_GT(bottomRight.x - topLeft.x, 1.0f);
    EXPECT_GT(bottomRight.y - topLeft.y, 1.0f);
    const bool across = std::abs(outerTopLeft.x) <= kSlack && std::abs(outerBottomRight.x - width) <= kSlack;
    const bool down = std::abs(outerTopLeft.y) <= kSlack && std::abs(outerBottomRight.y - height) <= kSlack;
    EXPECT_TRUE(across || down) << "zoom " << view.GetZoomLevel() << ", the panel with its margin spans "
                                << outerTopLeft.x << ".." << outerBottomRight.x << " × " << outerTopLeft.y << ".."
                                << outerBottomRight.y << " of " << width << " × " << height << "; printable "
                                << printable.left << "," << printable.top << "," << printable.right << ","
                                << printable.bottom << " panel view " << view.GetActivePanelView()->GetSize().width
                                << " × " << view.GetActivePanelView()->GetSize().height;
  }

  void ExpectBesideTheBars() {
    RCalimorMainframe& frame = Frame();
    const CRect document = ScreenRect(frame.MDIGetActive()->GetSafeHwnd());
    CRect client;
    ::GetClientRect(frame.m_hWndMDIClient, &client);
    ::MapWindowPoints(frame.m_hWndMDIClient, nullptr, reinterpret_cast<POINT*>(&client), 2);
    EXPECT_EQ(document, client);
    CWnd* bars[] = {&frame.GetStatusBar(), &frame.GetMainDialogBar(), &frame.GetComponentDialogBar(),
                    &frame.GetLabelNavigatorDialogBar()};
    for (CWnd* bar : bars) {
      if (bar->GetSafeHwnd() == nullptr || !::IsWindowVisible(bar->GetSafeHwnd())) continue;
      CRect overlap;
      const CRect barRect = ScreenRect(bar->GetSafeHwnd());
      EXPECT_FALSE(overlap.IntersectRect(&document, &barRect)) << "a bar lies over the document window";
    }
  }

  void ExpectNewTextShowsWhole(RCalimorView& view) {
    RPanelView& panelView = *view.GetActivePanelView();
    Command(kCmdInsertTextBlock);
    ASSERT_EQ(panelView.GetSelection().Count(), 1);
    RComponentView& block = *panelView.GetSelection().GetSelectedView();
    const RRealRect placed = block.GetBoundingRect().GetBoundingRect();
    const RRealSize room = panelView.GetSize();
    EXPECT_GE(placed.top, -kSlack);
    EXPECT_LE(placed.bottom, room.height + kSlack);
    // A block three times as tall shows nothing more: none of the text was cut.
    const int shown = Ink(block);
    EXPECT_GT(shown, 0);
    RRealVectorRect taller = block.GetBoundingRect();
    taller.SetUntransformedSize(RRealSize(placed.Width(), placed.Height() * 3));
    block.SetBoundingRect(taller);
    EXPECT_EQ(Ink(block), shown);
  }
};

// Catches a kind that opens to an empty view (a panel of no size, a zoom taken before
// the view had its size or never taken), a document window left under a bar, and a
// new text block that shows only the start of its text.
TEST_P(OpenedKindsTest, EveryKindOpensFittedBesideTheBarsAndShowsANewBlocksWholeText) {
  MakeProgramFolder();
  std::filesystem::copy_file(std::filesystem::path(TEST_APP_DIR) / "Components" / "Quorline.so",
                             std::filesystem::path(folder) / "Components" / "Quorline.so");
  ASSERT_TRUE(Start("/Sign"));
  app->CloseAllDocuments(TRUE);
  std::set<std::string> seen;
  for (const shell::CommandLineName& row : shell::CommandLineNames()) {
    if (row.kind != static_cast<int32_t>(shell::CommandLineKind::kProjectType) || !seen.insert(row.name).second)
      continue;
    if (static_cast<int>(seen.size()) % kShares != GetParam()) continue;
    SCOPED_TRACE(row.name);
    RCalimorDocument* document = Open(row.value);
    ASSERT_NE(document, nullptr);
    RCalimorView* view = ActiveView();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->GetActivePanelView(), nullptr);
    ExpectFitted(*view);
    ExpectBesideTheBars();
    if (document->CanInsertComponent("Text")) ExpectNewTextShowsWhole(*view);
    document->OnCloseDocument();
    headless::PumpMessages();
  }
}

INSTANTIATE_TEST_SUITE_P(Shares, OpenedKindsTest, ::testing::Range(0, kShares));

}  // namespace
}  // namespace shell_test
