/*
 * Intercepts left clicks on the calendar before the control sees them; all other messages pass
 * through.
 */
#include "RMonthYearCtrl.h"

#include "win/window.h"

LRESULT RMonthYearCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (!m_fMonthSelection && (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK)) {
    MCHITTESTINFO hit{};
    hit.cbSize = sizeof hit;
    hit.pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    HitTest(&hit);
    // The arrows' hit codes include the title bits, so the mask test alone would swallow them too.
    const bool arrow = hit.uHit == MCHT_TITLEBTNNEXT || hit.uHit == MCHT_TITLEBTNPREV;
    if ((hit.uHit & MCHT_TITLE) == MCHT_TITLE && !arrow) return 0;
  }
  return CMonthCalCtrl::WindowProc(message, wParam, lParam);
}
