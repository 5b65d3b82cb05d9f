// The drawing state that engine text is drawn through: the surface, the view whose
// text it is, the document's fonts, the transform from engine units to the surface
// and the clip. The automatic kind makes its own surface on the view's window, for
// drawing while the view is not rendering.
#pragma once

#include <cstdint>
#include <memory>

#include "R2dTransform.h"
#include "RRect.h"
#include "RSolidColor.h"

class RDrawingSurface;
class RFontList;
class RTextView;

class RQuarrowDrawContext {
 public:
  RQuarrowDrawContext(RDrawingSurface* surface, RTextView* view, RFontList* fonts, const R2dTransform& transform,
                      const RIntRect& clip, bool clipToView);
  virtual ~RQuarrowDrawContext();

  RDrawingSurface* GetSurface() const { return fSurface; }
  RTextView* GetView() const { return fView; }
  RFontList* GetFontList() const { return fFonts; }
  const R2dTransform& GetTransform() const { return fTransform; }
  const RIntRect& GetClipRect() const { return fClip; }
  bool ClipsToView() const { return fClipToView; }
  bool DrawsOutlines() const { return fOutlines; }
  // The colour the text is drawn on: text of nearly that colour is drawn black (or
  // white when it is black itself) while the block is edited.
  const RSolidColor& GetBackground() const { return fBackground; }
  void SetBackground(const RSolidColor& colour) { fBackground = colour; }

 protected:
  RQuarrowDrawContext() = default;

  RDrawingSurface* fSurface = nullptr;
  RTextView* fView = nullptr;
  RFontList* fFonts = nullptr;
  R2dTransform fTransform;
  RIntRect fClip;
  bool fClipToView = false;
  bool fOutlines = false;
  RSolidColor fBackground{kWhite};
};

// A context with a surface of its own on the view's window; IsValid is false when the
// view has no window to draw in.
class RAutoQuarrowDrawContext : public RQuarrowDrawContext {
 public:
  explicit RAutoQuarrowDrawContext(RTextView* view);
  ~RAutoQuarrowDrawContext() override;
  bool IsValid() const { return fOwnSurface != nullptr; }

 private:
  std::unique_ptr<RDrawingSurface> fOwnSurface;
  RIntRect fPreviousClip;
};

// What the engine hands to every drawing callback: a context and whether the
// reference owns it.
struct HostDrawContextRef {
  RQuarrowDrawContext* context = nullptr;
  bool owned = false;
  HostDrawContextRef() = default;
  HostDrawContextRef(const HostDrawContextRef&) = delete;
  HostDrawContextRef& operator=(const HostDrawContextRef&) = delete;
  ~HostDrawContextRef() { Reset(); }
  void Reset() {
    if (owned) delete context;
    context = nullptr;
    owned = false;
  }
};

// Gives the reference the view's current context, or a new automatic one it owns.
// 0, or -1 when no context can be made.
int32_t HostGetDrawContext(RTextView* view, HostDrawContextRef& reference);
