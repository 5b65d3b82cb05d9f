// A print job that puts every panel and repeat of a merge cycle on one page: no
// poster tiles, the page closes when the cycle ends.
#pragma once

#include "RPrintJob.h"

class RNonPosterizablePrintJob : public RPrintJob {
 public:
  ~RNonPosterizablePrintJob() override = default;
  void PrintTiles() override;
};
