#include "RPanelView.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "CommandIds.h"
#include "CommandState.h"
#include "ProjectFixtures.h"
#include "RComponentActions.h"
#include "ProjectTestSupport.h"
#include "RConfiguration.h"
#include "RGradientFill.h"
#include "RImageLibrary.h"
#include "ROffscreenDrawingSurface.h"
#include "GeometryUnits.h"
#include "RPanel.h"
#include "RProjectHosts.h"

namespace {

using project_test::RTestProjectDocument;

const std::string kReference = std::string(PROJECT_TEST_DATA) + "/projects_reference.png";
// Local units to pixels at 24 dots per inch.
constexpr float kScale = 24.0f / 1440.0f;

void SetFullPanelPreference(int32_t mode) {
  RCalimorUserPreferences preferences;
  if (mode < 0)
    preferences.RemoveValue(RCalimorUserPreferences::kFullPanelBitmapPrinting);
  else
    preferences.SetLongValue(RCalimorUserPreferences::kFullPanelBitmapPrinting, mode);
}

RColor UnprintableColor() {
  const RSolidColor colours[] = {RSolidColor(kRed), RSolidColor(kBlue)};
  RColor gradient(colours, 2, 0.3f);
  return RColor(gradient.GetGradientFill(), R2dTransform::Scaling(2, 1));
}

class RPanelViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    project_test::UseResourceLibrary();
    SetFullPanelPreference(-1);
  }
  void TearDown() override { SetFullPanelPreference(-1); }
};

// Draws the current panel of a project at (x, y) pixels.
void RenderAt(RProject& project, RDrawingSurface& surface, int32_t x, int32_t y) {
  R2dTransform transform = R2dTransform::Scaling(kScale, kScale);
  transform.PostTranslate(static_cast<float>(x), static_cast<float>(y));
  project.Render(surface, transform, RIntRect(0, 0, 1000, 1000));
}

}  // namespace

// Projects of three kinds with boxes on their panels, drawn side by side: the paper
// with its shadow, the components, the label guides and outlines.
TEST_F(RPanelViewTest, ProjectsMatchTheReferencePicture) {
  RTestProjectDocument sign, card, labels;
  RProject& signProject = sign.CreateProject(0, 0, 0);
  sign.AddBox(*signProject.GetPanel(0), RSolidColor(kRed), RRealRect(1440, 1440, 7200, 5760));
  sign.AddBox(*signProject.GetPanel(0), RSolidColor(kBlue), RRealRect(4320, 4320, 10080, 12960));
  RProject& cardProject = card.CreateProject(11, 0, 0);
  card.AddBox(*cardProject.GetPanel(0), RSolidColor(kGreen), RRealRect(720, 720, 5400, 3600));
  RProject& labelProject = labels.CreateProject(43, 0, 0);
  labels.AddBox(*labelProject.GetPanel(0), RSolidColor(kMagenta), RRealRect(0, 0, 1800, 720));

  RBitmapImage image;
  image.Initialize(560, 300, 24);
  ROffscreenDrawingSurface surface;
  surface.SetImage(&image);
  surface.SetFillColor(RColor(RSolidColor(200, 200, 200)));
  surface.FillRectangle(RIntRect(0, 0, 560, 300));
  RenderAt(signProject, surface, 10, 10);
  RenderAt(cardProject, surface, 240, 10);
  RenderAt(labelProject, surface, 360, 10);
  surface.ReleaseImage();

  if (std::getenv("ZYL_UPDATE_REFERENCE")) {
    ASSERT_TRUE(RImageLibrary::ExportImage(image, kReference.c_str(), kImageFormatPNG));
    GTEST_SKIP() << "reference written";
  }
  const auto reference = RImageLibrary::ImportImage(kReference.c_str(), 0);
  ASSERT_TRUE(reference) << kReference;
  ASSERT_EQ(reference->GetWidthInPixels(), image.GetWidthInPixels());
  ASSERT_EQ(reference->GetHeightInPixels(), image.GetHeightInPixels());
  int differing = 0;
  for (int32_t y = 0; y < image.GetHeightInPixels(); ++y)
    for (int32_t x = 0; x < image.GetWidthInPixels(); ++x) {
      const RSolidColor a = image.GetPixelColor(x, y), b = reference->GetPixelColor(x, y);
      if (std::abs(a.GetRed() - b.GetRed()) > 8 || std::abs(a.GetGreen() - b.GetGreen()) > 8 ||
          std::abs(a.GetBlue() - b.GetBlue()) > 8)
        ++differing;
    }
  EXPECT_EQ(differing, 0);
}

// The bitmap path is for printing only, and the preference can force or forbid it.
// Catches a panel sent through the bitmap for another panel's background.
TEST_F(RPanelViewTest, FullPanelBitmapDecision) {
  RTestProjectDocument document;
  RProject& project = document.CreateProject(11, 0, 0);
  RPanelView& view = *project.GetPanel(0)->GetPanelView();
  RPanelView& other = *project.GetPanel(3)->GetPanelView();
  ROffscreenDrawingSurface screen(false), printer(true);
  const R2dTransform transform;
  EXPECT_FALSE(view.NeedsFullPanelBitmap(printer, transform));
  other.SetBackgroundColor(UnprintableColor());
  EXPECT_FALSE(view.NeedsFullPanelBitmap(printer, transform));
  EXPECT_TRUE(other.NeedsFullPanelBitmap(printer, transform));
  EXPECT_FALSE(other.NeedsFullPanelBitmap(screen, transform));
  SetFullPanelPreference(2);
  EXPECT_FALSE(other.NeedsFullPanelBitmap(printer, transform));
  other.SetBackgroundColor(RColor());
  SetFullPanelPreference(1);
  EXPECT_TRUE(view.NeedsFullPanelBitmap(printer, transform));
}

// Printed through the bitmap, a box lands where the direct path puts it.
TEST_F(RPanelViewTest, BitmapPathDrawsWhereTheDirectPathDoes) {
  RTestProjectDocument document;
  RProject& project = document.CreateProject(0, 0, 0);
  document.AddBox(*project.GetPanel(0), RSolidColor(kRed), RRealRect(1440, 1440, 4320, 4320));
  auto draw = [&](int32_t mode) {
    SetFullPanelPreference(mode);
    auto image = std::make_unique<RBitmapImage>();
    image->Initialize(220, 280, 24);
    ROffscreenDrawingSurface surface(true);
    surface.SetImage(image.get());
    surface.SetFillColor(RColor(RSolidColor(kWhite)));
    surface.FillRectangle(RIntRect(0, 0, 220, 280));
    const R2dTransform transform = R2dTransform::Scaling(kScale, kScale);
    project.GetPanel(0)->RenderComponents(surface, transform, RIntRect(0, 0, 220, 280), nullptr);
    surface.ReleaseImage();
    return image;
  };
  const auto direct = draw(2);
  const auto bitmap = draw(1);
  for (const RIntPoint& p : {RIntPoint(40, 40), RIntPoint(25, 25), RIntPoint(71, 71), RIntPoint(100, 100)}) {
    EXPECT_EQ(static_cast<COLORREF>(bitmap->GetPixelColor(p.x, p.y)),
              static_cast<COLORREF>(direct->GetPixelColor(p.x, p.y)))
        << p.x << "," << p.y;
  }
  EXPECT_EQ(static_cast<COLORREF>(bitmap->GetPixelColor(40, 40)), static_cast<COLORREF>(RSolidColor(kRed)));
}

namespace {

// A box whose colour a printer cannot draw directly, drawn over the left half of its
// area only; it counts how often its colour is asked for.
class HalfBoxView : public RComponentView {
 public:
  using RComponentView::RComponentView;
  RColor GetColor() const override {
    ++asked;
    return UnprintableColor();
  }
  mutable int asked = 0;
};

class HalfBoxDocument : public project_test::RColorBoxDocument {
 public:
  HalfBoxDocument() : RColorBoxDocument(RSolidColor(kRed), "ColorBox") {}
  void Render(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect&, const RRealSize& size) override {
    surface.SetFillColor(RColor(RSolidColor(kRed)));
    surface.FillRectangle(RRealRect(0, 0, size.width / 2, size.height), transform);
  }
  RComponentView* CreateView(const RVectorRect<float>& bounds, RView* parent) override {
    return new HalfBoxView(bounds, this, parent);
  }
};

}  // namespace

// A component a printer cannot draw is laid on the page as a picture of its area in
// its place between the others. Catches a picture that hides what lies beneath its
// transparent part or is drawn out of its z-order, and the question of which
// components need one asked again for every print of an unchanged panel.
TEST_F(RPanelViewTest, ComponentPicturesKeepTransparencyAndOrder) {
  RTestProjectDocument document;
  RProject& project = document.CreateProject(0, 0, 0);
  RPanel& panel = *project.GetPanel(0);
  document.AddBox(panel, RSolidColor(kBlue), RRealRect(1440, 1440, 5760, 5760));
  auto* half = new HalfBoxDocument;
  auto* view = static_cast<HalfBoxView*>(half->CreateView(RRealVectorRect(RRealRect(2880, 2880, 7200, 4320)),
                                                           panel.GetPanelView()));
  half->AddRView(view);
  document.SendAction(new RNewComponentAction(half, &document, &panel.GetPanelView()->GetSelection(), 0));
  document.AddBox(panel, RSolidColor(kGreen), RRealRect(6480, 2880, 7920, 5760));
  auto draw = [&] {
    auto image = std::make_unique<RBitmapImage>();
    image->Initialize(220, 280, 24);
    std::memset(image->GetRawData(), 255, image->GetImageDataSize());
    ROffscreenDrawingSurface surface(true);
    surface.SetImage(image.get());
    const R2dTransform transform = R2dTransform::Scaling(kScale, kScale);
    panel.RenderComponents(surface, transform, RIntRect(0, 0, 220, 280), nullptr);
    surface.ReleaseImage();
    return image;
  };
  const auto printed = draw();
  struct Case {
    const char* what;
    RIntPoint at;
    RSolidColor want;
  };
  // At 24 dots an inch: the blue box 24..96, the half box 48..120 across (red to 84)
  // and 48..72 down, the green box 108..132 across, on top.
  for (const Case& c : {Case{"the picture's drawn half", {70, 60}, RSolidColor(kRed)},
                        Case{"through the picture to the box beneath", {90, 60}, RSolidColor(kBlue)},
                        Case{"through the picture to the paper", {100, 60}, RSolidColor(kWhite)},
                        Case{"the box above the picture", {115, 60}, RSolidColor(kGreen)}}) {
    EXPECT_EQ(static_cast<COLORREF>(printed->GetPixelColor(c.at.x, c.at.y)), static_cast<COLORREF>(c.want)) << c.what;
  }
  const int asked = view->asked;
  EXPECT_GT(asked, 0);
  draw();
  EXPECT_EQ(view->asked, asked) << "asked again for an unchanged panel";
  view->Invalidate();
  draw();
  EXPECT_GT(view->asked, asked) << "kept after the component changed";
}

// A panel smaller than the window by more than half an inch is centred in it.
TEST_F(RPanelViewTest, ComponentsKeepTheirPlaceAcrossAScale) {
  RTestProjectDocument document;
  RProject& project = document.CreateProject(0, 0, 0);
  RComponentView* box = document.AddBox(*project.GetPanel(0), RSolidColor(kRed), RRealRect(100, 200, 300, 400));
  project.GetPanel(0)->OffsetAndScaleComponents(RRealSize(50, 60), RRealSize(2, 2));
  const RRealRect bounds = box->GetBoundingRect().GetBoundingRect();
  EXPECT_NEAR(bounds.left, 250, 0.5f);
  EXPECT_NEAR(bounds.top, 460, 0.5f);
  EXPECT_NEAR(bounds.Width(), 400, 0.5f);
}

// Backdrop commands: off without a backdrop, one undoable deletion with one.
TEST_F(RPanelViewTest, DeleteBackdropCommand) {
  RTestProjectDocument document;
  RProject& project = document.CreateProject(0, 0, 0);
  RPanel& panel = *project.GetPanel(0);
  EXPECT_EQ(project_test::UpdateCommand(project, kCmdDeleteBackdrop).enabled, 0);
  ASSERT_TRUE(project_test::RunCommand(project, kCmdDeleteBackdrop));
  EXPECT_EQ(document.GetUndoManager().GetTopUndoAction(), nullptr);

  document.AddBox(panel, RSolidColor(kYellow), RRealRect(0, 0, 100, 100), "Backdrop", RPanelView::kBackdropUniqueId);
  ASSERT_NE(panel.GetPanelView()->GetBackdropView(), nullptr);
  EXPECT_EQ(project_test::UpdateCommand(project, kCmdDeleteBackdrop).enabled, 1);
  ASSERT_TRUE(project_test::RunCommand(project, kCmdDeleteBackdrop));
  EXPECT_EQ(panel.GetPanelView()->GetBackdropView(), nullptr);
  document.GetUndoManager().UndoAction();
  EXPECT_NE(panel.GetPanelView()->GetBackdropView(), nullptr);
}

// Without a plug-in for borders, or in a project that excludes them, the border
// commands are off; the backdrop colour without a main view does nothing.
TEST_F(RPanelViewTest, BorderCommandsNeedThePlugin) {
  RTestProjectDocument document;
  RProject& project = document.CreateProject(0, 0, 0);
  EXPECT_EQ(project_test::UpdateCommand(project, kCmdInsertBorder).enabled, 0);
  EXPECT_EQ(project_test::UpdateCommand(project, kCmdInsertDefaultBorder).enabled, 0);
  EXPECT_EQ(project_test::UpdateCommand(project, kCmdInsertBackdrop).enabled, 0);
  ASSERT_TRUE(project_test::RunCommand(project, kCmdBackdropColor));
  ASSERT_TRUE(project_test::RunCommand(project, kCmdInsertDefaultBorder));
  EXPECT_EQ(document.GetUndoManager().GetTopUndoAction(), nullptr);
}

// A label printed at its fifth position draws its components there, and only there.
TEST_F(RPanelViewTest, RenderAtItemPositionPlacesTheComponents) {
  RTestProjectDocument document;
  RProject& project = document.CreateProject(43, 0, 0);
  RPanel& panel = *project.GetPanel(0);
  document.AddBox(panel, RSolidColor(kRed), RRealRect(0, 0, 720, 720));
  RBitmapImage image;
  image.Initialize(220, 280, 24);
  ROffscreenDrawingSurface surface(true);
  surface.SetImage(&image);
  surface.SetFillColor(RColor(RSolidColor(kWhite)));
  surface.FillRectangle(RIntRect(0, 0, 220, 280));
  panel.RenderAtItemPosition(surface, R2dTransform::Scaling(kScale, kScale), document.GetPrinter(),
                             RIntRect(0, 0, 12240, 15840), 4, nullptr, true);
  panel.RenderAtItemPosition(surface, R2dTransform::Scaling(kScale, kScale), document.GetPrinter(),
                             RIntRect(0, 0, 12240, 15840), 99, nullptr, true);
  surface.ReleaseImage();
  const RIntPoint at = *panel.GetItemPositions().GetAt(4);
  const int32_t x = RoundToLong((at.x + 360) * kScale), y = RoundToLong((at.y + 360) * kScale);
  EXPECT_EQ(static_cast<COLORREF>(image.GetPixelColor(x, y)), static_cast<COLORREF>(RSolidColor(kRed)));
  const RIntPoint first = *panel.GetItemPositions().GetAt(0);
  EXPECT_EQ(static_cast<COLORREF>(image.GetPixelColor(RoundToLong((first.x + 360) * kScale),
                                                      RoundToLong((first.y + 360) * kScale))),
            static_cast<COLORREF>(RSolidColor(kWhite)));
}

// The panel as a picture keeps the panel's proportions within the asked size.
TEST_F(RPanelViewTest, CreateBitmapFitsTheAskedSize) {
  RTestProjectDocument document;
  RProject& project = document.CreateProject(0, 0, 0);
  std::unique_ptr<RBitmapImage> picture(
      project.GetPanel(0)->CreateBitmap(RRealSize(96, 96), RColor(RSolidColor(kWhite)), 24));
  ASSERT_NE(picture, nullptr);
  const RIntRect panel = project.GetPanel(0)->GetScaledPanelRect();
  EXPECT_EQ(picture->GetHeightInPixels(), 96);
  EXPECT_NEAR(picture->GetWidthInPixels(), 96.0 * panel.Width() / panel.Height(), 1.0);
}

namespace {

// A main view whose choosers answer with a new box, or nothing.
class RTestMainView : public RPaneView, public RProjectMainView {
 public:
  explicit RTestMainView(RDocument* document) : RPaneView(document, nullptr) {}
  void ZoomToFitPanel() override { ++m_Zooms; }
  void UpdatePanelScrollBars(bool) override {}
  RComponentView* ChooseBorder(RComponentView*, int32_t) override { return Choose("Border", 1000); }
  RComponentView* ChooseBackdrop(RComponentView*, int32_t, int32_t) override { return Choose("Backdrop", 2000); }
  bool ChooseColor(RColor& color) override {
    if (m_fCancel) return false;
    color = RColor(RSolidColor(kCyan));
    return true;
  }
  RComponentView* Choose(const char* type, uint32_t uniqueId) {
    if (m_fCancel) return nullptr;
    auto* box = new project_test::RColorBoxDocument(RSolidColor(kGreen), type, uniqueId);
    // Like the program's choosers, a new view lies on the current panel's view.
    RComponentView* view = box->CreateView(RRealVectorRect(RRealRect(0, 0, 100, 100)), m_pPanelView);
    box->AddRView(view);
    return view;
  }
  bool m_fCancel = false;
  int m_Zooms = 0;
  RView* m_pPanelView = nullptr;
};

}  // namespace

// The full-page border is added in one step, then replaced in one step; a cancelled
// chooser leaves the undo history alone.
TEST_F(RPanelViewTest, FullPageBorderAddsThenReplaces) {
  RTestProjectDocument document;
  RTestMainView mainView(&document);
  document.AddRView(&mainView);
  RProject& project = document.CreateProject(0, 0, 0);
  RPanelView& view = *project.GetPanel(0)->GetPanelView();
  ASSERT_EQ(view.GetParentView(), &mainView);
  EXPECT_GT(mainView.m_Zooms, 0);
  mainView.m_pPanelView = &view;

  ASSERT_TRUE(project_test::RunCommand(project, kCmdInsertBorder));
  ASSERT_NE(view.GetBorderView(), nullptr);
  EXPECT_EQ(document.GetUndoManager().GetTopUndoAction()->GetUndoStringId(), 5710u);
  const RRealRect placed = view.GetBorderView()->GetBoundingRect().GetBoundingRect();
  EXPECT_GE(placed.Width(), static_cast<float>(project.GetPanel(0)->GetScaledPanelRect().Width()) - 1);

  RComponentView* first = view.GetBorderView();
  ASSERT_TRUE(project_test::RunCommand(project, kCmdInsertBorder));
  EXPECT_NE(view.GetBorderView(), first);
  EXPECT_EQ(document.GetUndoManager().GetTopUndoAction()->GetUndoStringId(), 5810u);
  document.GetUndoManager().UndoAction();
  EXPECT_EQ(view.GetBorderView(), first);

  mainView.m_fCancel = true;
  RUndoableAction* top = document.GetUndoManager().GetTopUndoAction();
  ASSERT_TRUE(project_test::RunCommand(project, kCmdInsertBorder));
  ASSERT_TRUE(project_test::RunCommand(project, kCmdBackdropColor));
  EXPECT_EQ(document.GetUndoManager().GetTopUndoAction(), top);
  document.RemoveRView(&mainView);
}

// The backdrop colour is one undoable change of the panel's background.
TEST_F(RPanelViewTest, BackdropColourIsUndoable) {
  RTestProjectDocument document;
  RTestMainView mainView(&document);
  document.AddRView(&mainView);
  RProject& project = document.CreateProject(0, 0, 0);
  RPanelView& view = *project.GetPanel(0)->GetPanelView();
  EXPECT_FALSE(view.HasBackgroundColor());
  ASSERT_TRUE(project_test::RunCommand(project, kCmdBackdropColor));
  ASSERT_TRUE(view.HasBackgroundColor());
  EXPECT_EQ(static_cast<COLORREF>(view.GetBackgroundColor().GetSolidColor()), static_cast<COLORREF>(RSolidColor(kCyan)));
  document.GetUndoManager().UndoAction();
  EXPECT_FALSE(view.HasBackgroundColor());
  document.RemoveRView(&mainView);
}

namespace {

class RSizedMainView : public RTestMainView {
 public:
  using RTestMainView::RTestMainView;
  RRealRect GetViewableArea() const override { return RRealRect(0, 0, m_Width, 30000); }
  float m_Width = 0;
};

}  // namespace

// A panel narrower than the window by half an inch or more is centred across; a wider
// one starts at its frame's corner.
TEST_F(RPanelViewTest, PanelIsCentredWhenThereIsRoom) {
  RTestProjectDocument document;
  RSizedMainView window(&document);
  document.AddRView(&window);
  RProject& project = document.CreateProject(0, 0, 0);
  RPanel& panel = *project.GetPanel(0);
  const RIntRect printable = panel.GetPrintableRect();
  const RIntRect frame = panel.GetFrameRect();
  auto originX = [&](float width) {
    window.m_Width = width;
    R2dTransform transform;
    panel.GetPanelView()->ApplyTransform(transform, false, false);
    return (RRealPoint(0, 0) * transform).x;
  };
  const float exact = static_cast<float>(printable.Width() + 720);
  EXPECT_NEAR(originX(exact + 1000), (exact + 1000 - printable.Width()) * 0.5f - printable.left + frame.left, 0.5f);
  EXPECT_NEAR(originX(exact), 360.0f - printable.left + frame.left, 0.5f);
  EXPECT_NEAR(originX(exact - 1), static_cast<float>(frame.left), 0.5f);
  R2dTransform kept;
  panel.GetPanelView()->ApplyTransform(kept, false, true);
  EXPECT_NEAR((RRealPoint(0, 0) * kept).x, 0.0f, 0.5f);
  document.RemoveRView(&window);
}
