// RHeadlineReadyMades: the grid of the stored ready-made headlines, listed by their
// pictures; its items are resource ids of type "HEADLINE" (the horizontal ones, first)
// and "VERT_HEADLINE" (the vertical ones), looked up on the current resource handle.
// ReadyMadeResource.h gives the resources' form.
#pragma once

#include "RGridCtrl.h"
#include "RMBCString.h"

class RComponentView;
class RHeadlineInterface;

class RHeadlineReadyMades : public RGridCtrl<unsigned int> {
 public:
  RHeadlineReadyMades() : RGridCtrl<unsigned int>(11) {}

  // Adds the horizontal, then the vertical ready-mades in id order, after what the
  // grid holds; the first vertical index is the count once the horizontal ones are in.
  void FillReadyMades(bool horizontal, bool vertical);
  // -1 until the grid is filled.
  int GetFirstVerticalIndex() const { return m_FirstVertical; }

  // Empty for an index without an item or an item whose resource is missing.
  RMBCString GetReadyMadeName(int index) const;
  // Selects the first item of the name (bytes compared); no match leaves the
  // selection as it was.
  void SelectReadyMade(const RMBCString& name);
  // Gives the headline the ready-made's record and its view the ready-made's soft
  // shadow and glow. Nothing happens for a missing resource; a damaged one throws the
  // framework's code, with nothing applied.
  void ApplyReadyMade(int index, RHeadlineInterface* headline, RComponentView* view);

  // The item's picture centred in a sunken frame, with the focus inside it.
  void DrawItem(LPDRAWITEMSTRUCT drawItem) override;
  void MeasureItem(LPMEASUREITEMSTRUCT) override {}

 private:
  struct Resource {
    const uint8_t* data = nullptr;
    size_t size = 0;
  };
  // Null data when the item or its resource is missing.
  Resource FindReadyMade(int index) const;

  int m_FirstVertical = -1;
};
