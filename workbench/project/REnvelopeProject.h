// Envelopes and statements: one panel, the envelope face, placed on the paper for the
// print settings' feed position; for previews centred and scaled into the printable
// area instead.
#pragma once

#include "RPanel.h"
#include "RProject.h"

class REnvelopeProject : public RProject {
 public:
  using RProject::RProject;

  RPanel* CreatePanel(uint16_t index, RPrinter* printer, bool loading) override;
  // Previews lay the envelope out centred in the printable area, whatever the feed.
  RBitmapImage* CreatePreviewBitmap(const RIntSize& size, const RColor& fill, int bitDepth) override;
  // 1 lays the panel out for the feed position, 0 for previews; lays it out again.
  virtual void SetEnvelopeOption(int32_t option);
  int32_t GetEnvelopeOption() const { return m_FeedLayout; }

 private:
  int32_t m_FeedLayout = 1;
};

class REnvelopePanel : public RPanel {
 public:
  using RPanel::RPanel;

  void RenderAtItemPosition(RDrawingSurface& surface, const R2dTransform& transform, RPrinter* printer,
                            const RIntRect& clipRect, int32_t index, RPrinterStatus* status, bool noClip) override;
  // The outline of the unfolded envelope, printed only, for the cut-out template.
  void RenderOutlineOnScreen(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect) override;
  void CalculateLayout(RPrinter* printer, const RIntRect& panelRect, const RIntRect& paperRect) override;
  virtual void PlaceForFeedPosition(RPrinter* printer, const RIntRect& paperRect, RIntRect& envelope);

 private:
  RIntRect GetEnvelopeRect() const;
  // The feed position of the print settings; -1 without them.
  int32_t GetFeedPosition() const;
  bool IsFeedLayout() const;
};
