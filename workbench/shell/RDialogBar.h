// RDialogBar: the base of the program's dialog bars: the flyover button lit now, the
// fly-by help timers, popup menus copied from menu resources, the active view.
#pragma once

#include "mfc/CControlBar.h"
#include "mfc/CMenu.h"
#include "win/commctrl.h"

class RFlyoverButton;
class RView;

class RDialogBar : public CDialogBar {
 public:
  // The fly-by wait after a button lights up.
  static constexpr UINT kFlyByDelayMs = 200;

  RDialogBar() = default;

  virtual void OnProjectActivated() {}
  virtual void OnProjectDeactivated() {}
  // Null does nothing; on lights `button` (putting out the one lit before) and starts
  // the fly-by wait; off puts the light out. Returns 1.
  virtual int SetFlyoverButton(RFlyoverButton* button, int on);
  // The child control under `point` (client coordinates), its id in `info` when given;
  // -1 over none.
  virtual INT_PTR OnToolHitTest(CPoint point, TOOLINFO* info) const;

  void ClearFlyoverButton();
  RFlyoverButton* GetFlyoverButton() const { return m_pFlyoverButton; }
  // Builds `menu` from the menu resource once, submenus deep-copied (so they outlive
  // the loaded resource menu); an empty menu when the resource is missing.
  static void BuildPopupMenu(CMenu& menu, UINT menuId);
  // The items a popup shows of a loaded menu resource: those of its one popup when the
  // resource wraps them in one (as the resource library's menus do), else its own.
  static HMENU PopupItemsOf(HMENU loaded);
  // Shows menu `menuId` to the right of control `controlId`; the command goes to the
  // main window.
  void ShowPopupMenu(UINT controlId, UINT menuId);
  // The active document's active view, or null.
  static RView* GetActiveView();
  // Sends command `id` to the main window and waits for it; the bar's own handlers
  // let it pass meanwhile, so a button that sends its own id is not run again.
  void SendCommandToMainWindow(UINT id);
  BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;

 protected:
  afx_msg LRESULT OnFlyoverMessage(WPARAM wParam, LPARAM lParam);
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg LRESULT OnNcHitTest(CPoint point);
  DECLARE_MESSAGE_MAP()

 private:
  void SetStatusText(int id);

  RFlyoverButton* m_pFlyoverButton = nullptr;
  CMenu m_PopupMenu;
  int m_LastStatus = -1;
  int m_SendingCommands = 0;
};
