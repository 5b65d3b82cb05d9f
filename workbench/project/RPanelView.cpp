/*
 * Draws one panel's components, places them in the main view and reacts when the border, backdrop
 * or banner headline changes. RenderPanelComponents either draws straight to the surface or has
 * the same direct drawing done into an offscreen bitmap that is then copied over. Within direct
 * drawing, RenderComponents may swap single components for blended pictures. The list of those
 * components is kept between calls, and m_fPicturesKnown must be cleared by whatever changes the
 * components. Edits do not touch the component in place but go to the document as replace actions.
 */
#include "RPanelView.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "RBitmapImage.h"
#include "RComponentActions.h"
#include "RComponentDocument.h"
#include "RComponentView.h"
#include "RConfiguration.h"
#include "RDocument.h"
#include "RInterface.h"
#include "RMenu.h"
#include "ROffscreenDrawingSurface.h"
#include "RPanel.h"
#include "RPictureWithOpacity.h"
#include "RPrinterStatus.h"
#include "RProject.h"
#include "RSolidColor.h"
#include "win/gdi.h"

namespace {

constexpr uint32_t kContextMenuId = 18500;
constexpr uint32_t kHeadlineInterface = 70;
constexpr uint32_t kImageEditingInterface = 81;
constexpr int kWindowSystemColor = 5;
constexpr uint32_t kAlwaysBitmap = 1;
constexpr uint32_t kNeverBitmap = 2;
constexpr int32_t kBitmapDpiCap = 200;
constexpr int32_t kHiResBitmapDpiCap = 300;
// A quarter inch on each side.
constexpr float kCentringMargin = 720.0f;

// A preference that is not stored reads as 0, which is neither always nor never, so the panel's
// background colour decides. The drawing code calls this each time instead of using the copy made
// by the constructor, so a changed preference counts at the next print.
uint32_t ReadFullPanelBitmapPreference() {
  int32_t value = 0;
  RCalimorUserPreferences preferences(RCalimorUserPreferences::kReadOnly);
  return preferences.GetLongValue(RCalimorUserPreferences::kFullPanelBitmapPrinting, value)
             ? static_cast<uint32_t>(value)
             : 0;
}

// Only the low byte counts: a stored 1 is on, while 256 is off. A preference that is not stored is
// off.
bool ReadHiResPhotoPreference() {
  int32_t value = 0;
  RCalimorUserPreferences preferences(RCalimorUserPreferences::kReadOnly);
  return preferences.GetLongValue(RCalimorUserPreferences::kHiResPhoto, value) && (value & 0xFF) != 0;
}

bool IsUnprintableColor(const RColor& color) { return color.GetColorType() == RColor::kTransformedGradient; }

// GetInterface hands over an object that has to be deleted here. After the delete the pointer is
// only compared with null, never followed.
bool OffersInterface(const RComponentView* view, uint32_t interfaceId) {
  RInterface* handedOut = view->GetInterface(interfaceId);
  delete handedOut;
  return handedOut != nullptr;
}

RIntRect Intersection(const RIntRect& a, const RIntRect& b) {
  RIntRect result;
  result.IntersectRect(a, b);
  return result;
}

// Takes the rectangle as a size at the origin, moves it to its left and top, then transforms it.
// For a turned rectangle the result is the upright box around it, larger than the shape itself.
RIntRect DeviceBounds(const RRealRect& rect, const R2dTransform& transform) {
  const RRealVectorRect placed(rect.GetSize(), R2dTransform::Translation(rect.left, rect.top) * transform);
  return RIntRect(placed.GetBoundingRect());
}

}  // namespace

RPanelView::RPanelView(RPanel* panel, RDocument* document, RView* parent)
    : RPaneView(document, parent),
      m_pPanel(panel),
      m_FullPanelBitmapPrinting(ReadFullPanelBitmapPreference()),
      m_fHiResPhoto(ReadHiResPhotoPreference()) {}

// The redraw is left to the parent, since the panel is shown inside it; without a parent only the
// picture list is dropped.
void RPanelView::Invalidate(bool erase) {
  m_fPicturesKnown = false;
  if (RView* parent = GetParentView()) parent->Invalidate(erase);
}

void RPanelView::InvalidateVectorRect(const RRealVectorRect& rect, bool erase) {
  m_fPicturesKnown = false;
  RPaneView::InvalidateVectorRect(rect, erase);
}

// The picture list holds bare pointers, so it must be dropped along with the view or it would keep
// one to a view no longer in the panel.
void RPanelView::RemoveComponentView(RComponentView* view) {
  m_fPicturesKnown = false;
  RPaneView::RemoveComponentView(view);
}

RRealSize RPanelView::GetSize() const {
  const RIntRect rect = m_pPanel->GetScaledPanelRect();
  return RRealSize(static_cast<float>(rect.Width()), static_cast<float>(rect.Height()));
}

RRealSize RPanelView::GetUseableSize() const { return GetSize(); }

RRealRect RPanelView::GetUseableArea(bool) const { return RRealRect(m_pPanel->GetScaledPanelRect()); }

// Without a parent the printable rectangle stands in for the window. It can never hold itself plus
// the margin, so both offsets are then 0.
RRealSize RPanelView::GetCentringOffset() const {
  const RRealRect printable(m_pPanel->GetPrintableRect());
  const RRealRect viewable = GetParentView() != nullptr ? GetParentView()->GetViewableArea() : printable;
  auto centring = [](float panel, float view, float start) {
    const float needed = panel + kCentringMargin;
    // Half the free space, less where the rectangle already starts. A width of 10000 starting at
    // 300 in a view of 12000 needs 10720, so it fits and moves by 1000 - 300 = 700, which puts its
    // left edge at 1000. An exact fit counts as fitting.
    return needed < view || AreFloatsEqual(needed, view) ? (view - panel) * 0.5f - start : 0.0f;
  };
  return RRealSize(centring(printable.Width(), viewable.Width(), printable.left),
                   centring(printable.Height(), viewable.Height(), printable.top));
}

void RPanelView::ApplyTransform(R2dTransform& transform, bool includeParents, bool keepPosition) const {
  RPaneView::ApplyTransform(transform, includeParents, keepPosition);
  // A caller that keeps the position gets the base transform without the panel's place in the
  // window.
  if (keepPosition) return;
  const RRealSize centring = GetCentringOffset();
  const RIntRect frame = m_pPanel->GetFrameRect();
  // Applied ahead of the existing transform, so the offsets are in local units and are scaled with
  // everything else. The frame's corner is added because component positions count from the frame,
  // not from the printable rectangle.
  transform.PreTranslate(centring.width + static_cast<float>(frame.left),
                         centring.height + static_cast<float>(frame.top));
}

// The system colour is read at each call, so a panel without its own colour follows a change of
// the system's window colour.
RColor RPanelView::GetBackgroundColor() const {
  if (HasBackgroundColor()) return RPaneView::GetBackgroundColor();
  return RColor(RSolidColor(static_cast<COLORREF>(GetSysColor(kWindowSystemColor))));
}

RPopupMenu* RPanelView::GetContextMenu() { return new RPopupMenu(kContextMenuId); }

// The component is added first, and only then do the three fixed ids get their extra layout; other
// components keep the place they came with. The call goes to RView's version by name, so an
// override in RPaneView would be passed over.
void RPanelView::AddComponentView(RComponentView* view) {
  m_fPicturesKnown = false;
  RView::AddComponentView(view);
  switch (view->GetComponentAttributes().GetUniqueId()) {
    case kBorderUniqueId:
      view->FitToParent();
      m_pPanel->UpdateView();
      break;
    case kBackdropUniqueId:
      m_pPanel->PlaceBackdrop();
      break;
    case kBannerHeadlineUniqueId:
      m_pPanel->UpdateView();
      break;
    default:
      break;
  }
}

// Only the banner headline affects the panel's layout; a change to any other component's frame
// needs nothing here.
void RPanelView::OnFrameComponent(RComponentView* view) {
  if (view->GetComponentAttributes().GetUniqueId() != kBannerHeadlineUniqueId) return;
  m_pPanel->UpdateView();
  Invalidate(true);
}

void RPanelView::CallEditComponent(RComponentView* view, EActivationMethod method, const RRealPoint& point) {
  // The main view decides how a component is edited.
  RView* editor = GetParentView() != nullptr ? GetParentView() : this;
  uint32_t undoStringId = 0;
  RComponentView* chosen = editor->EditComponent(view, method, point, undoStringId, 0);
  // No component back means nothing was edited, so no action is sent and the undo list stays as it
  // was.
  if (chosen == nullptr) return;
  // Becomes the last argument of the replace action: false only when the edited component offers
  // the headline interface.
  const bool noHeadline = !OffersInterface(chosen, kHeadlineInterface);
  GetRDocument()->SendAction(new RReplaceComponentAction(&GetSelection(), view->GetComponentDocument(),
                                                         chosen->GetComponentDocument(), undoStringId, true,
                                                         noHeadline));
}

void RPanelView::RenderSurfaceAdornments(RComponentView*, RDrawingSurface& surface, const R2dTransform& transform,
                                         const RIntRect& rect) {
  // On paper the page is the ground: neither the window's desk nor the drawn paper.
  if (!surface.IsPrinting()) {
    if (RView* parent = GetParentView()) parent->RenderBackground(surface, transform, rect);
    m_pPanel->RenderPaper(surface, transform, rect);
  }
  // Painted last, so that the panel's own background lies over the desk and the paper.
  RenderBackground(surface, transform, rect);
}

void RPanelView::OffsetAndScaleComponents(const RRealSize& offset, const RRealSize& scale) {
  for (RComponentView* view : GetZOrderState()) {
    const RMBCString& type = view->GetComponentDocument()->GetComponentType();
    if (type == "SpecialHeadline" || type == "VerticalSpecialHeadline") continue;
    // Scaling comes before moving, so the offset itself is not scaled: a component at 1000 with
    // scale 2 and offset 100 ends at 2100, where the other order would give 2200.
    view->AlternateScale(RRealPoint(0, 0), scale, true);
    view->Offset(offset, true);
  }
}

void RPanelView::RenderPanelComponents(RDrawingSurface& surface, const R2dTransform& transform,
                                       const RIntRect& rect, RPrinterStatus* status) {
  if (NeedsFullPanelBitmap(surface, transform))
    RenderThroughBitmap(surface, transform, rect, status);
  else
    RenderDirectly(surface, transform, rect, status);
}

// Runs from back to front: background, components, outline, then tracker and active component on
// top. RenderThroughBitmap uses it too, with the offscreen surface.
void RPanelView::RenderDirectly(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect,
                                RPrinterStatus* status) {
  RenderBackground(surface, transform, rect);
  if (status != nullptr) status->PrintElement();
  RenderComponents(surface, transform, rect, status);
  // Left out while drawing into the full panel bitmap, because RenderThroughBitmap draws the
  // outline itself on the real surface afterwards; otherwise it would appear twice.
  if (!surface.GetFullPanelBitmapPrintingMode()) m_pPanel->RenderOutlineOnScreen(surface, transform, rect);
  RenderActiveTracker(surface, transform);
  RenderActiveComponent(surface, transform, rect);
}

// A factor for each axis that brings the device down to the cap and never enlarges. At 600 dpi it
// is 200 / 600, a third, or 300 / 600, a half, with the high resolution preference; at 200 dpi or
// less it is 1.
R2dTransform RPanelView::DeviceResolutionCap(const RDrawingSurface& surface) const {
  const int32_t cap = m_fHiResPhoto ? kHiResBitmapDpiCap : kBitmapDpiCap;
  const RIntSize dpi = surface.GetDPI();
  return R2dTransform::Scaling(dpi.width > cap ? static_cast<float>(cap) / dpi.width : 1.0f,
                               dpi.height > cap ? static_cast<float>(cap) / dpi.height : 1.0f);
}

// Draws the panel into a white bitmap at the capped resolution and stretches that onto the device
// area it covers.
void RPanelView::RenderThroughBitmap(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect,
                                     RPrinterStatus* status) {
  RRealRect panel(m_pPanel->GetScaledPanelRect());
  if (HasPaneBleed()) {
    const RRealSize& bleed = GetPaneBleed();
    panel = RRealRect(panel.left - bleed.width, panel.top - bleed.height, panel.right + bleed.width,
                      panel.bottom + bleed.height);
  }
  const RIntRect device = Intersection(rect, DeviceBounds(panel, transform));
  R2dTransform bitmapTransform = transform;
  // The area's corner is moved to the bitmap's origin before the cap shrinks the result. In the
  // other order the shift, which is in device pixels, would be too large for the reduced bitmap.
  bitmapTransform.PostTranslate(static_cast<float>(-device.left), static_cast<float>(-device.top));
  bitmapTransform.PostMultiply(DeviceResolutionCap(surface));

  // The clip arrives in device pixels; the inverse takes it back to local units so that it can be
  // sent through the bitmap's transform below.
  const RRealRect inverse(RIntRect(RRealVectorRect(RRealRect(rect).GetSize(),
                                                   R2dTransform::Translation(rect.left, rect.top) *
                                                       transform.GetInverse())
                                       .GetBoundingRect()));
  const RIntRect local = DeviceBounds(inverse, bitmapTransform);
  const RIntRect area = Intersection(local, DeviceBounds(panel, bitmapTransform));
  const int32_t width = area.Width(), height = area.Height();
  // With nothing of the panel inside the clip, the outline is skipped as well.
  if (width <= 0 || height <= 0) return;

  RBitmapImage image;
  image.Initialize(width, height, 24);
  std::memset(image.GetRawData(), 255, image.GetImageDataSize());
  ROffscreenDrawingSurface offscreen(surface.IsPrinting());
  // This mode also stops RenderComponents from making separate pictures inside the bitmap.
  offscreen.SetFullPanelBitmapPrintingMode(true);
  offscreen.SetImage(&image);
  RenderDirectly(offscreen, bitmapTransform, local, status);
  // The two rectangles differ in size when the cap applied: at 600 dpi capped to 200, each bitmap
  // pixel covers about 3 by 3 device pixels.
  BlitDrawingSurface(offscreen, RIntRect(0, 0, width, height), surface, device);
  offscreen.ReleaseImage();
  m_pPanel->RenderOutlineOnScreen(surface, transform, rect);
}

void RPanelView::RenderComponents(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect,
                                  RPrinterStatus* status) {
  const bool mayUsePictures = surface.IsPrinting() && !surface.GetFullPanelBitmapPrintingMode() &&
                              ReadFullPanelBitmapPreference() != kNeverBitmap;
  // The order of the tests matters: the list is built only when pictures are allowed, and the loop
  // below relies on this call having filled m_Pictures for this transform.
  if (!mayUsePictures || PrintedAsPictures(surface, transform).empty()) {
    RPaneView::RenderComponents(surface, transform, rect, status);
    return;
  }
  for (RComponentView* child : GetZOrderState()) {
    const R2dTransform childTransform = child->GetBoundingRect().GetTransform() * transform;
    if (std::find(m_Pictures.begin(), m_Pictures.end(), child) != m_Pictures.end()) {
      // Passes the panel's transform, not childTransform, because RenderAsPicture applies the
      // component's own transform itself.
      RenderAsPicture(child, surface, transform, rect);
      continue;
    }
    const RIntRect device = DeviceBounds(child->GetBoundingRect().GetBoundingRect(), transform);
    // The tested box does not include soft effects, so a component that has them is drawn even
    // when its box is out of sight; a shadow could still reach into view.
    if (!child->HasSoftEffects() && !surface.IsVisible(device)) continue;
    child->Render(surface, childTransform, rect);
  }
}

const std::vector<const RComponentView*>& RPanelView::PrintedAsPictures(const RDrawingSurface& surface,
                                                                        const R2dTransform& transform) {
  // Only the four entries for scale and rotation are compared. A shift changes neither a
  // component's rotation nor its colours, so the same panel printed at another position can reuse
  // the list.
  const R2dTransform& k = m_PicturesTransform;
  if (m_fPicturesKnown && k.m0 == transform.m0 && k.m1 == transform.m1 && k.m2 == transform.m2 &&
      k.m3 == transform.m3)
    return m_Pictures;
  m_Pictures.clear();
  for (RComponentView* component : GetZOrderState())
    if (ComponentNeedsPicture(component, surface, transform)) m_Pictures.push_back(component);
  m_PicturesTransform = transform;
  m_fPicturesKnown = true;
  return m_Pictures;
}

void RPanelView::RenderAsPicture(RComponentView* view, RDrawingSurface& surface, const R2dTransform& transform,
                                 const RIntRect& rect) {
  // Uses the box with soft effects, so they are not cut off, and limits it to what the clip lets
  // through to keep the bitmaps small.
  const RIntRect device =
      Intersection(Intersection(DeviceBounds(view->GetFullSoftEffectsBoundingRect(), transform), rect),
                   surface.GetClipRect());
  if (device.IsEmpty()) return;
  R2dTransform pictureTransform = view->GetBoundingRect().GetTransform() * transform;
  pictureTransform.PostTranslate(static_cast<float>(-device.left), static_cast<float>(-device.top));
  const R2dTransform cap = DeviceResolutionCap(surface);
  pictureTransform.PostMultiply(cap);
  const RRealRect scaled = RRealRect(0, 0, device.Width() * cap.m0, device.Height() * cap.m3);
  // Rounded up so that a partly covered last pixel is kept: 100 device pixels at a cap of a third
  // are 33.3, so the bitmap gets 34. At least one pixel remains for very thin components.
  const int32_t width = std::max(1, static_cast<int32_t>(std::ceil(scaled.right)));
  const int32_t height = std::max(1, static_cast<int32_t>(std::ceil(scaled.bottom)));
  // Drawn on white and on black: what differs is where the component lets the page
  // show through.
  RBitmapImage grounds[2];
  for (int i = 0; i < 2; ++i) {
    grounds[i].Initialize(width, height, 24);
    // The white ground must be first and the black one second, as PictureWithOpacity receives them
    // below. An opaque byte of 200 reads 200 on both; an untouched one reads 255 and 0.
    std::memset(grounds[i].GetRawData(), i == 0 ? 255 : 0, grounds[i].GetImageDataSize());
    ROffscreenDrawingSurface offscreen(surface.IsPrinting());
    offscreen.SetImage(&grounds[i]);
    view->Render(offscreen, pictureTransform, RIntRect(0, 0, width, height));
    offscreen.ReleaseImage();
  }
  RBitmapImage picture = framework::rendering::PictureWithOpacity(grounds[0], grounds[1]);
  framework::rendering::BlendPicture(picture, surface, device);
}

// Never is tested before the colour, so it wins even over a background that cannot be drawn
// directly.
bool RPanelView::NeedsFullPanelBitmap(const RDrawingSurface& surface, const R2dTransform&) const {
  if (!surface.IsPrinting()) return false;
  const uint32_t mode = ReadFullPanelBitmapPreference();
  if (mode == kNeverBitmap) return false;
  return mode == kAlwaysBitmap || IsUnprintableColor(GetBackgroundColor());
}

// Calls itself for the members of a group and stops at the first that needs a picture; the group's
// own colours are not looked at.
bool RPanelView::ComponentNeedsPicture(const RComponentView* view, const RDrawingSurface& surface,
                                       const R2dTransform& transform) {
  const RArray<RComponentView*> children = view->GetZOrderState();
  if (children.Count() > 0) {
    for (RComponentView* child : children)
      if (ComponentNeedsPicture(child, surface, transform)) return true;
    return false;
  }
  // Rotation is tested only for components that offer image editing. The angle includes the passed
  // transform, so an upright image on a panel turned on the page also becomes a picture.
  if (OffersInterface(view, kImageEditingInterface)) {
    float rotation = 0.0f, xScale = 1.0f, yScale = 1.0f;
    (view->GetBoundingRect().GetTransform() * transform).Decompose(rotation, xScale, yScale);
    if (!AreFloatsEqual(rotation, 0.0f)) return true;
  }
  return IsUnprintableColor(view->GetColor()) || IsUnprintableColor(view->GetBackgroundColor());
}
