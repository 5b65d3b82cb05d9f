// The framework's main frame and document frame: the MDI frame of the program and the
// frame of each standalone document inside it.
#pragma once

#include "mfc/CMDIFrameWnd.h"

class RStandaloneDocument;

class RMainframe : public CMDIFrameWnd {
  DECLARE_DYNCREATE(RMainframe)

 public:
  RMainframe() = default;
  // The document of the active document frame, or null.
  RStandaloneDocument* GetActiveStandaloneDocument();
};

class RMdiChildFrame : public CMDIChildWnd {
  DECLARE_DYNCREATE(RMdiChildFrame)

 public:
  RMdiChildFrame() = default;
};
