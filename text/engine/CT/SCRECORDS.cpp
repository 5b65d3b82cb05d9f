/*
 * Keeps the damage list by copying entries in and out, so a changed entry must be stored again
 * with SetEntry.
 */
#include "CT/SCRECORDS.h"

scRedispEntry scRedispList::GetEntry(int32_t index) const {
  scRedispEntry entry;
  GetElements(index, &entry, 1);
  return entry;
}

void scRedispList::SetEntry(int32_t index, const scRedispEntry& entry) { SetElements(index, &entry, 1); }

int32_t scRedispList::FindEntry(const scColumn* column) const {
  for (int32_t i = 0; i < fNumItems; ++i)
    if (GetEntry(i).column == column) return i;
  return -1;
}

// A column already listed keeps its entry, and hostContext is then ignored.
int32_t scRedispList::AddEntry(scColumn* column, void* hostContext) {
  int32_t index = FindEntry(column);
  if (index >= 0) return index;
  scRedispEntry entry;
  entry.column = column;
  entry.hostContext = hostContext;
  AppendElements(&entry, 1);
  return fNumItems - 1;
}
