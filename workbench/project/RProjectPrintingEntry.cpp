// The project's printing entry and preview picture, over the registered printing
// service (RProjectPrinting).
#include <algorithm>
#include <memory>

#include "RBitmapImage.h"
#include "RColor.h"
#include "RMergeData.h"
#include "ROffscreenDrawingSurface.h"
#include "RPanel.h"
#include "RPrinter.h"
#include "RProject.h"
#include "RProjectDocument.h"
#include "RProjectPrintPrefs.h"
#include "RProjectPrinting.h"
#include "UnitConversions.h"

// A missing service and a dialog closed without printing both answer false, so the caller needs no
// separate case.
bool RProject::ShowPrintDialog() {
  RProjectPrinting* printing = RProjectPrinting::Get();
  return printing != nullptr && printing->ShowPrintDialog(*this);
}

bool RProject::Print(RCancelPrintingSignal* cancel) {
  RProjectPrinting* printing = RProjectPrinting::Get();
  return printing != nullptr && printing->Print(*this, cancel);
}

// Without a service the surface is left as it was, and the caller is not told.
void RProject::PrintToSurface(RDrawingSurface* surface, const R2dTransform& transform, RPrinter* printer,
                              const RIntRect& printableRect, RPrinterStatus* status) {
  if (RProjectPrinting* printing = RProjectPrinting::Get()) {
    printing->PrintToSurface(*this, surface, transform, printer, printableRect, status);
  }
}

// Fills the caller's object and answers the same one. When the project has no settings, the copy
// keeps what it held and only forgets its dialog.
RProjectPrintPrefs& RProject::GetPrintPrefsCopy(RProjectPrintPrefs& copy) const {
  if (m_pPrintPrefs != nullptr) copy.CopyWholeFrom(*m_pPrintPrefs);
  copy.ClearDialog();
  return copy;
}

void RProject::SetPrintPrefsFrom(const RProjectPrintPrefs& prefs) {
  if (m_pPrintPrefs != nullptr) m_pPrintPrefs->CopyWholeFrom(prefs);
}

// A template printer rules printing out. A missing document or printer does not: the answer then
// rests on the paper alone.
bool RProject::CanPrint() const {
  RPrinter* printer = m_pDocument != nullptr ? m_pDocument->GetPrinter() : nullptr;
  if (printer != nullptr && printer->IsTemplate()) return false;
  return m_fPaperSupported;
}

// A second pass is needed only when panels are left over: four panels with two in the first pass
// give 2, two with two give 1.
int32_t RProject::GetPrintPassCount() const {
  return m_ProjInfo.fPanelCount > m_ProjInfo.fFirstPassPanelCount ? 2 : 1;
}

int32_t RProject::GetPrintStepCount() const {
  // Puts the count back to -1, meaning not counted, on every way out, also when a panel throws. A
  // count left behind would hide later changes to the selection.
  struct CountedOnce {
    int32_t& count;
    ~CountedOnce() { count = -1; }
  } counted{m_CountedMergedEntries};
  // The entries are counted once and the number is held while the panels are asked. With 50
  // selected entries, a panel that asks for the count gets 50 without another walk through the
  // list.
  counted.count = GetMergedPrintEntryCount();
  int32_t steps = 0;
  for (RPanel* panel : m_Panels) steps += panel->GetPrintStepCount();
  return steps;
}

// Answers the held count during GetPrintStepCount. Otherwise it is 0 unless there is merge data
// and at least one panel has merge fields.
int32_t RProject::GetMergedPrintEntryCount() const {
  if (m_CountedMergedEntries >= 0) return m_CountedMergedEntries;
  const RMergeData* mergeData = m_pDocument != nullptr ? m_pDocument->GetMergeData(false) : nullptr;
  return mergeData != nullptr && HasMergeFields() ? mergeData->CountSelected() : 0;
}

bool RProject::HasMergeFields() const {
  for (RPanel* panel : m_Panels)
    if (panel->HasMergeFields()) return true;
  return false;
}

// Stops at the first panel that refuses; the panels before it are not undone. A project without
// panels answers true.
bool RProject::Associate(RMergeEntry* entry) {
  for (RPanel* panel : m_Panels)
    if (!panel->Associate(entry)) return false;
  return true;
}

// Draws the preview through the same service as real printing, into a bitmap that fits within
// `size` and keeps the sheet's proportions. The caller owns the bitmap; null means there is no
// service, no document or no area to draw.
RBitmapImage* RProject::CreatePreviewBitmap(const RIntSize& size, const RColor& fill, int bitDepth) {
  if (RProjectPrinting::Get() == nullptr || m_pDocument == nullptr || size.width <= 0 || size.height <= 0) {
    return nullptr;
  }
  const RRealSize dpi = GetScreenDPI();
  // Pixels become local units, 1440 to the inch: 200 pixels at 96 dpi are 3000 units.
  const RRealSize requested(size.width * 1440.0f / dpi.width, size.height * 1440.0f / dpi.height);
  const RIntSize tiles = GetTileCount();
  RRealSize content(static_cast<float>(GetPaperRect().Width()) * static_cast<float>(tiles.width),
                    static_cast<float>(GetPaperRect().Height()) * static_cast<float>(tiles.height));
  if (m_ProjInfo.HasSheetLayout() && m_Orientation == 1) std::swap(content.width, content.height);
  // Also keeps the scale below from dividing by zero.
  if (content.width <= 0.0f || content.height <= 0.0f) return nullptr;

  RPrinter* printer = m_pDocument->GetPrinter();
  RPreferPaperScope paper(printer, m_PaperSize, m_Orientation);
  // The smaller ratio makes both sides fit. For 3000 by 3000 units and a sheet of 12240 by 15840,
  // the ratios are about 0.245 and 0.189, so the picture is about 2318 by 3000 units.
  const float scale = std::min(requested.width / content.width, requested.height / content.height);
  RIntPoint pixels(static_cast<int32_t>(content.width * scale), static_cast<int32_t>(content.height * scale));
  LocalPointToScreenPixels(pixels);
  // A very long, narrow sheet can shrink to less than one pixel across.
  if (pixels.x <= 0 || pixels.y <= 0) return nullptr;

  auto image = std::make_unique<RBitmapImage>();
  image->Initialize(pixels.x, pixels.y, bitDepth);
  ROffscreenDrawingSurface surface;
  surface.SetImage(image.get());
  surface.SetFillColor(fill);
  surface.FillRectangle(RIntRect(0, 0, pixels.x + 1, pixels.y + 1));
  // The print job maps local units to the surface's pixels itself: the preview only
  // puts back the printable area's corner, in screen pixels, and shrinks the sheet.
  const RRect<long> printable = printer != nullptr ? printer->GetPrintableArea() : RRect<long>();
  RIntPoint corner(static_cast<int32_t>(printable.left), static_cast<int32_t>(printable.top));
  LocalPointToScreenPixels(corner);
  R2dTransform transform;
  transform.PreScale(scale, scale);
  transform.PreTranslate(static_cast<float>(corner.x), static_cast<float>(corner.y));
  // The surface must let go of the bitmap on both ways out: before the smart pointer frees it
  // after an error, and before it is handed to the caller.
  try {
    PrintToSurface(&surface, transform, printer, RIntRect(0, 0, pixels.x, pixels.y), nullptr);
  } catch (...) {
    surface.ReleaseImage();
    throw;
  }
  surface.ReleaseImage();
  return image.release();
}
