/*
 * Prints one banner panel as a grid of sheets, for each merge entry in turn, or once when not
 * merging. PrintMergeEntries runs the entries and PrintTiles the sheets, leaving out those
 * switched off. A preview prints a single sheet of one entry.
 */
#include "RBannerPrintJob.h"

#include "RPrintPrefs.h"
#include "RPrintableProject.h"

void RBannerPrintJob::NextMergeEntry() {
  SetFirstPanel();
  AdvanceMergeEntry();
}

int32_t RBannerPrintJob::GetPageCount() const {
  // Two copies of 6 selected sheets for 3 entries make 36 pages; without entries the last factor
  // is 1.
  return m_pPrintPrefs->m_Copies * CountSelectedItems() * (m_SelectedEntryCount != 0 ? m_SelectedEntryCount : 1);
}

int32_t RBannerPrintJob::GetTotalElementCount() const {
  return m_pProject->GetPrintStepCount() * m_pPrintPrefs->m_Copies * GetTileCount() *
         (m_SelectedEntryCount != 0 ? CountSelectedItems() : 1);
}

void RBannerPrintJob::CountMergeEntries() {
  m_SelectedEntryCount = m_fMerging ? m_pMergeData->CountSelected() : 0;
  if (m_SelectedEntryCount < 1) m_fMerging = false;
}

int32_t RBannerPrintJob::GetTileCount() const {
  if (m_fPreview) return 1;
  const RIntSize tiles = m_pProject->GetTileCount();
  return tiles.width * tiles.height;
}

void RBannerPrintJob::RenderCurrentPanel() {
  // Restores the repeat index on any way out, exceptions included; it is held at 0 while the base
  // renders.
  struct RestoreRepeat {
    int32_t& index;
    int32_t saved;
    ~RestoreRepeat() { index = saved; }
  } restore{m_RepeatIndex, m_RepeatIndex};
  m_RepeatIndex = 0;
  RPrintJob::RenderCurrentPanel();
}

void RBannerPrintJob::PrintMergeEntries() {
  int32_t cycles = 0;
  do {
    SetFirstPanel();
    if (m_fEntryReady || m_fPreview) {
      PrintTiles();
      NextMergeEntry();
    }
    EndPage();
  } while (m_fMerging && !m_fPreview && m_fEntryReady && cycles++ < kMaxMergeCycles);
}

void RBannerPrintJob::PrintTiles() {
  AssociateMergeEntry();
  const int32_t tiles = GetTileCount();
  for (m_TileIndex = 0; m_TileIndex < tiles; ++m_TileIndex) {
    if (!IsCurrentItemSelected() && !m_fPreview) continue;
    StartPage();
    ComputePanelTransform();
    RenderCurrentPanel();
    EndPage();
  }
}
