// The text view's mouse cursor and context menus, which follow the selection.
#include "RApplication.h"
#include "RApplicationGlobals.h"
#include "RCursor.h"
#include "RMenu.h"
#include "RTextDocument.h"
#include "RTextSelectionPrimitives.h"
#include "RTextView.h"
#include "TextGlobals.h"

namespace {

constexpr uint32_t kSelectionCursorId = 15000;
constexpr uint32_t kIBeamCursorId = 32513;
constexpr uint32_t kInactiveMenuId = 15100;
constexpr uint32_t kCaretMenuId = 15101;
constexpr uint32_t kSelectionMenuId = 15102;

}  // namespace

void RTextView::OnXSetCursor(const RRealPoint& point, YModifierKey) {
  RApplicationGlobals* globals = RApplication::GetApplicationGlobals();
  if (!globals || !globals->m_pCursor) return;
  bool inside = false;
  try {
    inside = PointInSelection(point);
  } catch (...) {
    // A point the engine cannot place is outside the selection: the text cursor shows.
  }
  globals->m_pCursor->SetCursor(inside ? kSelectionCursorId : kIBeamCursorId);
}

RPopupMenu* RTextView::GetContextMenu() {
  RTextDocument& document = *GetTextDocument();
  if (!document.IsActive()) return new RPopupMenu(kInactiveMenuId);
  bool selected = false;
  {
    RLock engine(gEngineLock);
    scSelection* selection = document.GetSelection();
    selected = selection && SelectionHasText(selection);
  }
  return new RPopupMenu(selected ? kSelectionMenuId : kCaretMenuId);
}
