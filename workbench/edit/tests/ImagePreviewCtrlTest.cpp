// The picture preview control: where it fits a picture, and what it draws.
#include <memory>

#include "EditTestFixture.h"
#include "InterfaceIds.h"
#include "REditImageInterface.h"
#include "RImageInterface.h"
#include "RImagePreviewCtrl.h"
#include "win/detail/headless.h"

namespace edit_test {
namespace {

class ImagePreviewCtrlTest : public EditTest {
 protected:
  void MakePreview(int width, int height) {
    HWND control = MakeHost(width, height);
    ASSERT_TRUE(preview.SubclassWindow(control));
  }
  void TearDown() override {
    if (preview.GetSafeHwnd() != nullptr) preview.UnsubclassWindow();
    EditTest::TearDown();
  }
  uint32_t Pixel(int x, int y) { return win::headless::GetPixel(preview.GetSafeHwnd(), x, y) & 0xFFFFFF; }

  RImagePreviewCtrl preview;
};

const RSolidColor kRed(255, 0, 0);

// Catches a fit that enlarges a bitmap past its pixels, loses the aspect, or is not
// centred.
TEST_F(ImagePreviewCtrlTest, FitsAndCentresThePicture) {
  MakePreview(200, 200);
  const struct {
    int32_t width, height;
    CRect placed;
  } cases[] = {
      {50, 30, CRect(75, 85, 125, 115)},
      {4000, 1000, CRect(4, 76, 196, 124)},
      {1000, 4000, CRect(76, 4, 124, 196)},
  };
  for (const auto& c : cases) {
    RBitmapImage picture;
    picture.Initialize(c.width, c.height, 24);
    preview.SetImage(&picture, true);
    EXPECT_EQ(preview.GetImageRect(), c.placed) << c.width << " x " << c.height;
    preview.SetImage(nullptr, true);
  }
  RBitmapImage red = MakeBitmap(50, 30, [](int32_t, int32_t) { return kRed; });
  preview.SetImage(&red, true);
  win::headless::PumpMessages();
  EXPECT_EQ(Pixel(100, 100), 0xFF0000u);
  EXPECT_NE(Pixel(70, 100), 0xFF0000u);
  EXPECT_NE(Pixel(100, 80), 0xFF0000u);
}

// Catches a division by a picture or a box of no size.
TEST_F(ImagePreviewCtrlTest, NothingToFitDrawsOnlyTheBackground) {
  MakePreview(6, 6);
  RBitmapImage picture = MakeBitmap(50, 30, [](int32_t, int32_t) { return kRed; });
  preview.SetImage(&picture, true);
  EXPECT_TRUE(preview.GetImageRect().IsRectEmpty());
  win::headless::PumpMessages();
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  EXPECT_EQ(Pixel(3, 3), uint32_t(GetRValue(face)) << 16 | uint32_t(GetGValue(face)) << 8 | GetBValue(face));

  RBitmapImage empty;
  preview.SetImage(&empty, true);
  EXPECT_TRUE(preview.GetImageRect().IsRectEmpty());
}

// Catches a preview of a cropped component that draws the whole picture.
TEST_F(ImagePreviewCtrlTest, CroppedComponentDrawnCropped) {
  MakeCropView(50, 50);
  // Left half red, right half blue; the component keeps the right half.
  RBitmapImage picture = MakeBitmap(100, 50, [](int32_t x, int32_t) { return x < 50 ? kRed : RSolidColor(0, 0, 255); });
  RComponentView* component = AddPicture(picture);
  ASSERT_NE(component, nullptr);
  {
    std::unique_ptr<RInterface> found{component->GetInterface(kEditImageInterfaceId)};
    auto* edit = dynamic_cast<REditImageInterface*>(found.get());
    ASSERT_NE(edit, nullptr);
    RPath right;
    right.Define(RRealRect(50, 0, 100, 50));
    edit->SetClippingPath(&right);
  }
  ASSERT_TRUE(preview.SubclassWindow(AddControl(1001, 100, 10, 200, 200)));
  preview.SetImageFromComponent(component->GetComponentDocument(), true);
  win::headless::PumpMessages();
  KeepPicture(m_Host, "preview-cropped-component");
  const CRect placed = preview.GetImageRect();
  ASSERT_FALSE(placed.IsRectEmpty());
  EXPECT_EQ(Pixel(placed.CenterPoint().x, placed.CenterPoint().y), 0x0000FFu);
  EXPECT_EQ(Pixel(placed.left + 2, placed.top + 2), 0x0000FFu);
}

}  // namespace
}  // namespace edit_test
