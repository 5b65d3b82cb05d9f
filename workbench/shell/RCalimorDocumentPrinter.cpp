// The document's printer: the one a file was made for, and the printers the system
// has now.
#include "RAlert.h"
#include "RApplication.h"
#include "RApplicationGlobals.h"
#include "RCalimorDocument.h"
#include "RPrintManager.h"
#include "RPrinter.h"
#include "RProject.h"
#include "StringIds.h"

namespace {

// Change bits of the print manager, and the document's own bit that forces a new layout.
constexpr int kForceLayout = 0x20;
// Carries the force bit, so UpdateForPrinter adapts whatever the printers' likeness, but not the
// default printer bit, so it neither swaps the printer nor asks the user.
constexpr int kResolvedPrinterChange = kForceLayout | kPrinterSettingsChanged;
// Resolution and printable areas are not compared here, since they may differ after a mere change
// of settings. The mask for stored printers below does compare them.
constexpr uint32_t kSimilarPrinterMask = kPrinterSameName | kPrinterSamePort | kPrinterSamePapers | kPrinterSamePreference;
constexpr uint32_t kStoredPrinterMask =
    kPrinterSameName | kPrinterSamePort | kPrinterSameResolution | kPrinterSamePrintableAreas;
constexpr uint32_t kPrinterMissingQuestion = kStrPrinterMissingQuestion;
constexpr int kTemplateKeptForDocument = 2;

bool IsAuthoring() {
  const RApplicationGlobals* globals = RApplication::GetApplicationGlobals();
  return globals != nullptr && globals->m_fAuthoring;
}

bool UserWantsAdaptation() { return RAlert().QueryUser(kPrinterMissingQuestion) == kAlertYes; }

}  // namespace

// Adapting takes the force bit, a changed printer list while following the default printer, or a
// changed setting or default on a similar printer. In other cases the views are only redrawn.
void RCalimorDocument::UpdateForPrinter(RPrinter* printer, int reason) {
  RPrinter* current = GetPrinter();
  const bool similar = current != nullptr && current->IsSimilar(printer, kSimilarPrinterMask);
  const bool adapt = (reason & kForceLayout) != 0 || (m_fFollowsDefaultPrinter && (reason & kPrintersAddedOrRemoved)) ||
                     (similar && (reason & (kPrinterSettingsChanged | kDefaultPrinterChanged)) != 0);
  if (adapt && m_pProject != nullptr) {
    // Read before the printer changes and put back after the new layout, which is how the contents
    // keep their scale.
    YPanelPrintableAreaScaleCollection rects;
    m_pProject->GetPanelRects(rects);
    RPrinter* next = printer;
    bool change = true;
    if ((reason & kDefaultPrinterChanged) != 0) {
      next = RPrintManager::GetPrintManager().GetDefaultPrinter();
      // Only a document with its own printer asks; one that follows the default printer just
      // changes over.
      if (!m_fFollowsDefaultPrinter && similar) change = UserWantsAdaptation();
    }
    if (change && next != nullptr) {
      RStandaloneDocument::SetPrinter(next);
      m_pProject->PrinterChanged(next, reason);
    }
    // Also runs when the user declined, on a layout that has not changed.
    m_pProject->SetPanelRects(rects);
  }
  InvalidateAllViews(true);
}

void RCalimorDocument::ResolveDocumentPrinter(const RPrinter& stored, bool interactive) {
  RPrintManager& printers = RPrintManager::GetPrintManager();
  RPrinter* found = printers.FindPrinter(&stored, kStoredPrinterMask);
  if (found != nullptr && !found->IsTemplate()) {
    found->Refresh(false, true);
    RStandaloneDocument::SetPrinter(found);
    m_fFollowsDefaultPrinter = false;
    // The flag is already cleared here, so it is the force bit that makes the layout happen.
    UpdateForPrinter(found, kResolvedPrinterChange);
  } else if (!IsAuthoring() && (!interactive || UserWantsAdaptation())) {
    // Laid out on the stored printer first, so that the contents keep their scale on
    // the default one.
    RPrinter layout(stored);
    // This printer lives only to the end of the block, so the default printer is set in its place
    // before that.
    RStandaloneDocument::SetPrinter(&layout);
    if (m_pProject != nullptr) m_pProject->PrinterChanged(&layout, kResolvedPrinterChange);
    RStandaloneDocument::SetPrinter(printers.GetDefaultPrinter());
    UpdateForPrinter(GetPrinter(), kResolvedPrinterChange);
  } else {
    // A printer found at this point is a template, as a real one took the first branch. It is used
    // again rather than added twice.
    RPrinter* kept = found != nullptr ? found : printers.AddPrinterA(new RPrinter(stored));
    RStandaloneDocument::SetPrinter(kept);
    kept->MakeTemplate(kTemplateKeptForDocument);
    m_fFollowsDefaultPrinter = false;
    if (m_pProject != nullptr) m_pProject->PrinterChanged(kept, kResolvedPrinterChange);
  }
  // The template branch does not go through UpdateForPrinter, so the redraw is needed here.
  InvalidateAllViews(true);
}
