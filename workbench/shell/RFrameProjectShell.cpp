/*
 * Gives access to the main frame's status bar, menus, label navigator and main dialog bar through
 * one object. Status bar calls pass straight on, the menu getters keep their submenu objects
 * between calls, and the navigator is created when it is first shown. The frame is held by
 * reference, so it must outlive the shell.
 */
#include "RFrameProjectShell.h"

#include "RCalimorMainframe.h"
#include "RMenu.h"

namespace {

// Zero-based places in the menu bar: 1 is its second entry.
constexpr int kEditMenuPosition = 1;
constexpr int kPageMenuPosition = 2;

}  // namespace

RFrameProjectShell::RFrameProjectShell(RCalimorMainframe& frame) : m_Frame(frame) {}

RFrameProjectShell::~RFrameProjectShell() = default;

void RFrameProjectShell::ShowPageButton(int32_t button, bool show) { m_Frame.GetStatusBar().ShowPageButton(button, show); }

void RFrameProjectShell::CheckPageButton(int32_t button, bool check) {
  m_Frame.GetStatusBar().CheckPageButton(button, check);
}

// The object is made again when the frame's menu bar has changed since (a document's
// menu replaces the frame's own).
RMenu* RFrameProjectShell::SubMenu(std::unique_ptr<RMenu>& kept, HMENU& keptFrom, int position) {
  HMENU bar = ::GetMenu(m_Frame.GetSafeHwnd());
  if (bar == nullptr) return nullptr;
  if (!kept || keptFrom != bar) {
    // The shell owns this object, so a returned pointer holds only until a call finds another menu
    // bar. A null result is looked up again at the next call.
    kept.reset(RMenu(bar).GetSubMenu(position));
    keptFrom = bar;
  }
  return kept.get();
}

RMenu* RFrameProjectShell::GetPageMenu() { return SubMenu(m_pPageMenu, m_hPageMenuBar, kPageMenuPosition); }

RMenu* RFrameProjectShell::GetEditMenu() { return SubMenu(m_pEditMenu, m_hEditMenuBar, kEditMenuPosition); }

void RFrameProjectShell::ShowLabelNavigator(RProject* project, bool show) {
  RLabelNavigatorDialogBar& navigator = m_Frame.GetLabelNavigatorDialogBar();
  if (show) {
    // True means the bar was just created and still needs its background; otherwise it is handed
    // the project and activated.
    if (navigator.Create(&m_Frame, project)) {
      navigator.SetBackgroundBitmap(RLabelNavigatorDialogBar::kBackgroundBitmap);
    } else {
      navigator.SetProject(project);
      navigator.OnProjectActivated();
    }
  } else {
    navigator.OnProjectDeactivated();
  }
  // Without a window, as when hiding comes before the first show, there is nothing to lay out.
  if (navigator.GetSafeHwnd()) m_Frame.ShowControlBar(&navigator, show, FALSE);
}

bool RFrameProjectShell::ShowLabelInNavigator(int32_t index) {
  RLabelNavigatorDialogBar& navigator = m_Frame.GetLabelNavigatorDialogBar();
  if (!navigator.GetSafeHwnd() || navigator.GetProject() == nullptr) return false;
  navigator.SendMessage(RLabelNavigatorDialogBar::kPanelSwitchedMessage, static_cast<WPARAM>(index), 0);
  return true;
}

void RFrameProjectShell::OnProjectActivated(bool activated) {
  RMainDialogBar& mainBar = m_Frame.GetMainDialogBar();
  if (mainBar.GetSafeHwnd()) {
    if (activated)
      mainBar.OnProjectActivated();
    else
      mainBar.OnProjectDeactivated();
  }
  // Runs for both activation and deactivation, even when the main bar has no window.
  m_Frame.UpdateStatusBarLayout();
}
