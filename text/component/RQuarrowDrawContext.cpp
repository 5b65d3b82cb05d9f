/*
 * Builds drawing contexts and decides which one an engine drawing callback gets. A context already
 * set on the view is lent; otherwise a temporary one is made on the view's window and the
 * reference deletes it.
 */
#include "RQuarrowDrawContext.h"

#include <new>

#include "RDcDrawingSurface.h"
#include "RTextDocument.h"
#include "RTextView.h"

RQuarrowDrawContext::RQuarrowDrawContext(RDrawingSurface* surface, RTextView* view, RFontList* fonts,
                                         const R2dTransform& transform, const RIntRect& clip, bool clipToView)
    : fSurface(surface), fView(view), fFonts(fonts), fTransform(transform), fClip(clip), fClipToView(clipToView) {}

RQuarrowDrawContext::~RQuarrowDrawContext() = default;

RAutoQuarrowDrawContext::RAutoQuarrowDrawContext(RTextView* view) {
  fView = view;
  HWND window = view ? view->GetViewWindow() : nullptr;
  // Leaving here keeps fOwnSurface empty, which is what makes IsValid false.
  if (!window) return;
  fOwnSurface = std::make_unique<RViewDrawingSurface>(window);
  fSurface = fOwnSurface.get();
  fPreviousClip = fSurface->GetClipRect();
  view->GetViewTransform(fTransform, *fSurface, true);
  if (view->IsScrollMode()) {
    const RRealSize size = view->GetReferenceSize();
    // The page rectangle is transformed by its corners and then boxed, so a rotated view is
    // covered too. The added 1 keeps a partly covered last pixel: a right edge of 100.3 becomes
    // 101.
    const RRealRect bounds = (RRealVectorRect(RRealRect(0, 0, size.width, size.height)) * fTransform).GetBoundingRect();
    fSurface->IntersectClipRect(RIntRect(static_cast<int32_t>(bounds.left), static_cast<int32_t>(bounds.top),
                                         static_cast<int32_t>(bounds.right + 1), static_cast<int32_t>(bounds.bottom + 1)));
  }
  // The scroll offset is applied after the clip is worked out, so the text scrolls while the clip
  // stays in place.
  fTransform.PreTranslate(0, -view->GetScrollOffset().y);
  fFonts = &view->GetTextDocument()->GetFontList();
  fClip = fSurface->GetClipRect();
}

RAutoQuarrowDrawContext::~RAutoQuarrowDrawContext() {
  // The clip is put back in scroll mode only, as that is where the constructor narrowed it.
  if (fOwnSurface && fView && fView->IsScrollMode()) fOwnSurface->SetClipRect(fPreviousClip);
}

int32_t HostGetDrawContext(RTextView* view, HostDrawContextRef& reference) {
  reference.Reset();
  if (!view) return -1;
  if (RQuarrowDrawContext* current = view->GetDrawContext()) {
    reference.context = current;
    return 0;
  }
  auto* automatic = new (std::nothrow) RAutoQuarrowDrawContext(view);
  if (!automatic || !automatic->IsValid()) {
    delete automatic;
    return -1;
  }
  reference.context = automatic;
  reference.owned = true;
  return 0;
}
