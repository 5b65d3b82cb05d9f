// The window's menus and the update of a pop-up's items as it opens.
#include <algorithm>

#include "mfc/CCmdUI.h"
#include "mfc/CMenu.h"
#include "mfc/CWnd.h"
#include "safe_handle.h"

namespace {

// Commands of the system menu are never disabled for want of a handler.
constexpr UINT kFirstSystemCommand = 0xF000;

}  // namespace

CMenu* CWnd::GetMenu() const { return CMenu::FromHandle(::GetMenu(m_hWnd)); }

BOOL CWnd::SetMenu(CMenu* menu) { return ::SetMenu(m_hWnd, zyl::mfc::SafeHmenuOf(menu)); }

void CWnd::DrawMenuBar() { ::DrawMenuBar(m_hWnd); }

CMenu* CWnd::GetSystemMenu(BOOL revert) const { return CMenu::FromHandle(::GetSystemMenu(m_hWnd, revert)); }

void CWnd::OnInitMenuPopup(CMenu* popup, UINT, BOOL sysMenu) {
  Default();
  if (sysMenu || popup == nullptr) return;
  CCmdUI state;
  state.m_pMenu = popup;
  int count = popup->GetMenuItemCount();
  for (int index = 0; index < count; ++index) {
    const UINT id = popup->GetMenuItemID(index);
    // Separators have nothing to update; pop-ups are updated when they open.
    if (id == 0 || id == static_cast<UINT>(-1)) continue;
    state.m_nIndex = static_cast<UINT>(index);
    state.m_nIndexMax = static_cast<UINT>(count);
    state.m_nID = id;
    state.DoUpdate(this, m_bAutoMenuEnable && id < kFirstSystemCommand);
    // A handler may put several items in place of its own (a list of recent files):
    // go on after them.
    const int now = popup->GetMenuItemCount();
    index = std::max(index + now - count, -1);
    count = now;
  }
}
