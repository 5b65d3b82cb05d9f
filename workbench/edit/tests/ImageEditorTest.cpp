// The image editor on a picture component, driven headless: the crop of a shape or a
// free-hand outline keeps exactly the outline shown, the turn matches pixman's, the
// actions undo, Cancel changes nothing, and the export whitens what was cut away.
#include <pixman.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ComponentInterfaces.h"
#include "EditTestFixture.h"
#include "RAlert.h"
#include "RChunkStorage.h"
#include "REditCropView.h"
#include "RImageEditActions.h"
#include "RImageLibrary.h"
#include "ROffscreenDrawingSurface.h"
#include "RResourceManager.h"
#include "RPathDocument.h"
#include "RTabbedEditCrop.h"
#include "RTabbedEditImage.h"
#include "RVectorImage.h"
#include "mfc/ModuleState.h"
#include "win/commctrl/file_dialog.h"
#include "win/detail/headless.h"
#include "win/resource.h"

namespace edit_test {
namespace {

namespace headless = win::headless;
using win::detail::ModalKind;
using win::detail::ModalRequest;

constexpr int32_t kWidth = 301, kHeight = 203;
constexpr float kUnitsPerPixel = 1440.0f / 96.0f;

// Colours that say where they are.
RSolidColor SourceColor(int32_t x, int32_t y) {
  return RSolidColor(uint8_t(x % 256), uint8_t(y % 256), uint8_t(40 + 100 * (x / 256) + 50 * (y / 256)));
}

void Command(HWND window, UINT id) {
  ::SendMessageA(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(window, id)));
  headless::PumpMessages();
}

struct Outline {
  std::vector<RRealPoint> points;  // source pixels, y down

  bool Inside(const RRealPoint& p) const {
    bool inside = false;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      const RRealPoint &a = points[i], &b = points[j];
      if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
  }
  float Distance(const RRealPoint& p) const {
    float best = 1e9f;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      const RRealPoint &a = points[j], &b = points[i];
      const float dx = b.x - a.x, dy = b.y - a.y, length = dx * dx + dy * dy;
      const float t = length > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length, 0.0f, 1.0f) : 0.0f;
      best = std::min(best, std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy));
    }
    return best;
  }
};

// The crop view's units to the source's pixels, from where the view shows the whole
// picture.
R2dTransform ViewToSource(REditCropView& view) {
  const RRealRect content = view.GetContentRect(false);
  const float units = kUnitsPerPixel * view.GetImageScaleFactor();
  R2dTransform transform = R2dTransform::Translation(-content.left, -content.top);
  transform.PostScale(1.0f / units, 1.0f / units);
  return transform;
}

// The outline as the page shows it now: the shape drawn by its view, or the polygon.
Outline ShownOutline(RTabbedEditCrop& page) {
  Outline outline;
  REditCropView& view = *page.GetCropView();
  const R2dTransform toSource = ViewToSource(view);
  if (RPathDocument* shape = page.GetShape()) {
    RComponentView* shapeView = ActiveComponentView(shape);
    const RRealSize size = shapeView->GetBoundingRect().GetUntransformedSize();
    const RRealSize pathSize = shape->GetPath().GetPathSize();
    constexpr float kFine = 64.0f;
    const R2dTransform drawn = R2dTransform::Scaling(size.width / pathSize.width, size.height / pathSize.height) *
                               shapeView->GetBoundingRect().GetTransform() * toSource *
                               R2dTransform::Scaling(kFine, kFine);
    std::vector<RIntPoint> points;
    std::vector<int> counts;
    shape->GetPath().CalcPath(drawn, points, counts);
    for (const RIntPoint& p : points) outline.points.emplace_back(float(p.x) / kFine, float(p.y) / kFine);
  } else {
    for (const RRealPoint& corner : view.GetCorners()) outline.points.push_back(corner * toSource);
  }
  return outline;
}

class ImageEditorTest : public EditTest {
 protected:
  void SetUp() override {
    EditTest::SetUp();
    UseResourceLibrary();
    m_Source = MakeBitmap(kWidth, kHeight, SourceColor);
  }
  void TearDown() override {
    headless::SetModalHandler(nullptr);
    m_pCaller.reset();
    EditTest::TearDown();
  }

  // An unplaced picture component of the picture, as a project would hand it over.
  std::unique_ptr<RComponentDocument> MakePicture(const RImage& picture) {
    const RRealSize size = picture.GetSizeInLogicalUnits();
    std::unique_ptr<RComponentDocument> component(
        m_Manager.CreateNewComponent("Image", nullptr, nullptr, MakeDefaultComponentAttributes("Image"),
                                     RRealVectorRect(size), false));
    EXPECT_NE(component, nullptr);
    if (component != nullptr) ImageInterfaceOf(component.get())->SetImage(picture, false, false);
    return component;
  }

  // Runs the editor on the caller's picture; `act` works on it once it is up and ends
  // it (a dialog left open is cancelled). The new component after OK, else null.
  std::unique_ptr<RComponentDocument> RunEditor(const std::function<void(RTabbedEditImage&, HWND)>& act,
                                                uint32_t page = 0) {
    if (m_pCaller == nullptr) m_pCaller = MakePicture(m_Source);
    RTabbedEditImage editor(m_pCaller.get(), page, nullptr);
    bool opened = false;
    headless::SetModalHandler([&](const ModalRequest& request) -> INT_PTR {
      if (request.kind != ModalKind::Dialog) return IDOK;
      if (m_OtherDialog && request.window != editor.GetSafeHwnd()) return m_OtherDialog(request.window);
      headless::PumpMessages();
      // An editor that ended while it started is not shown.
      if (!::IsWindow(request.window) || !::IsWindowVisible(request.window)) return 0;
      opened = true;
      act(editor, request.window);
      if (::IsWindow(request.window) && ::IsWindowVisible(request.window)) Command(request.window, IDCANCEL);
      return 0;
    });
    const INT_PTR result = editor.DoModal();
    headless::SetModalHandler(nullptr);
    EXPECT_TRUE(opened || result == IDCANCEL);
    return std::unique_ptr<RComponentDocument>(result == IDOK ? editor.DetachNewImage() : nullptr);
  }

  HWND PageWindow(RTabbedEditImage& editor) { return editor.GetCropPage().GetSafeHwnd(); }

  void ClickView(REditCropView& view, const RRealPoint& local) {
    R2dTransform transform;
    view.GetViewTransform(transform, true);
    const RRealPoint device = local * transform;
    headless::AdvanceInputClock(2000);
    headless::Click(view.GetSafeHwnd(), int(std::lround(device.x)), int(std::lround(device.y)));
    headless::PumpMessages();
  }

  // The component drawn at one pixel a pixel over a ground colour.
  static RBitmapImage DrawOver(RComponentDocument& component, const RSolidColor& ground) {
    const RBitmapImage* shown = ComponentBitmap(&component);
    RBitmapImage canvas;
    canvas.Initialize(shown->GetWidthInPixels(), shown->GetHeightInPixels(), 24);
    ROffscreenDrawingSurface surface;
    surface.SetImage(&canvas);
    surface.SetFillColor(RColor(ground));
    const RIntRect all(0, 0, canvas.GetWidthInPixels(), canvas.GetHeightInPixels());
    surface.FillRectangle(all);
    ActiveComponentView(&component)->Render(surface, RRealRect(all), RRealSize(1, 1));
    surface.ReleaseImage();
    return canvas;
  }

  // Over black and over white: outside the outline (past a pixel) the ground shows,
  // inside the source's own pixels; nothing inside was cut off.
  void ExpectKeptExactly(RComponentDocument& made, const Outline& outline, const std::string& name) {
    const RBitmapImage black = DrawOver(made, RSolidColor(0, 0, 0));
    const RBitmapImage white = DrawOver(made, RSolidColor(255, 255, 255));
    KeepPictureOf(white, name);
    const RImageEditRecord record = *EditImageInterfaceOf(&made)->GetEditRecord();
    const int32_t x0 = std::clamp(int32_t(std::lround(record.cropLeft * kWidth)), 0, kWidth - 1);
    const int32_t y0 = std::clamp(int32_t(std::lround(record.cropTop * kHeight)), 0, kHeight - 1);
    int wrong = 0, inside = 0;
    for (int32_t y = 0; y < kHeight; ++y) {
      for (int32_t x = 0; x < kWidth; ++x) {
        const RRealPoint centre(x + 0.5f, y + 0.5f);
        if (outline.Distance(centre) <= 1.0f) continue;
        const bool in = outline.Inside(centre);
        const int32_t cx = x - x0, cy = y - y0;
        const bool drawn = cx >= 0 && cy >= 0 && cx < black.GetWidthInPixels() && cy < black.GetHeightInPixels();
        inside += in;
        bool right;
        if (in) {
          right = drawn && black.GetPixelColor(cx, cy) == m_Source.GetPixelColor(x, y) &&
                  white.GetPixelColor(cx, cy) == m_Source.GetPixelColor(x, y);
        } else {
          right = !drawn || (black.GetPixelColor(cx, cy) == RSolidColor(0, 0, 0) &&
                             white.GetPixelColor(cx, cy) == RSolidColor(255, 255, 255));
        }
        if (!right && wrong++ == 0) ADD_FAILURE() << name << ": pixel " << x << ", " << y << (in ? " inside" : " outside");
      }
    }
    EXPECT_EQ(wrong, 0) << name;
    EXPECT_GT(inside, 400) << name << ": the outline keeps a real part";
  }

  static void KeepPictureOf(const RBitmapImage& image, const std::string& name) {
    if (const char* keep = std::getenv("EDIT_TEST_PNG_DIR"))
      RImageLibrary::ExportImage(image, (std::string(keep) + "/" + name + ".png").c_str(), kImageFormatPNG);
  }

  RBitmapImage m_Source;
  std::unique_ptr<RComponentDocument> m_pCaller;
  // Answers a dialog the editor opens (the save dialog).
  std::function<INT_PTR(HWND)> m_OtherDialog;
};

// Catches a kept area that is not the outline the user sees: a shape turned upside
// down, a move, size or turn of the shape left out, the zoom taken into the crop, or
// the picture's units per pixel mistaken.
TEST_F(ImageEditorTest, CropKeepsExactlyTheOutlineShown) {
  struct Case {
    const char* name;
    UINT shape;  // 0: a clicked quadrilateral
    std::function<void(RComponentView&)> change;
  };
  const std::vector<Case> cases = {
      {"circle-moved", RTabbedEditCrop::kFirstShape,
       [](RComponentView& v) { v.Offset(RRealSize(700, 300), false); }},
      {"triangle-resized", 14123,
       [](RComponentView& v) {
         const RRealSize size = v.GetBoundingRect().GetUntransformedSize();
         v.Resize(RRealSize(size.width * 1.6f, size.height * 0.7f));
         v.Offset(RRealSize(400, 900), false);
       }},
      {"heart-rotated", 14117,
       [](RComponentView& v) {
         v.Offset(RRealSize(1200, 600), false);
         v.Rotate(0.6f);
       }},
      {"quadrilateral", 0, nullptr},
  };
  for (const float zoom : {1.0f, 1.5f}) {
    for (const Case& c : cases) {
      const std::string name = std::string(c.name) + (zoom > 1.0f ? "-zoomed" : "");
      Outline shown;
      auto made = RunEditor([&](RTabbedEditImage& editor, HWND window) {
        RTabbedEditCrop& page = editor.GetCropPage();
        REditCropView& view = *page.GetCropView();
        view.SetZoom(zoom, true);
        if (c.shape != 0) {
          Command(PageWindow(editor), c.shape);
          ASSERT_NE(page.GetShape(), nullptr) << name;
          c.change(*ActiveComponentView(page.GetShape()));
        } else {
          Command(PageWindow(editor), RTabbedEditCrop::kFreeHand);
          // Inside the picture and inside what the view shows of it.
          RRealRect picture = ActiveComponentView(page.GetPictureComponent())->GetBoundingRect().GetBoundingRect();
          picture.IntersectRect(picture, view.GetViewableArea());
          const RRealPoint centre = picture.GetCenterPoint();
          const float w = picture.Width() / 2, h = picture.Height() / 2;
          for (const RRealPoint& p : {RRealPoint(centre.x - 0.7f * w, centre.y - 0.5f * h),
                                      RRealPoint(centre.x + 0.6f * w, centre.y - 0.8f * h),
                                      RRealPoint(centre.x + 0.4f * w, centre.y + 0.7f * h),
                                      RRealPoint(centre.x - 0.5f * w, centre.y + 0.3f * h),
                                      RRealPoint(centre.x - 0.7f * w, centre.y - 0.5f * h)})
            ClickView(view, p);
          ASSERT_EQ(view.GetMode(), REditCropView::kClosedMode) << name;
        }
        shown = ShownOutline(page);
        Command(PageWindow(editor), RTabbedEditCrop::kCropIt);
        EXPECT_EQ(page.GetShape(), nullptr) << name << ": the shape became the crop";
        Command(window, IDOK);
      });
      ASSERT_NE(made, nullptr) << name;
      ExpectKeptExactly(*made, shown, name);
    }
  }
}

// Catches a shape shown upside down: the heart's point is at its bottom, as in its menu
// picture, and its two lobes at the top.
TEST_F(ImageEditorTest, ShapesStandAsTheirMenuPictures) {
  RunEditor([&](RTabbedEditImage& editor, HWND window) {
    RTabbedEditCrop& page = editor.GetCropPage();
    ASSERT_TRUE(page.LoadCropShape(14117));
    headless::PumpMessages();
    headless::SavePng(window, (std::string(EDIT_TEST_OUTPUT) + "/image-editor.png").c_str(), true);
    const Outline heart = ShownOutline(page);
    auto lowest = std::max_element(heart.points.begin(), heart.points.end(),
                                   [](const RRealPoint& a, const RRealPoint& b) { return a.y < b.y; });
    float left = 1e9f, right = -1e9f;
    for (const RRealPoint& p : heart.points) left = std::min(left, p.x), right = std::max(right, p.x);
    EXPECT_NEAR(lowest->x, (left + right) / 2, (right - left) * 0.05f);
    // Inside the picture, a unit in from its corner.
    const RRealRect picture = ActiveComponentView(page.GetPictureComponent())->GetBoundingRect().GetBoundingRect();
    const RRealRect shape = ActiveComponentView(page.GetShape())->GetBoundingRect().GetBoundingRect();
    EXPECT_NEAR(shape.left, picture.left + 1, 0.01f);
    EXPECT_NEAR(shape.top, picture.top + 1, 0.01f);
    // A second shape is one undoable step that brings the first back.
    const int32_t steps = page.GetCropDocument()->GetUndoManager().CountUndoableActions();
    ASSERT_TRUE(page.LoadCropShape(14115));
    EXPECT_EQ(page.GetCropDocument()->GetUndoManager().CountUndoableActions(), steps + 1);
    page.GetCropDocument()->UndoLast();
    EXPECT_EQ(ShownOutline(page).points, heart.points);
    EXPECT_FALSE(page.LoadCropShape(14124)) << "no such shape";

    // "Forme" shows the shapes menu; the star chosen from it replaces the circle.
    headless::QueueModalAnswer([](const ModalRequest&) -> INT_PTR { return 14122; });
    Command(PageWindow(editor), RTabbedEditCrop::kShapes);
    ASSERT_NE(page.GetShape(), nullptr);
    const RRealSize star = page.GetShape()->GetPath().GetPathSize();
    EXPECT_NEAR(star.height / star.width, 0.94f, 0.001f);
  });
}

// Catches a line cutting the whole picture away, or OK taken while the outline has no
// room inside.
TEST_F(ImageEditorTest, AnOutlineWithoutAreaIsRefused) {
  static std::vector<std::string> alerts;
  alerts.clear();
  RAlert::SetPresenter([](const char* text, const char*, UINT) {
    alerts.emplace_back(text);
    return IDOK;
  });
  auto made = RunEditor([&](RTabbedEditImage& editor, HWND window) {
    REditCropView& view = *editor.GetCropPage().GetCropView();
    Command(PageWindow(editor), RTabbedEditCrop::kFreeHand);
    for (const RRealPoint& p : {RRealPoint(-1500, -600), RRealPoint(1200, 700), RRealPoint(-1500, -600)})
      ClickView(view, p);
    ASSERT_EQ(view.GetMode(), REditCropView::kClosedMode);
    Command(window, IDOK);
    EXPECT_TRUE(::IsWindowVisible(window)) << "OK refused";
    EXPECT_EQ(view.GetPointCount(), 0) << "the outline was cleared";
  });
  EXPECT_EQ(made, nullptr);
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0], RResourceManager::GetResourceManager().GetResourceString(13023).GetStdString());
}

RBitmapImage PixmanTurn(const RBitmapImage& source) {
  const int w = source.GetWidthInPixels(), h = source.GetHeightInPixels();
  std::vector<uint32_t> in(size_t(w) * h), out(size_t(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const RSolidColor c = source.GetPixelColor(x, y);
      in[size_t(y) * w + x] = 0xFF000000u | uint32_t(c.GetRed()) << 16 | uint32_t(c.GetGreen()) << 8 | c.GetBlue();
    }
  pixman_image_t* from = pixman_image_create_bits(PIXMAN_x8r8g8b8, w, h, in.data(), w * 4);
  pixman_image_t* to = pixman_image_create_bits(PIXMAN_x8r8g8b8, h, w, out.data(), h * 4);
  // Destination to source: a quarter turn clockwise on screen, top-left going top-right.
  pixman_transform_t turn;
  pixman_transform_init_identity(&turn);
  turn.matrix[0][0] = 0;
  turn.matrix[0][1] = pixman_int_to_fixed(1);
  turn.matrix[1][0] = pixman_int_to_fixed(-1);
  turn.matrix[1][1] = 0;
  turn.matrix[1][2] = pixman_int_to_fixed(h);
  pixman_image_set_transform(from, &turn);
  pixman_image_set_filter(from, PIXMAN_FILTER_NEAREST, nullptr, 0);
  pixman_image_composite32(PIXMAN_OP_SRC, from, nullptr, to, 0, 0, 0, 0, 0, 0, h, w);
  pixman_image_unref(from);
  pixman_image_unref(to);
  RBitmapImage turned;
  turned.Initialize(h, w, 24);
  for (int y = 0; y < w; ++y)
    for (int x = 0; x < h; ++x) {
      const uint32_t p = out[size_t(y) * h + x];
      turned.SetPixelColor(x, y, RSolidColor(uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p)));
    }
  return turned;
}

bool SamePixels(const RBitmapImage& a, const RBitmapImage& b) {
  if (a.GetWidthInPixels() != b.GetWidthInPixels() || a.GetHeightInPixels() != b.GetHeightInPixels()) return false;
  for (int32_t y = 0; y < a.GetHeightInPixels(); ++y)
    for (int32_t x = 0; x < a.GetWidthInPixels(); ++x)
      if (a.GetPixelColor(x, y) != b.GetPixelColor(x, y)) return false;
  return true;
}

// Catches a turn the other way, a picture resampled instead of moved, a clipping path
// left behind or a pixel off, four turns that do not come back, or undo that leaves
// the size or the bounds changed.
TEST_F(ImageEditorTest, RotateTurnsPixelsAndCropTogetherAndUndoes) {
  RunEditor([&](RTabbedEditImage& editor, HWND) {
    RTabbedEditCrop& page = editor.GetCropPage();
    HWND pageWindow = PageWindow(editor);
    RComponentView* picture = ActiveComponentView(editor.GetNewComponent());
    const RRealVectorRect firstBounds = picture->GetBoundingRect();
    Command(pageWindow, RTabbedEditCrop::kRotate);
    EXPECT_TRUE(SamePixels(*editor.GetWorkingImage(), PixmanTurn(m_Source)));
    Command(pageWindow, RTabbedEditCrop::kRotate);
    Command(pageWindow, RTabbedEditCrop::kRotate);
    Command(pageWindow, RTabbedEditCrop::kRotate);
    EXPECT_TRUE(SamePixels(*editor.GetWorkingImage(), m_Source)) << "four turns";
    for (int i = 0; i < 2; ++i) page.GetCropDocument()->UndoLast();
    Command(pageWindow, RTabbedEditCrop::kRotate);
    Command(pageWindow, RTabbedEditCrop::kRotate);
    page.GetCropDocument()->UndoLast();
    page.GetCropDocument()->UndoLast();
    EXPECT_EQ(editor.GetWorkingImage()->GetWidthInPixels(), kWidth);
    EXPECT_EQ(editor.GetWorkingImage()->GetHeightInPixels(), kHeight);
    const RRealRect now = ActiveComponentView(editor.GetNewComponent())->GetBoundingRect().GetBoundingRect();
    EXPECT_EQ(now, firstBounds.GetBoundingRect());

    // A cropped picture: what it keeps turns with it.
    ASSERT_TRUE(page.LoadCropShape(14117));
    ActiveComponentView(page.GetShape())->Offset(RRealSize(900, 300), false);
    ASSERT_TRUE(page.OnCropIt());
    RPath before;
    ASSERT_TRUE(EditImageInterfaceOf(editor.GetNewComponent())->GetClippingPath(before));
    Command(pageWindow, RTabbedEditCrop::kRotate);
    RPath after;
    ASSERT_TRUE(EditImageInterfaceOf(editor.GetNewComponent())->GetClippingPath(after));
    // Pixels (x, y) from the top go to (h - 1 - y, x): path points (x, y upwards) to
    // (y, w - x).
    ASSERT_EQ(after.GetPoints().size(), before.GetPoints().size());
    EXPECT_EQ(after.GetOperators(), before.GetOperators());
    for (size_t i = 0; i < before.GetPoints().size(); ++i) {
      const RRealPoint& p = before.GetPoints()[i];
      EXPECT_NEAR(after.GetPoints()[i].x, p.y, 0.01f) << i;
      EXPECT_NEAR(after.GetPoints()[i].y, kWidth - p.x, 0.01f) << i;
    }
  });
}

// Catches an undo that leaves the crop, the bounds or the removed path changed.
TEST_F(ImageEditorTest, CropActionsUndo) {
  RunEditor([&](RTabbedEditImage& editor, HWND window) {
    RTabbedEditCrop& page = editor.GetCropPage();
    REditCropDocument& document = *page.GetCropDocument();
    RComponentDocument* picture = editor.GetNewComponent();
    RComponentView* view = ActiveComponentView(picture);
    const RRealVectorRect first = view->GetBoundingRect();
    auto clip = [&] {
      RPath path;
      EditImageInterfaceOf(picture)->GetClippingPath(path);
      return path;
    };
    // Apply, then undo: no crop, the first bounds.
    ASSERT_TRUE(page.LoadCropShape(14116));
    ASSERT_TRUE(page.OnCropIt());
    const RPath square = clip();
    ASSERT_TRUE(square.IsDefined());
    EXPECT_NE(view->GetBoundingRect().GetBoundingRect(), first.GetBoundingRect());
    EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(window, IDOK)));
    document.UndoLast();
    EXPECT_FALSE(clip().IsDefined());
    EXPECT_NE(page.GetShape(), nullptr) << "the shape is back";
    EXPECT_EQ(view->GetBoundingRect().GetBoundingRect(), first.GetBoundingRect());
    ASSERT_TRUE(page.OnCropIt());
    const RRealRect cropped = view->GetBoundingRect().GetBoundingRect();
    // Remove, then undo: the removed path is back.
    Command(PageWindow(editor), RTabbedEditCrop::kDeleteCrop);
    EXPECT_FALSE(clip().IsDefined());
    document.UndoLast();
    EXPECT_EQ(clip(), square);
    EXPECT_EQ(view->GetBoundingRect().GetBoundingRect(), cropped);
    // "Mano libera" with a crop and no shape removes the crop; with a shape, the shape.
    Command(PageWindow(editor), RTabbedEditCrop::kFreeHand);
    EXPECT_FALSE(clip().IsDefined());
    document.UndoLast();
    EXPECT_EQ(clip(), square);
    ASSERT_TRUE(page.LoadCropShape(14115));
    EXPECT_FALSE(clip().IsDefined()) << "a new shape starts on the whole picture";
    Command(PageWindow(editor), RTabbedEditCrop::kFreeHand);
    EXPECT_EQ(page.GetShape(), nullptr);
    document.UndoLast();
    EXPECT_NE(page.GetShape(), nullptr);
  });
}

// The bytes of a "CROPPATH" resource: a JPEG whose saved path is the shape.
std::string CropPathPicture(UINT id) {
  HMODULE module = AfxGetResourceHandle();
  HRSRC found = ::FindResourceA(module, MAKEINTRESOURCEA(id), "CROPPATH");
  if (found == nullptr) return {};
  const auto* bytes = static_cast<const char*>(::LockResource(::LoadResource(module, found)));
  return std::string(bytes, ::SizeofResource(module, found));
}

// The picture with its saved path given a second time, as the frame of a photo.
std::string WithFramePath(std::string jpeg) {
  const size_t segment = jpeg.find("\xFF\xED");
  const size_t block = jpeg.find("8BIM", segment);
  if (segment == std::string::npos || block == std::string::npos) return {};
  const size_t length = (uint8_t(jpeg[segment + 2]) << 8) | uint8_t(jpeg[segment + 3]);
  std::string copy = jpeg.substr(block, segment + 2 + length - block);
  copy[5] = char(0xD1);  // resource 2001
  jpeg.insert(segment + 2 + length, copy);
  const size_t grown = length + copy.size();
  jpeg[segment + 2] = char(grown >> 8);
  jpeg[segment + 3] = char(grown & 0xFF);
  return jpeg;
}

// Catches a removal the picture refuses (its outline came with its file) taken for
// done, or a photo with a frame that the editor lets turn.
TEST_F(ImageEditorTest, OutlinesThatCameWithTheFileStay) {
  auto load = [&](const std::string& bytes) {
    const std::string file = m_Folder.Path() + "/outlined.jpg";
    {
      std::ofstream out(file, std::ios::binary);
      out.write(bytes.data(), std::streamsize(bytes.size()));
    }
    std::unique_ptr<RComponentDocument> photo = MakePicture(m_Source);
    uint32_t code = 0;
    EXPECT_TRUE(ImageInterfaceOf(photo.get())->LoadImageFile(file.c_str(), code));
    return photo;
  };
  std::unique_ptr<RComponentDocument> photo = load(CropPathPicture(14116));
  ASSERT_TRUE(ComponentBitmap(photo.get())->PathFromImport());
  RApplyClipPathAction removal(photo.get(), nullptr);
  EXPECT_FALSE(removal.Do());
  EXPECT_TRUE(ComponentBitmap(photo.get())->PathFromImport());

  m_pCaller = load(WithFramePath(CropPathPicture(14115)));
  ASSERT_NE(ComponentBitmap(m_pCaller.get())->GetFramePath(), nullptr);
  bool checked = false;
  RunEditor([&](RTabbedEditImage& editor, HWND) {
    checked = true;
    EXPECT_TRUE(editor.HasFramePath());
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(PageWindow(editor), RTabbedEditCrop::kRotate)));
  });
  EXPECT_TRUE(checked);
}

// Catches an editor that changes the caller's picture (also a vector picture converted
// for editing), or one that hands out a component after Cancel.
TEST_F(ImageEditorTest, CancelLeavesTheCallersChunksAsTheyWere) {
  auto stored = [](RComponentDocument& component) {
    RChunkStorage storage;
    storage.AddChunk(MakeChunkTag("CMPN"));
    component.Write(storage, kWriteDocument);
    storage.SelectRootChunk();
    const RBuffer bytes = storage.GetCurrentChunkBuffer();
    return std::vector<uint8_t>(bytes.GetBuffer(), bytes.GetBuffer() + bytes.GetBufferSize());
  };
  RVectorImage drawing(RRealSize(1440, 960));
  RPath oval;
  oval.Define(RRealRect(100, 100, 1300, 800));
  drawing.AddShape(oval, kFilled, RColor(RSolidColor(200, 30, 30)), RColor(RSolidColor(0, 0, 0)));
  for (const bool vector : {false, true}) {
    m_pCaller = vector ? MakePicture(drawing) : MakePicture(m_Source);
    const std::vector<uint8_t> before = stored(*m_pCaller);
    static int questions = 0;
    questions = 0;
    RAlert::SetPresenter([](const char*, const char*, UINT) {
      ++questions;
      return IDYES;
    });
    auto made = RunEditor([&](RTabbedEditImage& editor, HWND window) {
      EXPECT_EQ(editor.GetWorkingImage()->GetBitDepth(), 24);
      ASSERT_TRUE(editor.GetCropPage().LoadCropShape(14115));
      ASSERT_TRUE(editor.GetCropPage().OnCropIt());
      Command(PageWindow(editor), RTabbedEditCrop::kRotate);
      Command(window, IDCANCEL);
    });
    EXPECT_EQ(made, nullptr);
    EXPECT_EQ(questions, vector ? 1 : 0);
    EXPECT_EQ(stored(*m_pCaller), before) << (vector ? "vector" : "bitmap");
    EXPECT_EQ(ImageInterfaceOf(m_pCaller.get())->IsBitmapImage(), !vector);
  }
  // A page the editor does not have shows its one page.
  m_pCaller = MakePicture(m_Source);
  bool onFirstPage = false;
  RunEditor(
      [&](RTabbedEditImage& editor, HWND) {
        onFirstPage = editor.GetCurrentPageNumber() == 0 && editor.GetCurrentPage() == &editor.GetCropPage() &&
                      ::IsWindowVisible(PageWindow(editor));
      },
      3);
  EXPECT_TRUE(onFirstPage);
  // A component without a picture interface ends the editor at once.
  {
    RPathDocument path(nullptr, MakeDefaultComponentAttributes("Path"), "Path", 0);
    path.AddRView(path.CreateView(RRealVectorRect(RRealSize(100, 100)), nullptr));
    RTabbedEditImage editor(&path, 0, nullptr);
    EXPECT_EQ(editor.DoModal(), IDCANCEL);
    EXPECT_EQ(editor.DetachNewImage(), nullptr);
  }
  // A vector picture whose conversion is refused ends the editor at once.
  RAlert::SetPresenter([](const char*, const char*, UINT) { return IDNO; });
  m_pCaller = MakePicture(drawing);
  bool shown = false;
  EXPECT_EQ(RunEditor([&](RTabbedEditImage&, HWND) { shown = true; }), nullptr);
  EXPECT_FALSE(shown);
}

// Catches "Salva con nome..." writing the uncropped picture, or nothing.
TEST_F(ImageEditorTest, SaveAsWritesTheCroppedPicture) {
  const std::string path = m_Folder.Path() + "/ritaglio.bmp";
  m_OtherDialog = [&](HWND dialog) -> INT_PTR {
    const LRESULT types = SendDlgItemMessageA(dialog, cmb1, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < types; ++i) {
      char row[256] = {};
      SendDlgItemMessageA(dialog, cmb1, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(row));
      if (std::string(row).rfind("Bitmap", 0) != 0) continue;
      SendDlgItemMessageA(dialog, cmb1, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
      SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(cmb1, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(GetDlgItem(dialog, cmb1)));
    }
    SetDlgItemTextA(dialog, edt1, path.c_str());
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    return 0;
  };
  RIntRect kept;
  RunEditor([&](RTabbedEditImage& editor, HWND window) {
    RTabbedEditCrop& page = editor.GetCropPage();
    ASSERT_TRUE(page.LoadCropShape(14115));
    ASSERT_TRUE(page.OnCropIt());
    kept = editor.GetCropPixelRect();
    Command(window, RTabbedEditImage::kSaveAs);
  });
  const std::unique_ptr<RBitmapImage> written = RImageLibrary::ImportImage(path.c_str(), 0);
  ASSERT_NE(written, nullptr);
  ASSERT_EQ(written->GetWidthInPixels(), kept.Width());
  ASSERT_EQ(written->GetHeightInPixels(), kept.Height());
  EXPECT_EQ(written->GetPixelColor(0, 0), RSolidColor(255, 255, 255));
  const int32_t cx = kept.Width() / 2, cy = kept.Height() / 2;
  EXPECT_EQ(written->GetPixelColor(cx, cy), m_Source.GetPixelColor(kept.left + cx, kept.top + cy));
}

// Catches an export of the cropped picture with the cut-away part in the source's
// colours, or an uncropped export that is not the working picture.
TEST_F(ImageEditorTest, ExportWhitensWhatTheCropCutAway) {
  RunEditor([&](RTabbedEditImage& editor, HWND) {
    std::unique_ptr<RBitmapImage> whole = editor.MakeExportImage();
    EXPECT_TRUE(SamePixels(*whole, m_Source));
    RTabbedEditCrop& page = editor.GetCropPage();
    ASSERT_TRUE(page.LoadCropShape(14115));
    ActiveComponentView(page.GetShape())->Offset(RRealSize(600, 400), false);
    ASSERT_TRUE(page.OnCropIt());
    const std::unique_ptr<RBitmapImage> exported = editor.MakeExportImage();
    const RIntRect kept = editor.GetCropPixelRect();
    ASSERT_EQ(exported->GetWidthInPixels(), kept.Width());
    ASSERT_EQ(exported->GetHeightInPixels(), kept.Height());
    KeepPictureOf(*exported, "export");
    const RSolidColor white(255, 255, 255);
    // The circle touches the middle of each side: the corners are cut away, the centre kept.
    for (const RIntPoint corner : {RIntPoint(0, 0), RIntPoint(kept.Width() - 1, kept.Height() - 1)})
      EXPECT_EQ(exported->GetPixelColor(corner.x, corner.y), white);
    const int32_t cx = kept.Width() / 2, cy = kept.Height() / 2;
    EXPECT_EQ(exported->GetPixelColor(cx, cy), m_Source.GetPixelColor(kept.left + cx, kept.top + cy));

    // A stored crop outside the picture is kept inside it; one that is no number is all.
    RImageEditRecord* record = EditImageInterfaceOf(editor.GetNewComponent())->GetEditRecord();
    const RImageEditRecord saved = *record;
    record->cropLeft = -0.5f;
    record->cropWidth = 3.0f;
    record->cropTop = 0.9f;
    record->cropHeight = 0.5f;
    EXPECT_EQ(editor.GetCropPixelRect(), RIntRect(0, 183, kWidth, kHeight));
    record->cropTop = std::nanf("");
    EXPECT_EQ(editor.GetCropPixelRect(), RIntRect(0, 0, kWidth, kHeight));
    *record = saved;
  });
}

// Catches OK or "Torna a precedente" shown before a change, a revert that keeps the
// crop or the history, zoom buttons left enabled at the limit, or a palette picture
// edited in its own depth.
TEST_F(ImageEditorTest, RevertZoomAndTheButtonsThatFollow) {
  RBitmapImage palette = m_Source;
  ASSERT_TRUE(RImageLibrary::ChangeBitDepth(palette, 8));
  m_pCaller = MakePicture(palette);
  RunEditor([&](RTabbedEditImage& editor, HWND window) {
    HWND page = PageWindow(editor);
    RTabbedEditCrop& crop = editor.GetCropPage();
    EXPECT_EQ(editor.GetWorkingImage()->GetBitDepth(), 24);
    auto shown = [&](UINT id) { return ::IsWindowVisible(::GetDlgItem(window, int(id))) != FALSE; };
    auto enabled = [&](UINT id) { return ::IsWindowEnabled(::GetDlgItem(page, int(id))) != FALSE; };
    EXPECT_FALSE(shown(IDOK));
    EXPECT_FALSE(shown(RTabbedEditImage::kRevert));
    EXPECT_FALSE(enabled(RTabbedEditCrop::kUndo));
    EXPECT_FALSE(enabled(RTabbedEditCrop::kCropIt));
    ASSERT_TRUE(crop.LoadCropShape(14121));
    EXPECT_TRUE(enabled(RTabbedEditCrop::kCropIt));
    EXPECT_TRUE(enabled(RTabbedEditCrop::kUndo));
    ASSERT_TRUE(crop.OnCropIt());
    EXPECT_TRUE(shown(IDOK));
    EXPECT_TRUE(shown(RTabbedEditImage::kRevert));
    EXPECT_TRUE(enabled(RTabbedEditCrop::kDeleteCrop));
    EXPECT_FALSE(enabled(RTabbedEditCrop::kCropIt));

    Command(window, RTabbedEditImage::kRevert);
    RPath path;
    EXPECT_FALSE(EditImageInterfaceOf(editor.GetNewComponent())->GetClippingPath(path));
    EXPECT_EQ(crop.GetPictureComponent(), editor.GetNewComponent());
    EXPECT_EQ(crop.GetCropDocument()->GetUndoManager().CountUndoableActions(), 0);
    EXPECT_FALSE(shown(IDOK));
    EXPECT_FALSE(enabled(RTabbedEditCrop::kUndo));

    // Zoomed in to the last level: the zoom-in button gives way to zoom-out.
    ::SetFocus(::GetDlgItem(page, RTabbedEditCrop::kZoomIn));
    for (int i = 0; i < 40 && enabled(RTabbedEditCrop::kZoomIn); ++i) Command(page, RTabbedEditCrop::kZoomIn);
    EXPECT_TRUE(crop.GetCropView()->IsAtMaximumZoom());
    EXPECT_FALSE(enabled(RTabbedEditCrop::kZoomIn));
    EXPECT_EQ(::GetFocus(), ::GetDlgItem(page, RTabbedEditCrop::kZoomOut));
    Command(page, RTabbedEditCrop::kZoomOut);
    EXPECT_TRUE(enabled(RTabbedEditCrop::kZoomIn));
  });
}

}  // namespace
}  // namespace edit_test
