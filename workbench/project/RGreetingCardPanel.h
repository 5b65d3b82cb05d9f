// The panels of a folded card: front (0), back (1) and inside (2). They keep clear of
// the fold margins, fit their proportions into the card area, draw the fold line of
// a whole-inside spread and print the extra copies of card stock that carries several
// cards per sheet.
#pragma once

#include "GreetingCardLayout.h"
#include "RPanel.h"

class RGreetingCardPanel : public RPanel {
 public:
  using RPanel::RPanel;

  RRealRect GetPrintableArea(RPrinter* printer) const override;
  void RenderAtItemPosition(RDrawingSurface& surface, const R2dTransform& transform, RPrinter* printer,
                            const RIntRect& clipRect, int32_t index, RPrinterStatus* status, bool noClip) override;
  void RenderFrame(RDrawingSurface&, const R2dTransform&, const RIntRect&) override {}
  void RenderOutline(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect) override;
  void CalculateLayout(RPrinter* printer, const RIntRect& panelRect, const RIntRect& paperRect) override;
  int32_t GetPrintStepCount() const override;
  // Fits the panel's proportions into the paper rectangle cut by every item.
  void CalculateScale(float aspect, const RIntRect& paperRect, const RIntRect& clipRect, RIntRectList& rects) override;

  virtual void RenderSecondCopy(RDrawingSurface& surface, const R2dTransform& transform, RPrinter* printer,
                                const RIntRect& clipRect, int32_t index, RPrinterStatus* status, bool noClip);
  virtual bool HasSecondCopy() const;
  virtual bool HasFoldLine() const;
  virtual bool IsSpecialCardType() const;
  virtual void GetBorderInsetRect(RIntRect& rect, const RFoldMargins& margins) const;
  virtual void PlacePanelRect(RIntRect&, const RFoldMargins&) const {}

 protected:
  int32_t GetIndex() const;
  int32_t GetType() const;
  int32_t GetOrientation() const;
  // The base item rendering with the transform moved by `offset` before its own mapping.
  void RenderCopyAt(RDrawingSurface& surface, const R2dTransform& transform, RPrinter* printer,
                    const RIntRect& clipRect, int32_t index, RPrinterStatus* status, bool noClip,
                    const RRealSize& offset);
  // The card area of the record in local units.
  RRealRect GetCardArea() const;
};

class RStockBorderedGreetingCardPanel : public RGreetingCardPanel {
 public:
  using RGreetingCardPanel::RGreetingCardPanel;
  RRealRect GetPrintableArea(RPrinter* printer) const override;
};

class RExteriorStockBorderedGreetingCardPanel : public RStockBorderedGreetingCardPanel {
 public:
  using RStockBorderedGreetingCardPanel::RStockBorderedGreetingCardPanel;
  void GetBorderInsetRect(RIntRect& rect, const RFoldMargins& margins) const override;
};

class RPictureGreetingCardPanel : public RExteriorStockBorderedGreetingCardPanel {
 public:
  using RExteriorStockBorderedGreetingCardPanel::RExteriorStockBorderedGreetingCardPanel;
  // Corner marks of the picture opening, on the front only.
  void RenderFrame(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect) override;
};

class RMiniFoldGreetingCardPanel : public RGreetingCardPanel {
 public:
  using RGreetingCardPanel::RGreetingCardPanel;
  RRealRect GetPrintableArea(RPrinter* printer) const override;
  int32_t GetPrintStepCount() const override;
  void RenderSecondCopy(RDrawingSurface& surface, const R2dTransform& transform, RPrinter* printer,
                        const RIntRect& clipRect, int32_t index, RPrinterStatus* status, bool noClip) override;
  void GetBorderInsetRect(RIntRect& rect, const RFoldMargins& margins) const override;
  void PlacePanelRect(RIntRect& rect, const RFoldMargins& margins) const override;
  virtual void GetMiniFoldRect(RIntRect& rect) const;
};
