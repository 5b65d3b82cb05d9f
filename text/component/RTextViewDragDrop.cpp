// Text dragged out of the view and dropped into it.
#include <cmath>
#include <memory>

#include "ConvertEngineStatus.h"
#include "RDragDrop.h"
#include "RDrawingSurface.h"
#include "RDragDropTextAction.h"
#include "RTextDeleteActions.h"
#include "RTextDocument.h"
#include "RTextEditActions.h"
#include "RTextSelection.h"
#include "RTextSelectionPrimitives.h"
#include "RTextView.h"
#include "TextGlobals.h"

namespace {

// Local units the mouse moves from a press inside the selection before a drag starts.
constexpr float kDragDistance = 45.0f;

constexpr YDrawMode kDropCaretMode = kXOR;
// How far either side of the drop caret line a repaint reaches.
constexpr float kDropCaretMargin = 30.0f;

RTextView* gDragSourceView = nullptr;
RTextView* gDropTargetView = nullptr;
scTextLocation gDropLocation;
RRealPoint gLastDragPoint(-1.0f, -1.0f);

// The text location under a view point; the selection is left as it was.
scTextLocation LocationAt(RTextView& view, const RRealPoint& point) {
  RTextDocument& document = *view.GetTextDocument();
  scSelection* selection = document.GetSelection();
  RSelectionSaver saver(selection);
  RRealPoint text;
  document.ViewPointToTextPoint(text, point, view, false);
  ConvertEngineStatus(SCColumnSelectAtPoint(
      view.GetColumn(), scPoint{static_cast<int32_t>(text.x), static_cast<int32_t>(text.y)}, 0, selection));
  scTextLocation hit, ignored;
  GetSelectionRange(selection, hit, ignored);
  return hit;
}

uint32_t EffectFor(uint32_t keyFlags) {
  return (keyFlags & kDragControlKey) != 0 ? kDropEffectCopy : kDropEffectMove;
}

}  // namespace

RRealRect RTextView::DropCaretLine() const {
  const float x = std::round(m_TextRect.left) + static_cast<float>(gDropLocation.x) - m_ScrollOffset.x;
  const float baseline = std::round(m_TextRect.top) + static_cast<float>(gDropLocation.lineBaseline) - m_ScrollOffset.y;
  return RRealRect(x, baseline - static_cast<float>(gDropLocation.fontValue2), x, baseline);
}

// The caret is painted with the view (Render); moving it repaints where it was and
// where it goes.
void RTextView::DrawDropCaret(const RRealPoint* point) {
  const auto repaint = [this] {
    const RRealRect line = DropCaretLine();
    InvalidateVectorRect(RRealVectorRect(RRealRect(line.left - kDropCaretMargin, line.top - kDropCaretMargin,
                                                   line.right + kDropCaretMargin, line.bottom + kDropCaretMargin)),
                         true);
  };
  repaint();
  if (!point) return;
  try {
    RLock engine(gEngineLock);
    if (!GetTextDocument()->GetSelection()) return;
    gDropLocation = LocationAt(*this, *point);
  } catch (...) {
    // A point the engine cannot place leaves the drop marker where it was.
    return;
  }
  repaint();
}

void RTextView::Render(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect) {
  LayOutIfPending();
  const R2dTransform copy = transform;
  RComponentView::Render(surface, copy, rect);
  if (surface.IsPrinting() || gDropTargetView != this) return;
  const RRealRect line = DropCaretLine();
  const YDrawMode mode = surface.GetForegroundMode();
  surface.SetForegroundMode(kDropCaretMode);
  surface.SetPenColor(RColor(RSolidColor(kLightGray)));
  surface.MoveTo(RRealPoint(line.left, line.top), transform);
  surface.LineTo(RRealPoint(line.right, line.bottom), transform);
  surface.SetForegroundMode(mode);
}

void RTextView::OnXMouseMove(const RRealPoint& point, YModifierKey modifiers) {
  const bool moved = std::abs(point.x - m_ClickPoint.x) > kDragDistance ||
                     std::abs(point.y - m_ClickPoint.y) > kDragDistance;
  if (!GetActiveTracker() && m_fPendingClick && moved) {
    StartTextDrag(m_ClickPoint);
    return;
  }
  RComponentView::OnXMouseMove(point, modifiers);
}

uint32_t RTextView::StartTextDrag(const RRealPoint& pressPoint) {
  RTextDocument& document = *GetTextDocument();
  RTextSelection& record = document.GetSelectionRecord();
  {
    RLock engine(gEngineLock);
    record.BeginChange(false);
  }
  uint32_t effect = kDropEffectNone;
  RDragDropDataTarget target;
  try {
    RCopyTextAction(&document, &target).Do();
    RDragDropInfo(this, pressPoint, RRealSize(0, 0), false).Copy(target);
    gDragSourceView = this;
    gDropTargetView = nullptr;
    effect = target.DoDragDrop(kDropEffectCopy | kDropEffectMove);
  } catch (...) {
    // A drag that fails moves nothing.
    effect = kDropEffectNone;
  }
  effect &= ~kDropEffectScroll;
  // A text view that took a move removed the text through its drop action.
  const bool droppedInText = dynamic_cast<RTextView*>(target.GetDropTargetView()) != nullptr;
  RView* parent = GetParentView();
  try {
    if (effect == kDropEffectMove && !droppedInText && parent && parent->GetActiveComponent() == this) {
      document.SendAction(new RDeleteTextSelectionAction(&document));
    } else if (effect == kDropEffectNone) {
      RLock engine(gEngineLock);
      const scTextLocation caret = LocationAt(*this, pressPoint);
      SetSelectionRange(document.GetSelection(), caret, caret);
    }
  } catch (...) {
    // The caret that a click without a drag places is a convenience: a failure keeps the selection.
  }
  gDragSourceView = nullptr;
  gDropTargetView = nullptr;
  m_fPendingClick = false;
  RLock engine(gEngineLock);
  record.EndChange();
  return effect;
}

uint32_t RTextView::OnXDragEnter(RDataTransferSource&, uint32_t keyFlags, const RRealPoint& point) {
  gDropTargetView = this;
  DrawDropCaret(&point);
  gLastDragPoint = point;
  return EffectFor(keyFlags);
}

uint32_t RTextView::OnXDragOver(RDataTransferSource&, uint32_t keyFlags, const RRealPoint& point) {
  if (point.x != gLastDragPoint.x || point.y != gLastDragPoint.y) {
    DrawDropCaret(&point);
    gLastDragPoint = point;
  }
  return EffectFor(keyFlags);
}

void RTextView::OnXDragLeave() {
  DrawDropCaret(nullptr);
  if (!GetTextDocument()->IsActive()) ScrollTo(RRealPoint(0, 0), true);
  gDropTargetView = nullptr;
  gLastDragPoint = RRealPoint(-1.0f, -1.0f);
}

bool RTextView::OnXDrop(RDataTransferSource& source, const RRealPoint& point, uint32_t effect) {
  DrawDropCaret(nullptr);
  gDropTargetView = this;
  // After the drop no caret is left to draw.
  struct EndDrop {
    ~EndDrop() {
      gDropTargetView = nullptr;
      gLastDragPoint = RRealPoint(-1.0f, -1.0f);
    }
  } endDrop;
  RTextDocument& document = *GetTextDocument();
  try {
    RLock engine(gEngineLock);
    if (!document.GetSelection()) return false;
    const scTextLocation location = LocationAt(*this, point);
    if (gDragSourceView == this) {
      scTextLocation mark, end;
      GetSelectionRange(document.GetSelection(), mark, end);
      if (CompareLocations(mark, location) <= 0 && CompareLocations(location, end) <= 0) {
        RSelectionChange change(document.GetSelectionRecord());
        SetSelectionRange(document.GetSelection(), location, location);
        return true;
      }
    }
    YDataFormat format = 0;
    if (!FindDropFormat(source, format)) return false;
    RSelectionChange change(document.GetSelectionRecord());
    auto action = std::make_unique<RDragDropTextAction>(&document, source, location, effect & ~kDropEffectScroll, format);
    if (action->IsRefused()) return false;
    return document.SendAction(action.release());
  } catch (...) {
    // A drop that fails drops nothing: the source keeps its text.
    return false;
  }
}

RAction* RTextView::GetDragDropDeleteAction() { return new RDeleteTextSelectionAction(GetTextDocument()); }
