/*
 * Applies enabling, check marks and text to one user interface item, which is either a menu item
 * found by position or a window. The menu is tried first in each method, and with neither set
 * there is no visible effect.
 */
#include "mfc/CCmdUI.h"

#include "mfc/CMenu.h"
#include "mfc/CWnd.h"

void CCmdUI::Enable(BOOL on) {
  // Set even if there is nothing to enable: it tells DoUpdate that a handler has decided, so the
  // item is not greyed by default.
  m_bEnableChanged = TRUE;
  if (m_pMenu != nullptr) {
    m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (on ? MF_ENABLED : MF_GRAYED));
  } else if (m_pOther != nullptr) {
    m_pOther->EnableWindow(on);
  }
}

void CCmdUI::SetCheck(int check) {
  if (m_pMenu != nullptr) {
    m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (check != 0 ? MF_CHECKED : MF_UNCHECKED));
    return;
  }
  // Only buttons have a check of their own.
  if (m_pOther != nullptr && (m_pOther->SendMessage(WM_GETDLGCODE) & DLGC_BUTTON))
    m_pOther->SendMessage(BM_SETCHECK, static_cast<WPARAM>(check));
}

void CCmdUI::SetRadio(BOOL on) {
  if (m_pMenu != nullptr) {
    // The item keeps its other type bits and shows a bullet while checked.
    MENUITEMINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE;
    if (m_pMenu->GetMenuItemInfo(m_nIndex, &info, TRUE)) {
      info.fType |= MFT_RADIOCHECK;
      m_pMenu->SetMenuItemInfo(m_nIndex, &info, TRUE);
    }
  }
  // On a control, this is all that a radio mark does; only menu items need the type change above.
  SetCheck(on ? 1 : 0);
}

void CCmdUI::SetText(LPCSTR text) {
  if (m_pMenu != nullptr) {
    MENUITEMINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STRING;
    // A menu item gets an empty string for null. The cast is needed because the structure's field
    // is not const, though setting only reads the text.
    info.dwTypeData = const_cast<LPSTR>(text != nullptr ? text : "");
    m_pMenu->SetMenuItemInfo(m_nIndex, &info, TRUE);
  } else if (m_pOther != nullptr) {
    m_pOther->SetWindowText(text);
  }
}
