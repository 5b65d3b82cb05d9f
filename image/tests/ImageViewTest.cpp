// The picture view and interfaces 80 and 81: what each picture kind offers, hit tests
// on clipping paths, crops from paths and fitting the view to the crop.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "CommandIds.h"
#include "ImageTestFixture.h"
#include "RBufferStream.h"
#include "RImageInterfaces.h"
#include "RStorage.h"
#include "TestPictures.h"

namespace {

using testing_pictures::Encode;
using testing_pictures::MakeBitmap;
using testing_pictures::Polygon;

RSolidColor Grey(int32_t, int32_t) { return RSolidColor(128, 128, 128); }

// The caller owns the result. An interface that is missing or of another class gives null; in the
// second case `found` still owns the object and deletes it on return.
template <class Interface>
std::unique_ptr<Interface> InterfaceOf(RImageView& view, uint32_t id) {
  std::unique_ptr<RInterface> found(view.GetInterface(id));
  auto* typed = dynamic_cast<Interface*>(found.get());
  // Ownership moves only after the cast has succeeded, so exactly one pointer ever deletes the
  // object.
  if (typed != nullptr) found.release();
  return std::unique_ptr<Interface>(typed);
}

// The operator and size checks are fatal and come first, so the loop can index both point lists by
// one counter. A failed ASSERT leaves only this helper; the calling test goes on.
void ExpectPathsNear(const RPath& a, const RPath& b) {
  ASSERT_EQ(a.GetOperators(), b.GetOperators());
  ASSERT_EQ(a.GetPoints().size(), b.GetPoints().size());
  for (size_t i = 0; i < a.GetPoints().size(); ++i) {
    EXPECT_NEAR(a.GetPoints()[i].x, b.GetPoints()[i].x, 0.01f) << i;
    EXPECT_NEAR(a.GetPoints()[i].y, b.GetPoints()[i].y, 0.01f) << i;
  }
}

using ImageViewTest = ImageTest;

TEST_F(ImageViewTest, InterfacesAndTintByPictureKind) {
  auto bitmap = MakeDocument();
  bitmap->SetImage(MakeBitmap(20, 20, 24, Grey), false, false);
  auto vector = MakeDocument();
  vector->SetImage(RVectorImage(RRealSize(1440, 1440)), false, false);
  auto empty = MakeDocument();
  // A vector picture offers neither tint nor editing. A document without a picture is expected to
  // answer like one with a bitmap.
  const struct {
    RImageDocument* document;
    bool tint, edit;
  } kCases[] = {{bitmap.get(), true, true}, {vector.get(), false, false}, {empty.get(), true, true}};
  for (const auto& row : kCases) {
    RImageView* view = ViewOf(*row.document);
    ASSERT_NE(view, nullptr);
    uint32_t id = 0;
    // The command is mapped to its interface id even where the answer is false: the vector row
    // also expects kTintInterfaceId in `id`.
    EXPECT_EQ(view->GetInterfaceId(kCmdTint50, id), row.tint);
    EXPECT_EQ(id, kTintInterfaceId);
    EXPECT_EQ(std::unique_ptr<RInterface>(view->GetInterface(kTintInterfaceId)) != nullptr, row.tint);
    EXPECT_EQ(InterfaceOf<REditImageInterface>(*view, kEditImageInterfaceId) != nullptr, row.edit);
    auto image = InterfaceOf<RImageInterface>(*view, kImageInterfaceId);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->IsBitmapImage(), row.document != vector.get());
  }
  EXPECT_FALSE(ViewOf(*bitmap)->EnableRenderCacheByDefault());
}

TEST_F(ImageViewTest, CropsComeFromTheClippingPathsBounds) {
  // Paths in picture pixels (100 x 80), y growing upwards.
  const struct {
    // Crops are fractions measured from the top, so y turns over. In the second row left is 10/100
    // = 0.1, top is (80 - 60)/80 = 0.25, width 50/100 and height 40/80. In the third the left edge
    // stops at 0, yet the width stays 70/100 = 0.7, counting the part outside the picture, while
    // the height of 110/80 is held at 1.
    std::vector<RRealPoint> corners;
    RImageEditRecord crop;
  } kCases[] = {
      {{{0, 0}, {100, 0}, {100, 80}, {0, 80}}, {0, 100, 0, 0, 0, 1, 1}},
      {{{10, 20}, {60, 20}, {60, 60}, {10, 60}}, {0, 100, 0, 0.1f, 0.25f, 0.5f, 0.5f}},
      {{{-20, -10}, {50, -10}, {50, 100}, {-20, 100}}, {0, 100, 0, 0, 0, 0.7f, 1}},
  };
  for (const auto& row : kCases) {
    auto document = MakeDocument();
    document->SetImage(MakeBitmap(100, 80, 24, Grey), false, false);
    RPath path = Polygon(row.corners);
    document->SetCropFromPath(&path, true);
    const RImageEditRecord& crop = *document->GetEditRecord();
    EXPECT_NEAR(crop.cropLeft, row.crop.cropLeft, 1e-4f);
    EXPECT_NEAR(crop.cropTop, row.crop.cropTop, 1e-4f);
    EXPECT_NEAR(crop.cropWidth, row.crop.cropWidth, 1e-4f);
    EXPECT_NEAR(crop.cropHeight, row.crop.cropHeight, 1e-4f);
    // SetCropFromPath may move the path it is given. A path starting at 10 may go left to about 0,
    // by the crop's origin and no further; one starting at -20 has to stay near -20 or right of
    // it.
    EXPECT_GE(path.CalcBoundingRect().left, row.corners[0].x - std::max(0.0f, row.corners[0].x) - 0.01f);
  }
}

TEST_F(ImageViewTest, ClippingPathsRoundTripAndFitTheView) {
  // A view of 3000 x 1500 over 100 x 50 pixels gives 30 units to a pixel both ways, so the 50
  // pixels kept by the first path come to 1500 units.
  auto document = MakeDocument("Image", RRealRect(0, 0, 3000, 1500));
  document->SetImage(MakeBitmap(100, 50, 24, Grey), false, false);
  auto edit = InterfaceOf<REditImageInterface>(*ViewOf(*document), kEditImageInterfaceId);
  ASSERT_NE(edit, nullptr);
  RPath none;
  EXPECT_FALSE(edit->GetClippingPath(none));
  EXPECT_FALSE(none.IsDefined());

  // The left half of the picture: the component keeps its height and halves its width.
  const RPath half = Polygon({{0, 0}, {50, 0}, {50, 50}, {0, 50}});
  EXPECT_EQ(edit->SetClippingPath(&half), 1u);
  EXPECT_NEAR(ViewOf(*document)->GetSize().width, 1500, 0.5f);
  EXPECT_NEAR(ViewOf(*document)->GetSize().height, 1500, 0.5f);
  auto* bitmap = dynamic_cast<RBitmapImage*>(document->GetImage());
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(bitmap->GetWidthInPixels(), 50);

  // This path lies wholly outside the half kept before (x from 0 to 50). It can only work if paths
  // are measured on the whole stored picture and each new crop starts from that, not from the
  // previous crop.
  const RPath inner = Polygon({{60, 10}, {90, 10}, {90, 40}, {60, 40}});
  edit->SetClippingPath(&inner);
  RPath back;
  // GetClippingPath has to return the path in whole-picture coordinates, although the shown
  // picture is now only 30 x 30 pixels.
  ASSERT_TRUE(edit->GetClippingPath(back));
  ExpectPathsNear(back, inner);

  // Saved and read back, the path is the same.
  auto read = RoundTrip(*document);
  auto readEdit = InterfaceOf<REditImageInterface>(*ViewOf(*read), kEditImageInterfaceId);
  RPath again;
  ASSERT_TRUE(readEdit->GetClippingPath(again));
  ExpectPathsNear(again, inner);

  // The editable picture is the whole stored one with the path in its coordinates.
  auto image = InterfaceOf<RImageInterface>(*ViewOf(*read), kImageInterfaceId);
  // The caller owns the editable picture, and `whole` points into it, so `editable` has to live
  // through the checks below.
  std::unique_ptr<RImage> editable = image->GetEditableImage();
  auto* whole = dynamic_cast<RBitmapImage*>(editable.get());
  ASSERT_NE(whole, nullptr);
  EXPECT_EQ(whole->GetWidthInPixels(), 100);
  ASSERT_NE(whole->GetRPath(), nullptr);
  ExpectPathsNear(*whole->GetRPath(), inner);

  // Removing the path gives the whole picture back.
  EXPECT_EQ(edit->SetClippingPath(nullptr), 1u);
  // `document` still holds its own path here; the round trip read a separate document, so removing
  // the path from one leaves the other as it was.
  EXPECT_FALSE(edit->GetClippingPath(back));
  EXPECT_EQ(dynamic_cast<RBitmapImage*>(document->GetImage())->GetWidthInPixels(), 100);
}

TEST_F(ImageViewTest, APathThatCameWithTheFileStays) {
  auto document = MakeDocument();
  uint32_t error = 0;
  // The corners are fractions of the size: 0.25 to 0.75 of 80 pixels is 20 to 60, which gives the
  // 40 pixel width checked below.
  const RBuffer jpeg = testing_pictures::JpegWithPaths(80, 60, {{{0.25f, 0.25f}, {0.75f, 0.25f}, {0.75f, 0.75f},
                                                                  {0.25f, 0.75f}}});
  RBufferStream stream(jpeg.GetBuffer(), jpeg.GetBufferSize());
  RStorage storage(&stream);
  ASSERT_TRUE(document->SetImageData(storage, jpeg.GetBufferSize(), error, nullptr, false));
  auto edit = InterfaceOf<REditImageInterface>(*ViewOf(*document), kEditImageInterfaceId);
  // Clearing the user's path returns nonzero, but the path read from the file takes effect again,
  // so the picture stays cropped.
  EXPECT_NE(edit->SetClippingPath(nullptr), 0u);
  auto* bitmap = dynamic_cast<RBitmapImage*>(document->GetImage());
  ASSERT_NE(bitmap, nullptr);
  EXPECT_TRUE(bitmap->PathFromImport());
  EXPECT_EQ(bitmap->GetWidthInPixels(), 40);  // cropped to the saved path
  // The tolerance of 0.02 is 1.6 pixels of 80, which leaves room for rounding the crop to whole
  // pixels.
  EXPECT_NEAR(document->GetEditRecord()->cropLeft, 0.25f, 0.02f);
}

TEST_F(ImageViewTest, FitCropToViewNeedsAPictureAndAView) {
  // The first document has a view but no picture, the second a picture but no view. Each has to
  // return 0, where a fit that was carried out returns 1.
  auto empty = MakeDocument();
  EXPECT_EQ(REditImageInterfaceImp(*empty).FitCropToView(), 0u);
  // Built directly because MakeDocument adds a view to every document it makes.
  RImageDocument unviewed(nullptr, RComponentAttributes(), "Image", 0);
  unviewed.SetImage(MakeBitmap(10, 10, 24, Grey), false, false);
  EXPECT_EQ(REditImageInterfaceImp(unviewed).FitCropToView(), 0u);
}

TEST_F(ImageViewTest, HitsFollowTheClippingPathAndAFilledFrame) {
  // A 100 x 100 picture on a 1500 x 1500 view; the path keeps the lower-left quarter
  // (y grows upwards), the frame path the whole picture.
  auto document = MakeDocument("Zyl Photo", RRealRect(0, 0, 1500, 1500));
  // The corners count from the top here, so y from 0.5 to 1 is the lower half. The first path
  // becomes the clipping path and the second the frame path.
  const RBuffer jpeg = testing_pictures::JpegWithPaths(
      100, 100, {{{0, 0.5f}, {0.5f, 0.5f}, {0.5f, 1}, {0, 1}}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  RBufferStream stream(jpeg.GetBuffer(), jpeg.GetBufferSize());
  RStorage storage(&stream);
  uint32_t error = 0;
  ASSERT_TRUE(document->SetImageData(storage, jpeg.GetBufferSize(), error, nullptr, false));
  // Sets the size again after the import, whose crop can change it, so that the hit points below
  // refer to a known 1500 x 1500 view.
  ViewOf(*document)->Resize(RRealSize(1500, 1500));
  auto* bitmap = dynamic_cast<RBitmapImage*>(document->GetImage());
  ASSERT_NE(bitmap, nullptr);
  ASSERT_NE(bitmap->GetFramePath(), nullptr);
  RImageView* view = ViewOf(*document);
  // The crop made the picture the quarter; the path covers all of it now.
  EXPECT_TRUE(view->HitTest(RRealPoint(700, 700)));
  // 1600 lies beyond the view's right edge at 1500.
  EXPECT_FALSE(view->HitTest(RRealPoint(1600, 700)));

  auto triangle = MakeDocument("Image", RRealRect(0, 0, 1500, 1500));
  triangle->SetImage(MakeBitmap(100, 100, 24, Grey), false, false);
  auto edit = InterfaceOf<REditImageInterface>(*ViewOf(*triangle), kEditImageInterfaceId);
  // The path's bounds are the whole picture, so nothing is cropped away and only the outline
  // itself can turn a hit down.
  const RPath diagonal = Polygon({{0, 0}, {100, 0}, {0, 100}});
  edit->SetClippingPath(&diagonal);
  RImageView* cut = ViewOf(*triangle);
  // At 15 view units to a pixel, with view y growing downwards, a point is inside when x/15 +
  // (1500 - y)/15 is under 100. (200, 1300) gives about 27 and (1300, 200) about 173; (745, 745)
  // gives 100, exactly on the slanted edge.
  cut->SetBoundingRect(RRealVectorRect(RRealRect(0, 0, 1500, 1500)));
  EXPECT_TRUE(cut->HitTest(RRealPoint(200, 1300)));   // lower left: inside
  EXPECT_FALSE(cut->HitTest(RRealPoint(1300, 200)));  // upper right, far from the edge
  EXPECT_TRUE(cut->HitTest(RRealPoint(745, 745)));    // on the edge: within two pixels
}

}  // namespace
