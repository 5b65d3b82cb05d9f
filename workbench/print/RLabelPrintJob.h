// The print job of label sheets. Each label is a panel printed at its place on the
// sheet; with an address list every chosen label that holds merge fields takes the
// next entry, in list order, and the next sheet goes on with the entries that are
// left. After a first, partly used sheet the following sheets use every free place.
// The cost of a sheet grows with its label count, no faster.
#pragma once

#include <vector>

#include "RNonPosterizablePrintJob.h"

class RLabelPrintJob : public RNonPosterizablePrintJob {
 public:
  ~RLabelPrintJob() override = default;
  void SeekMergeEntry() override;
  void NextMergeEntry() override;
  void PrintPanels() override;
  void AssociateMergeEntry() override;
  void CountMergeEntries() override;
  void SetUpMergeData() override;
  void EndPage() override;
  // With no position chosen anywhere, one sheet per copy.
  int32_t GetPageCount() const override;

 private:
  bool PanelHoldsFields(int32_t index) const;

  // Per panel, whether it holds merge fields; asked once per run.
  std::vector<bool> m_PanelHoldsFields;
};
