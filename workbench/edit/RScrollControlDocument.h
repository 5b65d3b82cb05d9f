// The document of a scrolling control view: a control document whose views scroll and
// zoom (RScrollControlView).
#pragma once

#include "RControlDocument.h"

class RScrollControlDocument : public RControlDocument {
 public:
  RControlView* CreateView(CWnd* dialog, UINT controlId) override;
};
