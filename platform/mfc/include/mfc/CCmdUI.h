// The user-interface item a command updates: a menu item, a control, or whatever a
// derived class stands for. DoUpdate asks the target's update handler; the handler
// calls Enable, SetCheck, SetRadio or SetText.
#pragma once

#include "mfc/CCmdTarget.h"

class CMenu;

class CCmdUI {
 public:
  CCmdUI() = default;
  virtual ~CCmdUI() = default;

  // The base forms act on item m_nIndex (a position) of m_pMenu when set, else on
  // m_pOther (a window) when set.
  virtual void Enable(BOOL on = TRUE);
  // 0 unchecked, 1 checked, 2 indeterminate.
  virtual void SetCheck(int check = 1);
  virtual void SetRadio(BOOL on = TRUE);
  virtual void SetText(LPCSTR text);
  // Lets the routing go on to the next command target after this handler.
  void ContinueRouting() { m_bContinueRouting = TRUE; }

  // Offers the item to `target`. Ids 0 and separators (low word 0xFFFF) are left
  // alone. With `disableIfNoHandler`, an item that no handler enabled or disabled
  // and that has no command handler is disabled. TRUE when a handler took it.
  BOOL DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler);

  UINT m_nID = 0;
  UINT m_nIndex = 0;
  CMenu* m_pMenu = nullptr;
  CMenu* m_pSubMenu = nullptr;
  CMenu* m_pParentMenu = nullptr;
  CWnd* m_pOther = nullptr;
  BOOL m_bEnableChanged = FALSE;
  BOOL m_bContinueRouting = FALSE;
  UINT m_nIndexMax = 0;
};
