// CPictureStatusBar: the main frame's status bar with the three page buttons (front,
// inside, back) centred in it and the zoom button left of the second pane.
#pragma once

#include "CPictureButton.h"
#include "mfc/CControlBar.h"
#include "mfc/CMenu.h"

class CPictureStatusBar : public CStatusBar {
 public:
  static constexpr UINT kZoomMenuId = 18523;

  CPictureStatusBar();
  ~CPictureStatusBar() override;

  // False as soon as a button cannot be made.
  virtual bool CreateButtons();
  void UpdateLayout(bool repaint);
  // 0: 8274, 1: 8275, 2: 8276; null for any other index.
  CPictureButton* GetPageButton(int index);
  // Hides page button `index`, or shows it pushed when it is the current panel's.
  void ShowPageButton(int index, bool show);
  // With an active project: pushed when `flag` is set and `index` is the current panel.
  void CheckPageButton(int index, bool flag);
  CPictureTextButton& GetZoomButton() { return m_ZoomButton; }
  CMenu& GetZoomMenu() { return m_ZoomMenu; }
  // "%2d%%" of the zoom level rounded as the program rounds coordinates.
  static CString FormatZoom(float zoomLevel);
  // The panes, then the four buttons, through `target`'s routing.
  void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;

 protected:
  // The zoom level of the view that shows the current panel; false without one.
  virtual bool GetZoomLevel(float& zoomLevel);
  // The active project's current panel index; false without an active project.
  virtual bool GetCurrentPanelIndex(int& index);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnRButtonUp(UINT flags, CPoint point);
  // The zoom menu under the zoom button; the chosen zoom goes to the main frame.
  afx_msg void OnZoomButton();
  afx_msg void OnUpdateZoomButton(CCmdUI* cmdUI);
  // The page commands run on the active project.
  afx_msg void OnPageButton(UINT id);
  afx_msg void OnUpdatePageButton(CCmdUI* cmdUI);
  DECLARE_MESSAGE_MAP()

 private:
  CPictureButton m_FrontButton;
  CPictureButton m_InsideButton;
  CPictureButton m_BackButton;
  CPictureTextButton m_ZoomButton;
  CMenu m_ZoomMenu;
  CMenu m_SecondMenu;
};
