/*
 * Keeps the free-hand polygon, draws it, and places the picture and its faded background. Corners
 * and handle squares stand in two arrays matched by index: SetPoints rebuilds both, MovePoint
 * changes one pair. Undoable changes leave through Send as actions, whose Do and Undo come back
 * through SetDrawMode, SetPoints and MovePoint. FitImage sets the scale from which
 * GetContentBounds works out the picture's extent, and that extent bounds the trackers and the
 * faded copy. SetImage must have supplied a component and a picture before FitImage can place
 * anything.
 */
#include "REditCropView.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "EPathOperator.h"
#include "InterfaceIds.h"
#include "REditCropActions.h"
#include "REditImageInterface.h"
#include "RComponentView.h"
#include "RDocument.h"
#include "RDrawingSurface.h"
#include "RGroupDialogTrackers.h"
#include "RImageInterface.h"
#include "RImageLibrary.h"
#include "RPath.h"
#include "RSolidColor.h"
#include "SurfaceState.h"
#include "win/gdi.h"

namespace {

constexpr float kUnitsPerInch = 1440.0f;
// How strongly the whole picture behind a crop of the user's is shown.
constexpr int32_t kFadeTint = 30;
// Handle squares in screen pixels: the first corner's, every other's.
constexpr float kFirstHandlePixels = 8.0f;
constexpr float kHandlePixels = 6.0f;

// Whole local units: a value that is not negative to trunc(value + 0.5001), a
// negative one to trunc(value - 0.4999).
float RoundToWhole(float value) {
  // Halves go upwards on both sides of zero: 2.5 gives trunc(3.0001) = 3, and -2.5 gives
  // trunc(-2.9999) = -2.
  return value >= 0.0f ? std::trunc(value + 0.5001f) : std::trunc(value - 0.4999f);
}

}  // namespace

RRealRect REditCropView::SquareAround(const RRealPoint& centre, const RRealSize& size) {
  return RRealRect(centre.x - size.width * 0.5f, centre.y - size.height * 0.5f, centre.x + size.width * 0.5f,
                   centre.y + size.height * 0.5f);
}

RRealRect REditCropView::HandleAround(const RRealPoint& corner, int32_t index, float dpiX, float dpiY) {
  const float pixels = index == 0 ? kFirstHandlePixels : kHandlePixels;
  // Turns pixels into local units: at 96 pixels per inch the first handle is 8 * 1440 / 96 = 120
  // units wide and the others 90. The lower limit of 1 keeps a resolution of zero from dividing by
  // zero.
  return SquareAround(corner, RRealSize(pixels * kUnitsPerInch / std::max(1.0f, dpiX),
                                        pixels * kUnitsPerInch / std::max(1.0f, dpiY)));
}

REditCropView::REditCropView(CWnd* dialog, UINT controlId, RControlDocument* document)
    : RScrollControlView(dialog, controlId, document) {}

REditCropView::~REditCropView() = default;

void REditCropView::SetImage(RComponentView* component, RBitmapImage* picture) {
  m_pEditedComponent = component;
  m_pDisplayPicture = picture;
  // The flag and the copy are reset together, otherwise RenderBackground would go on drawing the
  // previous picture's faded copy.
  m_fChanged = false;
  m_FadedPicture.Uninitialize();
}

void REditCropView::SetPoints(const RArray<RRealPoint>& corners) {
  m_Handles.Empty();
  // A caller may pass the view's own array, as GetCorners returns a reference to it; the copy is
  // then skipped and just the handles are rebuilt.
  if (&corners != &m_Corners) m_Corners = corners;
  if (m_Corners.Count() > 0) {
    // A memory device context compatible with the screen is enough to read the resolution, so this
    // needs no window.
    HDC screen = ::CreateCompatibleDC(nullptr);
    const float dpiX = static_cast<float>(::GetDeviceCaps(screen, LOGPIXELSX));
    const float dpiY = static_cast<float>(::GetDeviceCaps(screen, LOGPIXELSY));
    ::DeleteDC(screen);
    for (int32_t i = 0; i < m_Corners.Count(); ++i)
      m_Handles.InsertAtEnd(HandleAround(m_Corners[i], i, dpiX, dpiY));
  }
  Invalidate(true);
}

void REditCropView::MovePoint(int32_t index, const RRealPoint& point) {
  // Both counts are checked because the arrays can differ in length for a while: PlaceCorner
  // empties the corners before the handles are rebuilt.
  if (index < 0 || index >= m_Corners.Count() || index >= m_Handles.Count()) return;
  m_Corners[index] = point;
  // Taking over the old size keeps the first handle larger than the rest and needs no resolution.
  m_Handles[index] = SquareAround(point, m_Handles[index].GetSize());
}

int32_t REditCropView::HitTestHandle(const RRealPoint& point) const {
  for (int32_t i = 0; i < m_Handles.Count(); ++i) {
    if (m_Handles[i].PointInRect(point)) return i;
  }
  return -1;
}

void REditCropView::EndPointEditing() {
  if (m_Corners.Count() == 0) return;
  // The action copies the present corners and mode while it is being built, before Do replaces
  // them, so an undo can bring the polygon back.
  Send(new REditModeAction(this, RArray<RRealPoint>(64), kNormalMode));
  Invalidate(true);
}

bool REditCropView::GetFreeHandPath(RPath& path, bool consume) {
  if (m_Mode != kClosedMode) return false;
  std::vector<RRealPoint> points;
  points.reserve(static_cast<size_t>(m_Corners.Count()));
  for (const RRealPoint& corner : m_Corners) {
    const RRealPoint flipped = corner * R2dTransform::Scaling(1.0f, -1.0f);
    points.emplace_back(RoundToWhole(flipped.x), RoundToWhole(flipped.y));
  }
  // The entry after kLine is the number of line points, not an operator. A triangle gives kMoveTo,
  // kLine, 2, kClose, kEnd: the first corner is the start and the other two are line ends.
  const std::vector<EPathOperator> operators = {kMoveTo, kLine, static_cast<EPathOperator>(m_Corners.Count() - 1),
                                                kClose, kEnd};
  path.Undefine();
  path.MergePoints(operators, points);
  // The polygon is dropped directly and not by an action, so this adds no undo step; nothing is
  // repainted here either.
  if (consume) {
    m_Handles.Empty();
    m_Corners.Empty();
    m_Mode = kNormalMode;
  }
  return path.IsDefined();
}

void REditCropView::FitImage(bool fit) {
  if (m_pDisplayPicture == nullptr || m_pEditedComponent == nullptr) return;
  const RRealSize picture = m_pDisplayPicture->GetSizeInLogicalUnits();
  // Written as negated comparisons so that a size that is not a number is turned away too.
  if (!(picture.width > 0.0f) || !(picture.height > 0.0f)) return;
  // The smaller ratio wins: a 2000 by 1000 picture in a 3000 by 3000 area gets min(3, 1.5) = 1.5.
  // With an empty area the former scale stays.
  if (fit) {
    const RRealRect area = GetViewableArea();
    if (area.Width() > 0.0f && area.Height() > 0.0f)
      m_ImageScale = std::min(area.Height() / picture.height, area.Width() / picture.width);
  }
  const float width = picture.width * m_ImageScale;
  const float height = picture.height * m_ImageScale;
  // The default record stands when the component offers no edit interface or has no edit record.
  // It is copied out because the interface is freed at the end of the block below.
  RImageEditRecord record;
  if (std::unique_ptr<RInterface> found{m_pEditedComponent->GetInterface(kEditImageInterfaceId)}) {
    if (auto* edit = dynamic_cast<REditImageInterface*>(found.get()); edit != nullptr && edit->GetEditRecord())
      record = *edit->GetEditRecord();
  }
  const RRealSize kept(width * record.cropWidth, height * record.cropHeight);
  // The crop values are fractions of the scaled picture, whose centre is the origin. At a width of
  // 3000 with cropLeft 0.25 and cropWidth 0.5, the component is 1500 wide and starts at 750 - 1500
  // = -750.
  const R2dTransform place = R2dTransform::Translation(std::trunc(width * record.cropLeft - width * 0.5f),
                                                       std::trunc(height * record.cropTop - height * 0.5f));
  m_pEditedComponent->SetBoundingRect(RRealVectorRect(kept, place));
  UpdateScrollBars(1);
  Invalidate(true);
}

bool REditCropView::HasRemovableCrop() const {
  if (m_pEditedComponent == nullptr) return false;
  // The interface is owned here and stays alive until the return, while the image reached through
  // it is examined.
  std::unique_ptr<RInterface> found{m_pEditedComponent->GetInterface(kImageInterfaceId)};
  auto* image = dynamic_cast<RImageInterface*>(found.get());
  auto* bitmap = image != nullptr ? dynamic_cast<RBitmapImage*>(image->GetImage()) : nullptr;
  return bitmap != nullptr && bitmap->GetRPath() != nullptr && !bitmap->PathFromImport();
}

RRealRect REditCropView::GetContentBounds(bool selectedOnly) const {
  // With a picture, selectedOnly has no effect: the extent is the whole scaled picture, whatever
  // is selected.
  if (m_pDisplayPicture == nullptr) return RScrollControlView::GetContentBounds(selectedOnly);
  const RRealSize picture = m_pDisplayPicture->GetSizeInLogicalUnits();
  const float width = picture.width * m_ImageScale;
  const float height = picture.height * m_ImageScale;
  return RRealRect(-width * 0.5f, -height * 0.5f, width * 0.5f, height * 0.5f);
}

void REditCropView::Render(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect) {
  RScrollControlView::Render(surface, transform, rect);
  // While corners are being placed the polygon stays open, as its next side still follows the
  // mouse.
  DrawShape(surface, transform, 0, m_Mode != kPlacingCornersMode);
}

void REditCropView::RenderBackground(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect) {
  RScrollControlView::RenderBackground(surface, transform, rect);
  if (m_pDisplayPicture == nullptr || !m_pDisplayPicture->IsInitialized() || !HasRemovableCrop()) return;
  if (!m_fChanged) {
    // The picture is the editor's working image: only a copy of it is faded.
    m_FadedPicture = *m_pDisplayPicture;
    RImageLibrary::Tint(m_FadedPicture, kFadeTint);
    m_fChanged = true;
  }
  // The faded copy is stretched over the same bounds that the trackers use, so it lines up with
  // the component in front of it.
  const RRealRect device = (RRealVectorRect(GetContentBounds(false)) * transform).GetBoundingRect();
  const RIntRect destination(static_cast<int32_t>(std::lround(device.left)),
                             static_cast<int32_t>(std::lround(device.top)),
                             static_cast<int32_t>(std::lround(device.right)),
                             static_cast<int32_t>(std::lround(device.bottom)));
  if (destination.IsEmpty() || !m_FadedPicture.IsInitialized()) return;
  m_FadedPicture.Render(surface, destination);
}

void REditCropView::DrawShape(RDrawingSurface& surface, const R2dTransform& transform, int32_t first, bool close) {
  if (m_Corners.Count() == 0) return;
  const RSurfaceStateSaver saved(surface);
  const RColor inverse{RSolidColor(kWhite)};
  // Exclusive-or with white inverts what lies below, so the lines show on dark and light parts,
  // and drawing a line again takes it away.
  surface.SetForegroundMode(kXOR);
  surface.SetPenColor(inverse);
  surface.SetFillColor(inverse);
  // PlaceCorner passes the last index to draw just the newest handle; the first LineTo then ends
  // where it began.
  const int32_t start = std::clamp(first, 0, m_Corners.Count() - 1);
  surface.MoveTo(m_Corners[start], transform);
  const RIntSize dpi = surface.GetDPI();
  for (int32_t i = start; i < m_Corners.Count(); ++i) {
    surface.LineTo(m_Corners[i], transform);
    if (i >= m_Handles.Count()) continue;
    const RRealPoint centre = m_Corners[i] * transform;
    // Handle sizes go back to pixels by the surface's resolution and not by the transform, so
    // zooming does not change them: 120 units at 96 per inch are 8 pixels.
    const RRealSize size(m_Handles[i].Width() * static_cast<float>(dpi.width) / kUnitsPerInch,
                         m_Handles[i].Height() * static_cast<float>(dpi.height) / kUnitsPerInch);
    const RRealRect square = SquareAround(centre, size);
    const RIntRect handle(static_cast<int32_t>(std::lround(square.left)), static_cast<int32_t>(std::lround(square.top)),
                          static_cast<int32_t>(std::lround(square.right)),
                          static_cast<int32_t>(std::lround(square.bottom)));
    if (m_Mode == kPlacingCornersMode) {
      surface.FillRectangle(handle);
      continue;
    }
    // Outside the placing mode a handle is a solid white square with a black frame, drawn in the
    // mode the surface had before this method changed it.
    surface.SetForegroundMode(saved.GetSavedMode());
    surface.FillRectangle(handle);
    surface.SetPenColor(RColor(RSolidColor(kBlack)));
    surface.FrameRectangle(handle);
    // The next side needs the exclusive-or mode and the white pen again, and must start at this
    // corner wherever the frame left the drawing position.
    surface.SetForegroundMode(kXOR);
    surface.SetPenColor(inverse);
    surface.MoveTo(m_Corners[i], transform);
  }
  if (close) surface.LineTo(m_Corners[0], transform);
}

RSelectionTracker* REditCropView::GetDragTracker() {
  return new RGroupDialogDragSelectionTracker(&GetSelection(), GetContentBounds(false));
}

RSelectionTracker* REditCropView::GetResizeTracker(RSelection::EHitLocation handle) {
  return new RGroupDialogResizeSelectionTracker(&GetSelection(), GetContentBounds(false), handle, true);
}

RSelectionTracker* REditCropView::GetRotateTracker() {
  return new RGroupDialogRotateSelectionTracker(&GetSelection(), GetContentBounds(false));
}

// Takes over the action. Without a document it is deleted and never carried out, so the view stays
// as it was.
void REditCropView::Send(RAction* action) {
  if (GetRDocument() == nullptr) {
    delete action;
    return;
  }
  GetRDocument()->SendAction(action);
}
