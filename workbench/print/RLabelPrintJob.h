// The print job of label sheets: merge entries go to the chosen item positions only,
// and after a first, partly used sheet the following sheets use every free position.
#pragma once

#include "RNonPosterizablePrintJob.h"

class RLabelPrintJob : public RNonPosterizablePrintJob {
 public:
  ~RLabelPrintJob() override = default;
  void NextMergeEntry() override;
  void AssociateMergeEntry() override;
  void CountMergeEntries() override;
  void EndPage() override;
  // With no position chosen anywhere, one sheet per copy.
  int32_t GetPageCount() const override;
};
