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

uint32_t ReadFullPanelBitmapPreference() {
  int32_t value = 0;
  RCalimorUserPreferences preferences(RCalimorUserPreferences::kReadOnly);
  return preferences.GetLongValue(RCalimorUserPreferences::kFullPanelBitmapPrinting, value)
             ? static_cast<uint32_t>(value)
             : 0;
}

bool ReadHiResPhotoPreference() {
  int32_t value = 0;
  RCalimorUserPreferences preferences(RCalimorUserPreferences::kReadOnly);
  return preferences.GetLongValue(RCalimorUserPreferences::kHiResPhoto, value) && (value & 0xFF) != 0;
}

bool IsUnprintableColor(const RColor& color) { return color.GetColorType() == RColor::kTransformedGradient; }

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

void RPanelView::Invalidate(bool erase) {
  if (RView* parent = GetParentView()) parent->Invalidate(erase);
}

RRealSize RPanelView::GetSize() const {
  const RIntRect rect = m_pPanel->GetScaledPanelRect();
  return RRealSize(static_cast<float>(rect.Width()), static_cast<float>(rect.Height()));
}

RRealSize RPanelView::GetUseableSize() const { return GetSize(); }

RRealRect RPanelView::GetUseableArea(bool) const { return RRealRect(m_pPanel->GetScaledPanelRect()); }

RRealSize RPanelView::GetCentringOffset() const {
  const RRealRect printable(m_pPanel->GetPrintableRect());
  const RRealRect viewable = GetParentView() != nullptr ? GetParentView()->GetViewableArea() : printable;
  auto centring = [](float panel, float view, float start) {
    const float needed = panel + kCentringMargin;
    return needed < view || AreFloatsEqual(needed, view) ? (view - panel) * 0.5f - start : 0.0f;
  };
  return RRealSize(centring(printable.Width(), viewable.Width(), printable.left),
                   centring(printable.Height(), viewable.Height(), printable.top));
}

void RPanelView::ApplyTransform(R2dTransform& transform, bool includeParents, bool keepPosition) const {
  RPaneView::ApplyTransform(transform, includeParents, keepPosition);
  if (keepPosition) return;
  const RRealSize centring = GetCentringOffset();
  const RIntRect frame = m_pPanel->GetFrameRect();
  transform.PreTranslate(centring.width + static_cast<float>(frame.left),
                         centring.height + static_cast<float>(frame.top));
}

RColor RPanelView::GetBackgroundColor() const {
  if (HasBackgroundColor()) return RPaneView::GetBackgroundColor();
  return RColor(RSolidColor(static_cast<COLORREF>(GetSysColor(kWindowSystemColor))));
}

RPopupMenu* RPanelView::GetContextMenu() { return new RPopupMenu(kContextMenuId); }

void RPanelView::AddComponentView(RComponentView* view) {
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
  if (chosen == nullptr) return;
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
  RenderBackground(surface, transform, rect);
}

void RPanelView::OffsetAndScaleComponents(const RRealSize& offset, const RRealSize& scale) {
  for (RComponentView* view : GetZOrderState()) {
    const RMBCString& type = view->GetComponentDocument()->GetComponentType();
    if (type == "SpecialHeadline" || type == "VerticalSpecialHeadline") continue;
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

void RPanelView::RenderDirectly(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect,
                                RPrinterStatus* status) {
  RenderBackground(surface, transform, rect);
  if (status != nullptr) status->PrintElement();
  RenderComponents(surface, transform, rect, status);
  if (!surface.GetFullPanelBitmapPrintingMode()) m_pPanel->RenderOutlineOnScreen(surface, transform, rect);
  RenderActiveTracker(surface, transform);
  RenderActiveComponent(surface, transform, rect);
}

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
  bitmapTransform.PostTranslate(static_cast<float>(-device.left), static_cast<float>(-device.top));
  const int32_t cap = m_fHiResPhoto ? kHiResBitmapDpiCap : kBitmapDpiCap;
  const RIntSize dpi = surface.GetDPI();
  if (dpi.width > cap) bitmapTransform.PostScale(static_cast<float>(cap) / dpi.width, 1.0f);
  if (dpi.height > cap) bitmapTransform.PostScale(1.0f, static_cast<float>(cap) / dpi.height);

  const RRealRect inverse(RIntRect(RRealVectorRect(RRealRect(rect).GetSize(),
                                                   R2dTransform::Translation(rect.left, rect.top) *
                                                       transform.GetInverse())
                                       .GetBoundingRect()));
  const RIntRect local = DeviceBounds(inverse, bitmapTransform);
  const RIntRect area = Intersection(local, DeviceBounds(panel, bitmapTransform));
  const int32_t width = area.Width(), height = area.Height();
  if (width <= 0 || height <= 0) return;

  RBitmapImage image;
  image.Initialize(width, height, 24);
  std::memset(image.GetRawData(), 255, image.GetImageDataSize());
  ROffscreenDrawingSurface offscreen(surface.IsPrinting());
  offscreen.SetFullPanelBitmapPrintingMode(true);
  offscreen.SetImage(&image);
  RenderDirectly(offscreen, bitmapTransform, local, status);
  BlitDrawingSurface(offscreen, RIntRect(0, 0, width, height), surface, device);
  offscreen.ReleaseImage();
  m_pPanel->RenderOutlineOnScreen(surface, transform, rect);
}

bool RPanelView::NeedsFullPanelBitmap(const RDrawingSurface& surface, const R2dTransform& transform) const {
  if (!surface.IsPrinting()) return false;
  const uint32_t mode = ReadFullPanelBitmapPreference();
  if (mode == kNeverBitmap) return false;
  if (mode == kAlwaysBitmap) return true;
  for (RPanel* panel : m_pPanel->GetProject()->GetPanelCollection()) {
    const RPanelView* view = panel->GetPanelView();
    if (view == nullptr) continue;
    if (IsUnprintableColor(view->GetBackgroundColor())) return true;
    for (RComponentView* component : view->GetZOrderState())
      if (ComponentNeedsFullPanelBitmap(component, surface, transform)) return true;
  }
  return false;
}

bool RPanelView::ComponentNeedsFullPanelBitmap(const RComponentView* view, const RDrawingSurface& surface,
                                               const R2dTransform& transform) {
  const RArray<RComponentView*> children = view->GetZOrderState();
  if (children.Count() > 0) {
    for (RComponentView* child : children)
      if (ComponentNeedsFullPanelBitmap(child, surface, transform)) return true;
    return false;
  }
  if (view->NeedsOffscreenDrawingEnvironment(surface, transform)) return true;
  if (OffersInterface(view, kImageEditingInterface)) {
    float rotation = 0.0f, xScale = 1.0f, yScale = 1.0f;
    (view->GetBoundingRect().GetTransform() * transform).Decompose(rotation, xScale, yScale);
    if (!AreFloatsEqual(rotation, 0.0f)) return true;
  }
  return IsUnprintableColor(view->GetColor()) || IsUnprintableColor(view->GetBackgroundColor());
}
