/*
 * Answers questions about a whole project by combining its print record and its panels.
 */
#include "RPrintableProject.h"

int32_t RPrintableProject::GetPrintPassCount() const {
  const RPrintRecord record = GetPrintRecord();
  return record.panelCount > record.firstSidePanelCount ? 2 : 1;
}

bool RPrintableProject::HasMergeFields() const {
  for (int32_t i = 0; i < GetPanelCount(); ++i) {
    const RPrintablePanel* panel = GetPrintPanel(i);
    if (panel != nullptr && panel->HasMergeFields()) return true;
  }
  return false;
}

bool RPrintableProject::Associate(RMergeEntry* entry) {
  for (int32_t i = 0; i < GetPanelCount(); ++i) {
    RPrintablePanel* panel = GetPrintPanel(i);
    // Panels before the one that refuses stay bound to `entry`; null panels are skipped.
    if (panel != nullptr && !panel->Associate(entry)) return false;
  }
  return true;
}
