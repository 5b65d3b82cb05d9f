// The crop view's free-hand model by mouse input in a dialog's control, its path, the
// placing of the picture component by its crop, and the faded picture behind a crop
// of the user's.
#include <cmath>
#include <memory>
#include <vector>

#include "EPathOperator.h"
#include "EditTestFixture.h"
#include "InterfaceIds.h"
#include "REditImageInterface.h"
#include "RImageInterface.h"
#include "win/detail/headless.h"

namespace edit_test {
namespace {

RArray<RRealPoint> Corners(std::initializer_list<RRealPoint> points) {
  RArray<RRealPoint> corners(64);
  for (const RRealPoint& point : points) corners.InsertAtEnd(point);
  return corners;
}

class CropViewTest : public EditTest {
 protected:
  // A 200 x 150 picture fitted into a 300 x 300 control: shown at 1.5, so the component
  // covers (-2250, -1687) to (2250, 1688).
  void ShowPicture() {
    MakeCropView(300, 300);
    m_Picture = MakeBitmap(200, 150, [](int32_t x, int32_t y) { return RSolidColor(x, y, 128); });
    m_pComponent = AddPicture(m_Picture);
    ASSERT_NE(m_pComponent, nullptr);
    m_pView->SetImage(m_pComponent, &m_Picture);
    m_pView->FitImage(true);
    win::headless::PumpMessages();
  }
  // The press first, so that the moves and the release go to the window that took the
  // mouse.
  void Drag(const RRealPoint& from, const POINT& to) {
    const POINT start = DevicePoint(from);
    HWND window = m_pView->GetSafeHwnd();
    win::headless::AdvanceInputClock(2000);
    win::headless::MouseDown(window, start.x, start.y);
    win::headless::PumpMessages();
    for (int step = 1; step <= 4; ++step)
      win::headless::MouseMove(window, start.x + (to.x - start.x) * step / 4, start.y + (to.y - start.y) * step / 4);
    win::headless::MouseUp(window, to.x, to.y);
    win::headless::PumpMessages();
  }

  RBitmapImage m_Picture;
  RComponentView* m_pComponent = nullptr;
};

// Catches a polygon that does not close on its first corner, a close that is not one
// undoable step, or an undo that leaves something to redo.
TEST_F(CropViewTest, ClickedPolygonClosesOnItsFirstCornerAndUndoes) {
  ShowPicture();
  m_pView->SetDrawMode(REditCropView::kFreeHandArmedMode);
  Click(RRealPoint(3000, 0));  // outside the picture: nothing starts
  EXPECT_EQ(m_pView->GetMode(), REditCropView::kFreeHandArmedMode);
  EXPECT_EQ(m_pView->GetPointCount(), 0);

  Click(RRealPoint(-1000, -500));
  EXPECT_EQ(m_pView->GetMode(), REditCropView::kPlacingCornersMode);
  EXPECT_EQ(m_Cursor.GetCursorId(), REditCropView::kFreeHandCursorId);
  EXPECT_EQ(::GetCapture(), m_pView->GetSafeHwnd());
  Click(RRealPoint(1000, -500));
  Click(RRealPoint(1000, 800));
  EXPECT_EQ(m_pView->GetPointCount(), 3);
  ASSERT_EQ(m_pView->GetHandles().Count(), 3);
  // 8 and 6 pixels at 96 to the inch.
  EXPECT_NEAR(m_pView->GetHandles()[0].Width(), 120.0f, 0.01f);
  EXPECT_NEAR(m_pView->GetHandles()[1].Width(), 90.0f, 0.01f);
  const int updates = m_Page.updates;
  Click(RRealPoint(-1000, -500));
  EXPECT_EQ(m_pView->GetMode(), REditCropView::kClosedMode);
  EXPECT_EQ(m_pView->GetPointCount(), 3);
  EXPECT_EQ(m_Page.updates, updates + 1);
  EXPECT_EQ(::GetCapture(), nullptr);
  EXPECT_EQ(m_pDocument->GetUndoManager().CountUndoableActions(), 1);

  m_pDocument->UndoLast();
  EXPECT_EQ(m_pView->GetMode(), REditCropView::kNormalMode);
  EXPECT_EQ(m_pView->GetPointCount(), 0);
  EXPECT_FALSE(m_pDocument->GetUndoManager().CanRedo());
  EXPECT_EQ(m_Page.updates, updates + 2);
}

// Catches the first click closing the polygon, or a second click on the first handle
// that does not.
TEST_F(CropViewTest, OneCornerClosesOnASecondClick) {
  ShowPicture();
  m_pView->SetDrawMode(REditCropView::kFreeHandArmedMode);
  Click(RRealPoint(500, 500));
  EXPECT_EQ(m_pView->GetMode(), REditCropView::kPlacingCornersMode);
  Click(RRealPoint(500, 500));
  EXPECT_EQ(m_pView->GetMode(), REditCropView::kClosedMode);
  EXPECT_EQ(m_pView->GetPointCount(), 1);
}

// Catches a dragged corner that leaves the picture, or an undo that does not bring it
// back to where the drag began.
TEST_F(CropViewTest, DraggedCornerStaysOnThePictureAndUndoes) {
  ShowPicture();
  m_pView->SetPoints(Corners({{-1000, -500}, {1000, -500}, {1000, 800}}));
  m_pView->SetDrawMode(REditCropView::kClosedMode);
  Drag(RRealPoint(1000, 800), POINT{900, 900});
  EXPECT_EQ(m_pView->GetMode(), REditCropView::kClosedMode);
  const RRealRect picture = m_pComponent->GetBoundingRect().GetBoundingRect();
  EXPECT_FLOAT_EQ(m_pView->GetCorners()[2].x, picture.right);
  EXPECT_FLOAT_EQ(m_pView->GetCorners()[2].y, picture.bottom);
  EXPECT_FLOAT_EQ(m_pView->GetHandles()[2].GetCenterPoint().x, picture.right);
  ASSERT_EQ(m_pDocument->GetUndoManager().CountUndoableActions(), 1);
  m_pDocument->UndoLast();
  EXPECT_FLOAT_EQ(m_pView->GetCorners()[2].x, 1000.0f);
  EXPECT_FLOAT_EQ(m_pView->GetCorners()[2].y, 800.0f);

  // Taking the polygon away is one step too; undone, it comes back as it was.
  m_pView->ClearShape();
  EXPECT_EQ(m_pView->GetPointCount(), 0);
  EXPECT_EQ(m_pView->GetMode(), REditCropView::kNormalMode);
  m_pDocument->UndoLast();
  EXPECT_EQ(m_pView->GetPointCount(), 3);
  EXPECT_EQ(m_pView->GetMode(), REditCropView::kClosedMode);
}

// Catches a drag held past the control's edge that does not scroll the view.
TEST_F(CropViewTest, CornerHeldPastTheEdgeScrolls) {
  MakeCropView(300, 300);
  // 600 x 450 pixels at their own size: twice the control across.
  m_Picture = MakeBitmap(600, 450, [](int32_t x, int32_t) { return RSolidColor(x % 256, 90, 40); });
  m_pComponent = AddPicture(m_Picture);
  ASSERT_NE(m_pComponent, nullptr);
  m_pView->SetImage(m_pComponent, &m_Picture);
  m_pView->FitImage(false);
  RScrollBar* bar = m_pView->GetHorizontalScrollBar();
  ASSERT_EQ(bar->GetPosition(), 0);
  m_pView->SetPoints(Corners({{-1000, -500}, {1500, -500}, {1500, 800}}));
  m_pView->SetDrawMode(REditCropView::kClosedMode);
  win::headless::PumpMessages();

  HWND window = m_pView->GetSafeHwnd();
  const POINT handle = DevicePoint(RRealPoint(1500, -500));
  win::headless::AdvanceInputClock(2000);
  win::headless::MouseDown(window, handle.x, handle.y);
  win::headless::PumpMessages();
  ASSERT_EQ(m_pView->GetMode(), REditCropView::kDraggingCornerMode);
  RECT client{};
  ::GetClientRect(window, &client);
  win::headless::MouseMove(window, client.right + 20, handle.y);
  int32_t minimum = 0, maximum = 0, position = 0;
  bar->GetValues(minimum, maximum, position);
  const int32_t last = maximum - bar->GetPage() + 1;
  win::headless::PumpMessagesUntil([&] { return bar->GetPosition() >= last; });
  win::headless::MouseUp(window, client.right + 20, handle.y);
  win::headless::PumpMessages();
  EXPECT_EQ(m_pView->GetMode(), REditCropView::kClosedMode);
  // The corner went with the view as far as the picture's right edge.
  EXPECT_FLOAT_EQ(m_pView->GetCorners()[1].x, m_pComponent->GetBoundingRect().GetBoundingRect().right);
}

// Catches a path without the flip, rounding that is not the stored one, a path made
// outside mode 3, or a commit that keeps the polygon.
TEST_F(CropViewTest, PathOfTheClosedPolygon) {
  MakeCropView(300, 300);
  RPath path;
  m_pView->SetPoints(Corners({{100, 200}, {300, 200}, {300, 400}}));
  m_pView->SetDrawMode(REditCropView::kPlacingCornersMode);
  EXPECT_FALSE(m_pView->MakePath(path, true));
  EXPECT_FALSE(path.IsDefined());

  m_pView->SetDrawMode(REditCropView::kClosedMode);
  ASSERT_TRUE(m_pView->MakePath(path, true));
  const std::vector<EPathOperator> operators = {kMoveTo, kLine, static_cast<EPathOperator>(2), kClose, kEnd};
  EXPECT_EQ(path.GetOperators(), operators);
  const std::vector<RRealPoint> points = {{100, -200}, {300, -200}, {300, -400}};
  EXPECT_EQ(path.GetPoints(), points);
  EXPECT_EQ(m_pView->GetMode(), REditCropView::kNormalMode);
  EXPECT_EQ(m_pView->GetPointCount(), 0);

  m_pView->SetPoints(Corners({{-0.5f, -0.4999f}, {10.4999f, 5.5f}, {-3.5f, 7.0f}}));
  m_pView->SetDrawMode(REditCropView::kClosedMode);
  ASSERT_TRUE(m_pView->MakePath(path, false));
  const std::vector<RRealPoint> rounded = {{0, 1}, {11, -5}, {-3, -7}};
  EXPECT_EQ(path.GetPoints(), rounded);
  EXPECT_EQ(m_pView->GetPointCount(), 3) << "without commit the polygon stays";
}

// Catches a fit that divides the wrong sides, or a component not placed on the kept
// part of the zoomed picture.
TEST_F(CropViewTest, ComponentPlacedByItsCrop) {
  MakeCropView(500, 500);
  RBitmapImage picture;
  picture.Initialize(2000, 1000, 24);
  RComponentView* component = AddPicture(picture);
  ASSERT_NE(component, nullptr);
  std::unique_ptr<RInterface> found{component->GetInterface(kEditImageInterfaceId)};
  auto* edit = dynamic_cast<REditImageInterface*>(found.get());
  ASSERT_NE(edit, nullptr);
  RImageEditRecord record;
  record.cropLeft = 0.5f;
  record.cropWidth = 0.5f;
  edit->SetEditRecord(record);
  m_pView->SetImage(component, &picture);
  m_pView->FitImage(true);
  // 30000 x 15000 units in 7500 x 7500: a quarter.
  EXPECT_FLOAT_EQ(m_pView->GetImageScaleFactor(), 0.25f);
  const RRealVectorRect& placed = component->GetBoundingRect();
  EXPECT_FLOAT_EQ(placed.GetUntransformedSize().width, 3750.0f);
  EXPECT_FLOAT_EQ(placed.GetUntransformedSize().height, 3750.0f);
  EXPECT_FLOAT_EQ(placed.GetBoundingRect().left, 0.0f);
  EXPECT_FLOAT_EQ(placed.GetBoundingRect().top, -1875.0f);
  const RRealRect content = m_pView->GetContentRect(false);
  EXPECT_FLOAT_EQ(content.left, -3750.0f);
  EXPECT_FLOAT_EQ(content.bottom, 1875.0f);

  // A picture of no size places nothing and draws only the background.
  RBitmapImage empty;
  m_pView->SetImage(component, &empty);
  m_pView->FitImage(true);
  EXPECT_FLOAT_EQ(m_pView->GetImageScaleFactor(), 0.25f);
  m_pView->Invalidate(true);
  win::headless::PumpMessages();
}

// Catches the working picture itself being tinted, a fade repeated on every drawing,
// or a faded picture shown behind a component without a crop of the user's.
TEST_F(CropViewTest, PictureBehindAUserCropFadedOnceOnACopy) {
  MakeCropView(300, 300);
  RBitmapImage picture = MakeBitmap(200, 150, [](int32_t, int32_t) { return RSolidColor(0, 0, 0); });
  RComponentView* component = AddPicture(picture);
  ASSERT_NE(component, nullptr);
  m_pView->SetImage(component, &picture);
  m_pView->FitImage(true);
  win::headless::PumpMessages();
  EXPECT_FALSE(m_pView->IsChanged()) << "no crop: no fade";

  // The user's crop: the left half of the picture (picture pixels, y upwards).
  {
    std::unique_ptr<RInterface> found{component->GetInterface(kEditImageInterfaceId)};
    auto* edit = dynamic_cast<REditImageInterface*>(found.get());
    ASSERT_NE(edit, nullptr);
    RPath half;
    half.Define(RRealRect(0, 0, 100, 150));
    edit->SetClippingPath(&half);
  }
  ASSERT_TRUE(m_pView->HasRemovableCrop());
  m_pView->SetImage(component, &picture);
  m_pView->FitImage(true);
  for (int i = 0; i < 3; ++i) {
    m_pView->Invalidate(true);
    win::headless::PumpMessages();
  }
  EXPECT_TRUE(m_pView->IsChanged());
  EXPECT_EQ(picture.GetPixelColor(150, 75), RSolidColor(0, 0, 0)) << "the working picture is not tinted";
  const RSolidColor faded = m_pView->GetFadedPicture().GetPixelColor(150, 75);
  EXPECT_NEAR(faded.GetRed(), 178, 2) << "tinted once to 30";
  // The right half of the control shows the faded picture, the left the kept part.
  const POINT right = DevicePoint(RRealPoint(1200, 0));
  const POINT left = DevicePoint(RRealPoint(-1200, 0));
  EXPECT_NEAR(int(win::headless::GetPixel(m_pView->GetSafeHwnd(), right.x, right.y) & 0xFF), 178, 2);
  EXPECT_EQ(win::headless::GetPixel(m_pView->GetSafeHwnd(), left.x, left.y) & 0xFFFFFF, 0u);

  // A closed polygon over it, drawn in exclusive-or: looked at once.
  m_pView->SetPoints(Corners({{-1500, -900}, {1500, -900}, {0, 1000}}));
  m_pView->SetDrawMode(REditCropView::kClosedMode);
  win::headless::PumpMessages();
  KeepPicture(m_Host, "polygon-over-faded-picture");
  const POINT corner = DevicePoint(RRealPoint(1500, -900));
  // Off the two edges that meet there.
  EXPECT_EQ(win::headless::GetPixel(m_pView->GetSafeHwnd(), corner.x + 2, corner.y - 2) & 0xFFFFFF, 0xFFFFFFu)
      << "a closed polygon's handle is filled white";
}

}  // namespace
}  // namespace edit_test
