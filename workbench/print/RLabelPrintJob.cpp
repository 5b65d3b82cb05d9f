#include "RLabelPrintJob.h"

#include "RPrintPrefs.h"
#include "RPrintableProject.h"
#include "RPrinterDrawingSurface.h"

void RLabelPrintJob::NextMergeEntry() {
  SetFirstPanel();
  if (IsCurrentItemSelected()) AdvanceMergeEntry();
}

void RLabelPrintJob::AssociateMergeEntry() {
  if (IsCurrentItemSelected()) {
    RNonPosterizablePrintJob::AssociateMergeEntry();
  } else if (RPrintablePanel* panel = GetCurrentPanel()) {
    panel->Associate(nullptr);
  }
}

void RLabelPrintJob::CountMergeEntries() {
  m_SelectedEntryCount = m_fPreview ? GetRepeatCount() : m_pMergeData->CountSelected();
  if (m_SelectedEntryCount < 1) m_fMerging = false;
}

void RLabelPrintJob::EndPage() {
  const RPrinterDrawingSurface* surface = GetPrinterSurface();
  const bool pageWasOpen = surface != nullptr && surface->IsPageOpen();
  RNonPosterizablePrintJob::EndPage();
  RPrintablePanel* panel = GetCurrentPanel();
  if (!pageWasOpen || panel == nullptr || !panel->HasMergeFields()) return;
  for (int32_t i = 0; i < panel->GetItemInfoCount(); ++i) {
    if (!panel->IsItemUsed(i)) panel->SelectItem(i);
  }
}

int32_t RLabelPrintJob::GetPageCount() const {
  int32_t selected = 0;
  for (int32_t index = 0; index < m_pProject->GetPanelCount(); ++index) {
    const RPrintablePanel* panel = m_pProject->GetPrintPanel(index);
    if (panel == nullptr) continue;
    for (int32_t i = 0; i < panel->GetItemInfoCount(); ++i) selected += panel->IsItemSelected(i) ? 1 : 0;
  }
  const int32_t sheets = DivideRoundingUp(m_SelectedEntryCount, selected);
  return m_pPrintPrefs->m_Copies * (sheets > 1 ? sheets : 1);
}
