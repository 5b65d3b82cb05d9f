// The view of square, row and column graphics and timepieces, and the base of the
// other graphic views: hits on the drawn pixels, the colour of one-colour graphics,
// the graphic interfaces by id, and editing by picking a graphic from a library.
#pragma once

#include "RComponentView.h"

class RGraphicDocument;

class RGraphicView : public RComponentView {
 public:
  RGraphicView(const RVectorRect<float>& bounds, RComponentDocument* document, RView* parent);
  ~RGraphicView() override;

  void OnXDisplayChange() override;
  // Runs the edit-graphic action; its errors are dropped.
  void OnEditComponent(EActivationMethod method, const RRealPoint& point) override;
  // On a drawn pixel (within two pixels), or anywhere on an empty or coloured view.
  bool HitTest(const RRealPoint& point) const override;
  // The graphic's monochrome colour; set directly (the colour interface makes the
  // change undoable).
  RColor GetColor() const override;
  void ApplyColor(const RColor& color) override;
  bool GetInterfaceId(YCommandID commandId, uint32_t& interfaceId) const override;
  RInterface* GetInterface(uint32_t interfaceId) const override;
  void CalculateOutlinePath() override;
  bool CanChangeDefaultAspect() const override;
  bool CanResizeHorizontallyandVertically() const override;

  RGraphicDocument* GetGraphicDocument() const;

 protected:
  // The interface table and its preconditions, shared by every graphic view.
  RInterface* GetGraphicInterface(uint32_t interfaceId) const;
  // The test on the drawn pixels of the document's graphic around a point of the
  // parent's units.
  bool HitsDrawnPixels(const RRealPoint& point) const;
  // Sets a border graphic's band from the inner rectangle, where the view has one.
  virtual void PrepareOutline() {}
};
