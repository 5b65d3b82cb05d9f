/*
 * Prints sheets of labels, handing address entries to labels instead of to whole repeats. The
 * inherited walk calls PrintPanels for each repeat; it prints the chosen labels and moves the list
 * on after each one that holds merge fields. SetUpMergeData notes which panels hold fields, and
 * both PrintPanels and EndPage rely on that record.
 */
#include "RLabelPrintJob.h"

#include "RMergeEntry.h"
#include "RPrintPrefs.h"
#include "RPrintableProject.h"
#include "RPrinterDrawingSurface.h"

// The next chosen entry; whether a label takes it is the label's to answer when it
// is printed, so that a seek costs the same whatever the label count.
void RLabelPrintJob::SeekMergeEntry() {
  if (!m_fMerging) return;
  m_fEntryReady = true;
  for (int32_t examined = 0;; ++examined, ++m_MergePosition) {
    // Stops at the end of the list or after 4001 entries in one call, and marks that no entry is
    // ready.
    if (m_MergePosition == m_MergeEnd || examined == kMaxSeekEntries) {
      m_fEntryReady = false;
      return;
    }
    if ((*m_MergePosition)->IsSelected()) return;
  }
}

// The labels step on to the next entry themselves, one per printed label.
void RLabelPrintJob::NextMergeEntry() { SetFirstPanel(); }

void RLabelPrintJob::PrintPanels() {
  const int32_t end = GetEndPanelIndex();
  for (m_CurrentPanelIndex = GetFirstPanelIndex(); m_CurrentPanelIndex < end; ++m_CurrentPanelIndex) {
    const bool chosen = IsCurrentItemSelected();
    // Once the entries run out, the remaining labels stay blank; a preview draws them all the
    // same.
    if (!(chosen || m_fPreview) || !(m_fEntryReady || m_fPreview)) continue;
    PrintTiles();
    if (chosen && m_fMerging && PanelHoldsFields(m_CurrentPanelIndex)) AdvanceMergeEntry();
  }
}

void RLabelPrintJob::AssociateMergeEntry() {
  if (IsCurrentItemSelected()) {
    RNonPosterizablePrintJob::AssociateMergeEntry();
  } else if (RPrintablePanel* panel = GetCurrentPanel()) {
    // A place that was not chosen is reached only in a preview and is drawn without an entry.
    panel->Associate(nullptr);
  }
}

void RLabelPrintJob::CountMergeEntries() {
  // A preview counts one entry per repeat instead of the list's selected ones.
  m_SelectedEntryCount = m_fPreview ? GetRepeatCount() : m_pMergeData->CountSelected();
  if (m_SelectedEntryCount < 1) m_fMerging = false;
}

void RLabelPrintJob::SetUpMergeData() {
  m_PanelHoldsFields.assign(static_cast<size_t>(m_pProject != nullptr ? m_pProject->GetPanelCount() : 0), false);
  for (size_t index = 0; index < m_PanelHoldsFields.size(); ++index) {
    const RPrintablePanel* panel = m_pProject->GetPrintPanel(static_cast<int32_t>(index));
    m_PanelHoldsFields[index] = panel != nullptr && panel->HasMergeFields();
  }
  RNonPosterizablePrintJob::SetUpMergeData();
}

bool RLabelPrintJob::PanelHoldsFields(int32_t index) const {
  return index >= 0 && static_cast<size_t>(index) < m_PanelHoldsFields.size() && m_PanelHoldsFields[index];
}

void RLabelPrintJob::EndPage() {
  // Read before the base closes the page; afterwards it could not be told whether a sheet was
  // finished.
  const RPrinterDrawingSurface* surface = GetPrinterSurface();
  const bool pageWasOpen = surface != nullptr && surface->IsPageOpen();
  RNonPosterizablePrintJob::EndPage();
  if (!pageWasOpen) return;
  for (int32_t index = 0; index < m_pProject->GetPanelCount(); ++index) {
    RPrintablePanel* panel = m_pProject->GetPrintPanel(index);
    if (panel == nullptr || !PanelHoldsFields(index)) continue;
    for (int32_t i = 0; i < panel->GetItemInfoCount(); ++i) {
      // From the next sheet on, the places not marked used take entries too.
      if (!panel->IsItemUsed(i)) panel->SelectItem(i);
    }
  }
}

int32_t RLabelPrintJob::GetPageCount() const {
  int32_t selected = 0;
  for (int32_t index = 0; index < m_pProject->GetPanelCount(); ++index) {
    const RPrintablePanel* panel = m_pProject->GetPrintPanel(index);
    if (panel == nullptr) continue;
    for (int32_t i = 0; i < panel->GetItemInfoCount(); ++i) selected += panel->IsItemSelected(i) ? 1 : 0;
  }
  // For example, 25 entries on 10 chosen places give (25 + 10 - 1) / 10 = 3 sheets, and 2 copies
  // make 6 pages.
  const int32_t sheets = DivideRoundingUp(m_SelectedEntryCount, selected);
  return m_pPrintPrefs->m_Copies * (sheets > 1 ? sheets : 1);
}
