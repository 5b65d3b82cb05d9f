/*
 * Keeps the highlight and the caret on the screen in step with the engine's selection. BeginChange
 * notes the shown range, EndChange compares it with the new one and has Repaint invalidate the
 * ranges that differ, then a collapsed selection gets its caret placed and shown. The engine
 * reports rectangles through callbacks without a context, so gRepainting names the record they
 * work for while an iteration runs. Painting moves the engine's selection about, which is why
 * EndChange sets it again afterwards.
 */
#include "RTextSelection.h"

#include <algorithm>

#include "ConvertEngineStatus.h"
#include "RApplication.h"
#include "RApplicationGlobals.h"
#include "RCaret.h"
#include "RTextDocument.h"
#include "RTextView.h"

namespace {

// The selection being repainted; the engine hands its callback no context here.
RTextSelection* gRepainting = nullptr;

void CollectRect(const scRect& rect, HostDrawContextRef*, int32_t caretFlag) {
  if (gRepainting && !caretFlag) gRepainting->fLastRepaint.push_back(rect);
}

// Turns the caret rectangle from text into view coordinates and makes it a sixth of its height
// taller at both ends. With top 100, bottom 112 and scroll 40 it grows by 2 and is placed at
// 58..74. It is cut to the view's height but stays at least one unit high, and a caret owned by
// another view is left alone.
void PlaceCaretRect(const scRect& rect, HostDrawContextRef*, int32_t caretFlag) {
  if (!caretFlag || !gRepainting || !gRepainting->fOwner) return;
  RTextView* view = gRepainting->fOwner->GetTextView();
  RApplicationGlobals* globals = RApplication::GetApplicationGlobals();
  RCaret* caret = globals ? globals->m_pCaret : nullptr;
  if (!view || !caret || caret->GetCaretOwner() != view) return;
  const RRealSize size = view->GetReferenceSize();
  const float scroll = view->GetScrollOffset().y;
  const float grow = (rect.bottom - rect.top) / 6.0f;
  RRealRect place(static_cast<float>(rect.left), std::max(rect.top - grow - scroll, 0.0f),
                  static_cast<float>(rect.right), std::min(rect.bottom + grow - scroll, size.height));
  if (place.bottom <= place.top) place.bottom = place.top + 1;
  caret->SetCaretRect(place);
}

bool IsCaret(const RTextSelection::Range& range) { return CompareLocations(range.first, range.second) == 0; }

RTextSelection::Range Ordered(const scTextLocation& a, const scTextLocation& b) {
  return CompareLocations(a, b) <= 0 ? RTextSelection::Range(a, b) : RTextSelection::Range(b, a);
}

scContUnit* StreamOf(scSelection* selection) {
  scContUnit* stream = nullptr;
  RefCountPtr<stSpec> spec;
  ConvertEngineStatus(SCSelectionGetSpec(selection, stream, spec));
  return stream;
}

RCaret* Caret() {
  RApplicationGlobals* globals = RApplication::GetApplicationGlobals();
  return globals ? globals->m_pCaret : nullptr;
}

}  // namespace

int CompareLocations(const scTextLocation& a, const scTextLocation& b) {
  if (a.paraNumber != b.paraNumber) return a.paraNumber < b.paraNumber ? -1 : 1;
  if (a.offset != b.offset) return a.offset < b.offset ? -1 : 1;
  return 0;
}

// Two overlapping ranges differ at their ends: shown 3..8 and next 5..10 give 3..5 and 8..10,
// while the common 5..8 is not repainted. A caret has no highlight, so a change from or to one
// gives the other range whole.
std::vector<RTextSelection::Range> RTextSelection::DifferenceRanges(const Range& shown, const Range& next) {
  const bool same = CompareLocations(shown.first, next.first) == 0 && CompareLocations(shown.second, next.second) == 0;
  if (same) return {};
  if (IsCaret(shown)) return IsCaret(next) ? std::vector<Range>{} : std::vector<Range>{next};
  if (IsCaret(next)) return {shown};
  if (CompareLocations(shown.second, next.second) == 0) return {Ordered(shown.first, next.first)};
  if (CompareLocations(shown.first, next.first) == 0) return {Ordered(shown.second, next.second)};
  // Ranges that touch, such as 2..5 and 5..9, become the single range 2..9.
  if (CompareLocations(shown.first, next.second) == 0 || CompareLocations(shown.second, next.first) == 0) {
    const scTextLocation& start = CompareLocations(shown.first, next.first) <= 0 ? shown.first : next.first;
    const scTextLocation& end = CompareLocations(shown.second, next.second) >= 0 ? shown.second : next.second;
    return {Range(start, end)};
  }
  return {Ordered(shown.first, next.first), Ordered(shown.second, next.second)};
}

// The level is 1 while the selection is shown, 0 inside a change and negative in nested ones. It
// starts at 0, so a first EndChange without a BeginChange is what shows the selection. Only the
// outermost call acts, and its `erase` is the one that counts; the level moves even without an
// engine selection, to keep the pairs balanced.
void RTextSelection::BeginChange(bool erase) {
  if (--fShownLevel != 0 || !fSelection) return;
  ConvertEngineStatus(SCSelectionGetLocations(fSelection, fShownMark, fShownPoint));
  if (CompareLocations(fShownMark, fShownPoint) == 0) {
    if (RCaret* caret = Caret()) caret->HideCaret();
  } else if (erase) {
    fLastRepaint.clear();
    Repaint(fShownMark, fShownPoint);
  }
  fErased = erase;
}

void RTextSelection::EndChange() {
  if (fShownLevel++ != 0 || !fSelection) return;
  fLastRepaint.clear();
  Range next;
  ConvertEngineStatus(SCSelectionGetLocations(fSelection, next.first, next.second));
  Range shown(fShownMark, fShownPoint);
  // After an erase nothing is highlighted, so the shown range is taken as a caret at the new start
  // and the whole new range gets painted.
  if (fErased) shown = Range(next.first, next.first);
  fErased = false;
  for (const Range& range : DifferenceRanges(shown, next)) Repaint(range.first, range.second);
  scContUnit* stream = StreamOf(fSelection);
  // Repaint has left the engine's selection on the last painted range; it must be back on the new
  // range before the caret is placed from it.
  ConvertEngineStatus(SCColumnSetSelection(stream, &next.first, &next.second, fSelection, 0));
  if (IsCaret(next)) {
    PlaceCaret();
    if (RCaret* caret = Caret()) caret->ShowCaret();
  }
}

void RTextSelection::Repaint(const scTextLocation& from, const scTextLocation& to) {
  scContUnit* stream = StreamOf(fSelection);
  ConvertEngineStatus(SCColumnSetSelection(stream, &from, &to, fSelection, 0));
  // The rectangles are appended to those of earlier ranges, so the loop below starts at the first
  // new one.
  const size_t first = fLastRepaint.size();
  gRepainting = this;
  const int32_t status = SCSelectionIterateRects(fSelection, CollectRect, nullptr);
  // Cleared before the status is checked, so that an error leaving here cannot leave the pointer
  // set.
  gRepainting = nullptr;
  ConvertEngineStatus(status);
  RTextView* view = fOwner ? fOwner->GetTextView() : nullptr;
  if (!view) return;
  const float scroll = view->GetScrollOffset().y;
  for (size_t i = first; i < fLastRepaint.size(); ++i) {
    const scRect& r = fLastRepaint[i];
    view->InvalidateVectorRect(RRealVectorRect(RRealRect(static_cast<float>(r.left), r.top - scroll,
                                                         static_cast<float>(r.right), r.bottom - scroll)),
                               false);
  }
}

void RTextSelection::PlaceCaret() {
  gRepainting = this;
  const int32_t status = SCSelectionIterateRects(fSelection, PlaceCaretRect, nullptr);
  gRepainting = nullptr;
  ConvertEngineStatus(status);
}

RSelectionSaver::RSelectionSaver(scSelection* selection) : m_pSelection(selection) {
  ConvertEngineStatus(SCSelectionGetLocations(selection, m_Mark, m_Point));
}

RSelectionSaver::~RSelectionSaver() {
  if (!m_fArmed) return;
  scContUnit* stream = nullptr;
  RefCountPtr<stSpec> spec;
  // The statuses are tested or dropped here rather than converted, because a destructor must not
  // let an error out. The selection has to outlive the saver.
  if (SCSelectionGetSpec(m_pSelection, stream, spec) == 0)
    SCColumnSetSelection(stream, &m_Mark, &m_Point, m_pSelection, 0);
}
