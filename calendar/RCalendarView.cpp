/*
 * Turns mouse, menu and edit requests on a calendar into selection and editing calls on its
 * document. The document hit-tests points in the view's own units: a cell is selected or opened, a
 * double click on the grid runs the grid style, and other clicks outside the cells go to the
 * parent. Opening a cell goes out through the parent's CallEditComponent and may come back to
 * OnEditComponent, so m_fEditingCell marks that round trip. The constructor of each kind ends with
 * FinishConstruction, and the yearly kind sets its layout before that.
 */
#include "RCalendarView.h"

#include <new>

#include "RApplication.h"
#include "RApplicationGlobals.h"
#include "RCalendarDocuments.h"
#include "RCalendarInterfaces.h"
#include "RComponentActions.h"
#include "RCursor.h"
#include "RMenu.h"

namespace {

constexpr uint32_t kCalendarCursor = 10000;
constexpr uint32_t kGridMenu = 15808;
constexpr uint32_t kCellMenu = 15809;

}  // namespace

RCalendarView::RCalendarView(const RVectorRect<float>& bounds, RComponentDocument* document, RView* parent)
    : RComponentView(bounds, document, parent) {}

RCalendarView::~RCalendarView() = default;

void RCalendarView::FinishConstruction(const RVectorRect<float>& bounds) {
  // The document receives this view while it is still being constructed, so the call belongs at
  // the end of the concrete kind's constructor, not in the shared base constructor.
  GetCalendarDocument().OnCalendarViewCreated(GetParentView(), this, bounds);
}

RCalendarDocument& RCalendarView::GetCalendarDocument() const {
  // The cast is unchecked: a calendar view must be created with an RCalendarDocument.
  return static_cast<RCalendarDocument&>(*GetComponentDocument());
}

int32_t RCalendarView::GetSelectedCellIndex() const {
  int32_t index = 0;
  return GetCalendarDocument().GetSelection(index) == kSelectCell ? index : -1;
}

void RCalendarView::RenderCalendar(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& clip) {
  RComponentView::Render(surface, transform, clip);
}

// ---- Mouse --------------------------------------------------------------------------

void RCalendarView::PassClickToParent(const RRealPoint& point, YModifierKey modifiers) {
  RView* parent = GetParentView();
  if (parent == nullptr) return;
  if (parent->GetActiveComponent() == this) parent->DeactivateComponentView();
  // The bounding rectangle's transform turns the point into the parent's units. If it only shifts
  // by (100, 50), a click at (10, 20) reaches the parent as (110, 70).
  parent->OnXLButtonDown(point * GetBoundingRect().GetTransform(), modifiers);
}

void RCalendarView::OnXLButtonDown(const RRealPoint& point, YModifierKey modifiers) {
  RCalendarDocument& document = GetCalendarDocument();
  int32_t index = 0;
  // The point is already in the view's units, so the hit test gets an identity transform.
  const int32_t kind = document.HitTest(GetReferenceSize(), R2dTransform(), point, index);
  if (kind == kSelectGrid && GetClickCount() == 2) {
    RunGridStyle();
    return;
  }
  if (kind == kSelectCell) {
    if (GetClickCount() == 1) {
      document.SetSelection(GetReferenceSize(), kSelectCell, index);
    } else if (GetClickCount() == 2) {
      document.SetSelection(GetReferenceSize(), kSelectCell, index);
      EditSelectedCell(point);
    }
    // A click on a cell stays here even when the count is neither 1 nor 2. A single click on the
    // grid, by contrast, falls through to the parent.
    return;
  }
  PassClickToParent(point, modifiers);
}

void RCalendarView::OnXLButtonDoubleClick(const RRealPoint& point, YModifierKey modifiers) {
  // The count is set by hand so that OnXLButtonDown takes its double-click branch.
  SetClickCount(2);
  OnXLButtonDown(point, modifiers);
}

void RCalendarView::EditSelectedCell(const RRealPoint& point) {
  RView* parent = GetParentView();
  // A request made while one is already running is dropped, which stops the view and its parent
  // from calling each other endlessly.
  if (parent == nullptr || m_fEditingCell) return;
  m_fEditingCell = true;
  try {
    parent->CallEditComponent(this, kDoubleClick, point);
  } catch (...) {
    // Without this reset an exception would leave the flag set, and no cell could be opened in
    // this view again.
    m_fEditingCell = false;
    throw;
  }
  m_fEditingCell = false;
}

void RCalendarView::RunGridStyle() {
  if (GetCalendarDocument().EditGridAttributes(GetReferenceSize())) Invalidate(true);
}

void RCalendarView::OnXSetCursor(const RRealPoint& point, YModifierKey modifiers) {
  int32_t index = 0;
  if (GetCalendarDocument().HitTest(GetReferenceSize(), R2dTransform(), point, index) == kSelectCell) {
    RView::OnXSetCursor(point, modifiers);
    return;
  }
  RApplicationGlobals* globals = RApplication::GetApplicationGlobals();
  if (globals != nullptr && globals->m_pCursor != nullptr) globals->m_pCursor->SetCursor(kCalendarCursor);
}

void RCalendarView::OnXContextMenu(const RRealPoint& point) {
  RCalendarDocument& document = GetCalendarDocument();
  int32_t index = 0;
  const int32_t kind = document.HitTest(GetReferenceSize(), R2dTransform(), point, index);
  // The selection follows the pointer before the base class handles the event, because
  // GetContextMenu picks its menu from the selection.
  if (kind == kSelectGrid || kind == kSelectCell) document.SetSelection(GetReferenceSize(), kind, index);
  RComponentView::OnXContextMenu(point);
}

RPopupMenu* RCalendarView::GetContextMenu() {
  // The cell menu needs both an active document and a selected cell; otherwise the grid menu is
  // used.
  const bool cell = GetCalendarDocument().IsActive() && GetSelectedCellIndex() >= 0;
  return new (std::nothrow) RPopupMenu(cell ? kCellMenu : kGridMenu);
}

bool RCalendarView::CanSingleClickActivate(const RRealPoint& point) const {
  // The point comes in the parent's units and is brought back into the view's. A transform that
  // cannot be inverted gives no usable point, so the answer is false.
  R2dTransform inverse = GetBoundingRect().GetTransform();
  if (!inverse.Invert()) return false;
  int32_t index = 0;
  return GetCalendarDocument().HitTest(GetReferenceSize(), R2dTransform(), point * inverse, index) == kSelectCell;
}

// ---- Editing in place ---------------------------------------------------------------

void RCalendarView::OnEditComponent(EActivationMethod method, const RRealPoint& point) {
  RView* parent = GetParentView();
  // The render cache stays off during editing in place; DeactivateComponent turns it on again.
  EnableRenderCache(false);
  if (parent != nullptr) GetCalendarDocument().SendAction(new (std::nothrow) RActivateComponentAction(parent, this));
  // The main view's point is in its units; a cell's own edit request comes in ours.
  R2dTransform inverse = GetBoundingRect().GetTransform();
  // While a cell edit is under way the condition stops at the flag, so inverse is neither inverted
  // nor used. If inverting fails, the point is taken as it stands.
  const RRealPoint local = m_fEditingCell || !inverse.Invert() ? point : point * inverse;
  SetClickCount(0);
  switch (method) {
    case kSingleClick:
      SetClickCount(1);
      OnXLButtonDown(local, 0);
      break;
    case kDoubleClick:
      // A double click is replayed as two presses: count 1 selects the cell, count 2 opens it. If
      // the parent sends the request back during that second press, m_fEditingCell is set and only
      // the selection is repeated.
      SetClickCount(1);
      OnXLButtonDown(local, 0);
      if (m_fEditingCell) break;
      SetClickCount(2);
      OnXLButtonDown(local, 0);
      break;
    case kMenuCommand:
    case kKeyboard:
      // These methods have no meaningful point, so the grid as a whole is selected and its style
      // is run.
      GetCalendarDocument().SetSelection(GetReferenceSize(), kSelectGrid, 0);
      RunGridStyle();
      break;
    default: break;
  }
}

void RCalendarView::ActivateComponent() {
  RComponentView::ActivateComponent();
  GetCalendarDocument().OnXActivate(true);
}

void RCalendarView::DeactivateComponent() {
  EnableRenderCache(true);
  // The reverse of ActivateComponent: the document is told first, and the base class finishes
  // last.
  GetCalendarDocument().OnXActivate(false);
  RComponentView::DeactivateComponent();
}

// ---- Interfaces ---------------------------------------------------------------------

bool RCalendarView::GetInterfaceId(YCommandID commandId, uint32_t& interfaceId) const {
  if (!RComponentView::GetInterfaceId(commandId, interfaceId)) return false;
  // GetInterface refuses the same id, so a lookup by command and a direct request agree; a change
  // to one needs the other.
  return interfaceId != kTintInterfaceId;
}

RInterface* RCalendarView::GetInterface(uint32_t interfaceId) const {
  if (interfaceId == kTintInterfaceId) return nullptr;
  // With no text in the cells there is nothing to check, so the caller gets null before the table
  // is searched.
  if (interfaceId == kSpellCheckInterfaceId && !RCalSpellCheckInterface::HasText(GetCalendarDocument())) return nullptr;
  struct Row {
    uint32_t id;
    RInterface* (*factory)(const RCalendarView&);
  };
  static const Row kRows[] = {{kDateTimeInterfaceId, RCalendarDateTimeInterfaceImp::CreateInterface},
                              {kCalendarInterfaceId, RCalendarInterfaceImp::CreateInterface},
                              {kSpellCheckInterfaceId, RCalSpellCheckInterface::CreateInterface}};
  // Ids found here never reach the base class, even when the factory returns null for lack of
  // memory.
  for (const Row& row : kRows) {
    if (row.id == interfaceId) return row.factory(*this);
  }
  return RComponentView::GetInterface(interfaceId);
}

// ---- The kinds ----------------------------------------------------------------------

RYearlyCalendarView::RYearlyCalendarView(const RVectorRect<float>& bounds, RComponentDocument* document, RView* parent)
    : RCalendarView(bounds, document, parent) {
  // The base constructor cannot reach this override, so it is called here, before
  // FinishConstruction, which needs the month layout in place.
  RYearlyCalendarView::SetBoundingRect(bounds);
  FinishConstruction(bounds);
}

// Every method leads to the grid style. Unlike the base version, this sends no activation action
// and leaves the render cache alone.
void RYearlyCalendarView::OnEditComponent(EActivationMethod, const RRealPoint&) {
  if (GetCalendarDocument().EditGridAttributes(GetReferenceSize())) Invalidate(true);
}

bool RYearlyCalendarView::CanSingleClickActivate(const RRealPoint&) const { return false; }

void RYearlyCalendarView::SetBoundingRect(const RRealVectorRect& rect) {
  RComponentView::SetBoundingRect(rect);
  // This cast is also unchecked: a yearly view needs a yearly document. The layout is chosen from
  // the size before the rectangle's transform, so it is set again whenever the bounds are set.
  auto& document = static_cast<RYearlyCalendarDocument&>(GetCalendarDocument());
  document.GetYearGrid().SetLayoutFor(rect.GetUntransformedSize());
}

RMonthlyCalendarView::RMonthlyCalendarView(const RVectorRect<float>& bounds, RComponentDocument* document,
                                           RView* parent)
    : RCalendarView(bounds, document, parent) {
  FinishConstruction(bounds);
}

RWeeklyCalendarView::RWeeklyCalendarView(const RVectorRect<float>& bounds, RComponentDocument* document, RView* parent)
    : RCalendarView(bounds, document, parent) {
  FinishConstruction(bounds);
}

RDailyCalendarView::RDailyCalendarView(const RVectorRect<float>& bounds, RComponentDocument* document, RView* parent)
    : RCalendarView(bounds, document, parent) {
  FinishConstruction(bounds);
}
