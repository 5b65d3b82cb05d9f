// The program's main window: the framework's MDI main frame with the picture status bar
// along the bottom, the main bar along the top, the component bar on the left and, for
// label projects, the label navigator on the right. The bars answer commands before
// the frame and the views; the frame answers the help menu, closes all documents, asks
// to turn the paper between two printing passes and keeps the colours and the bars
// right as the program gains and loses activation.
#pragma once

#include <memory>

#include "CPictureStatusBar.h"
#include "RComponentDialogBar.h"
#include "RLabelNavigatorDialogBar.h"
#include "RMainDialogBar.h"
#include "RMainframe.h"
#include "StringIds.h"
#include "mfc/CMenu.h"

class RFrameProjectShell;

class RCalimorMainframe : public RMainframe {
  DECLARE_DYNCREATE(RCalimorMainframe)

 public:
  static constexpr UINT kMainBarBackground = 11420;
  static constexpr UINT kComponentBarBackground = 11421;
  static constexpr UINT kManualFileString = kStrManualFile;

  RCalimorMainframe();
  ~RCalimorMainframe() override;

  CPictureStatusBar& GetStatusBar() { return m_StatusBar; }
  RMainDialogBar& GetMainDialogBar() { return m_MainDialogBar; }
  RComponentDialogBar& GetComponentDialogBar() { return m_ComponentDialogBar; }
  RLabelNavigatorDialogBar& GetLabelNavigatorDialogBar() { return m_LabelNavigatorDialogBar; }

  // Lays the status bar's buttons out again and repaints them (after a zoom change).
  void UpdateStatusBarLayout();
  // Fills `popup` from menu resource `menuId` once; later calls keep what it holds.
  void BuildPopupMenu(CMenu& popup, UINT menuId);
  // Shows `popup` at `point` (client coordinates of `pointWindow`, screen without
  // one); the chosen command goes to `notifyWindow`, this frame when null.
  void TrackPopupMenu(CMenu& popup, UINT menuId, CPoint point, CWnd* pointWindow, CWnd* notifyWindow);
  // The manual in the program's folder.
  static CString GetManualPath();

  BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;

  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnDestroy();
  // Closes the active document until none is left or the user keeps one.
  afx_msg void OnCloseAll();

 protected:
  afx_msg void OnPaletteChanged(CWnd* changer);
  afx_msg BOOL OnQueryNewPalette();
  afx_msg void OnFontChange();
  afx_msg LRESULT OnTurnPaperPrompt(WPARAM wParam, LPARAM lParam);
  afx_msg void OnAbout();
  afx_msg void OnUserManual();
  afx_msg void OnUpdateUserManual(CCmdUI* cmdUI);
  afx_msg void OnWebSite();
  afx_msg void OnUpdateStatusBarMenu(CCmdUI* cmdUI);
  afx_msg LRESULT OnActivateTopLevel(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  CPictureStatusBar m_StatusBar;
  RMainDialogBar m_MainDialogBar;
  RComponentDialogBar m_ComponentDialogBar;
  RLabelNavigatorDialogBar m_LabelNavigatorDialogBar;
  std::unique_ptr<RFrameProjectShell> m_pProjectShell;
};
