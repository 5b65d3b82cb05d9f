// The program's main window: the framework's MDI main frame with its status bar; it
// closes all documents on request.
#pragma once

#include "RMainframe.h"
#include "mfc/CControlBar.h"

class RCalimorMainframe : public RMainframe {
  DECLARE_DYNCREATE(RCalimorMainframe)

 public:
  RCalimorMainframe() = default;

  CStatusBar& GetStatusBar() { return m_StatusBar; }

  afx_msg int OnCreate(LPCREATESTRUCT cs);
  // Closes the active document until none is left or the user keeps one.
  afx_msg void OnCloseAll();

  DECLARE_MESSAGE_MAP()

 private:
  CStatusBar m_StatusBar;
};
