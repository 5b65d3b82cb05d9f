// The headline dialog's preview: a control document holding the private headline that
// the dialog edits, shown in a dialog control that takes no clicks and no drops.
#pragma once

#include "RControlDocument.h"
#include "RControlView.h"

class RHeadlinePreviewDocument : public RControlDocument {
 public:
  RHeadlinePreviewDocument() = default;

  // An RHeadlinePreviewView over the dialog's control; null without the control.
  RControlView* CreateView(CWnd* dialog, UINT controlId) override;
};

class RHeadlinePreviewView : public RControlView {
 public:
  RHeadlinePreviewView(CWnd* dialog, UINT controlId, RControlDocument* document);

  void OnXLButtonDown(const RRealPoint& point, YModifierKey modifiers) override;
  uint32_t OnXDragEnter(RDataTransferSource& source, uint32_t keyFlags, const RRealPoint& point) override;
};
