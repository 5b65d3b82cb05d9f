// RFontComboBox: a combo box of the framework's font list whose items show each
// font's name drawn in that font, copied from the shared sample strip as far as its
// worker has come, rendered on demand beyond that.
#pragma once

#include "RCalimorComboBox.h"
#include "StringIds.h"
#include "mfc/CDC.h"

class RFontComboBox : public RCalimorComboBox {
 public:
  static constexpr UINT kFontMissingString = kStrFontMissing;

  // `ownsCache`: this combo restarts the worker on every refresh, applies values and
  // deletes the strip when it goes (the main bar's combo).
  explicit RFontComboBox(bool ownsCache = true);
  ~RFontComboBox() override;

  bool Initialize() override;
  void ApplyValue(uint32_t flags) override;
  void ShowValue(RInterface* settings) override;
  void UpdateFromSelection() override;
  void DrawItem(LPDRAWITEMSTRUCT drawItem) override;
  void MeasureItem(LPMEASUREITEMSTRUCT measureItem) override;

  // The system's fonts changed: rebuild the framework's list, refill, tell the second
  // combo's parent, and redraw the samples with a new worker.
  void RefreshFontList();

  // The headline page's combo, refreshed through its parent when the font list changes.
  static void SetSecondFontCombo(RFontComboBox* combo);
  static RFontComboBox* GetSecondFontCombo();

 private:
  CDC m_MemoryDC;
  bool m_WorkerStarted = false;
  uint8_t m_OwnsCache = 1;
  LOGFONT m_SampleFont{};
};
