/*
 * Renders a panel once without closing the page, so that further panels land on the same sheet.
 */
#include "RNonPosterizablePrintJob.h"

void RNonPosterizablePrintJob::PrintTiles() {
  StartPage();
  ComputePanelTransform();
  AssociateMergeEntry();
  RenderCurrentPanel();
}
