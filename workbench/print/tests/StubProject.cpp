/*
 * Logs each rendering, with its arguments and bound entry name, in a list shared by the project's
 * panels. The entry accepted by Associate supplies the name that later renderings log and draw.
 */
#include "StubProject.h"

#include <algorithm>
#include <cstdio>

#include "FrameworkErrors.h"
#include "RDrawingSurface.h"
#include "RMergeData.h"
#include "RMergeEntry.h"

void StubPanel::RenderForPrinting(RDrawingSurface& surface, const R2dTransform& transform, RPrinter*,
                                  const RIntRect& clip, int32_t itemIndex, RPrinterStatus*, bool preview) {
  // Throwing before the log entry means a failed rendering leaves no record.
  if (fThrow != 0) throw YException(fThrow);
  const std::string entry = fEntry != nullptr ? fEntry->GetDisplayName().GetStdString() : std::string();
  // Null for another kind of surface, which is then logged as document 0, page 0.
  const auto* fake = dynamic_cast<const FakePrinterSurface*>(&surface);
  fRenders->push_back({fIndex, itemIndex, clip, preview, entry, transform, fake ? fake->fDocuments : 0,
                       fake ? fake->fPages : 0});
  if (!fDrawText) return;
  const RMBCString text = RMBCString(("Pannello " + std::to_string(fIndex) + " voce " + std::to_string(itemIndex) +
                                      (entry.empty() ? "" : " per " + entry)).c_str());
  LOGFONTA font{};
  // A negative height asks for character height, not cell height: 300 dots per inch gives -50, or
  // 12 points.
  font.lfHeight = -surface.GetDPI().height / 6;
  std::snprintf(font.lfFaceName, sizeof font.lfFaceName, "%s", "Arial");
  surface.SetFont(font);
  surface.DrawString(RIntPoint(720, 720 + itemIndex * 720) * transform, text.GetStdString());
}

bool StubPanel::Associate(RMergeEntry* entry) {
  // A refusal also drops the earlier binding; null is never refused and unbinds.
  if (entry != nullptr &&
      std::find(fRefused.begin(), fRefused.end(), entry->GetDisplayName().GetStdString()) != fRefused.end()) {
    fEntry = nullptr;
    return false;
  }
  fEntry = entry;
  return true;
}

StubProject::StubProject(int panels, RPrintRecord record) : fRecord(record) {
  // Panels keep the address of fRenders, so the project must stay in place while they are used.
  for (int i = 0; i < panels; ++i) fPanels.push_back(std::make_unique<StubPanel>(i, &fRenders));
  fPrefs = std::make_unique<RPrintPrefs>();
}
