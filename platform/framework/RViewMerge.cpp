/*
 * Passes a merge entry down to the child views and asks them whether any has merge fields.
 */
#include "RView.h"

#include "RComponentView.h"

bool RView::Associate(RMergeEntry* entry) {
  SetMergeEntry(entry);
  for (RComponentView* child : m_ComponentViews)
    if (!child->Associate(entry)) return false;
  return true;
}

bool RView::HasMergeFields() {
  for (RComponentView* child : m_ComponentViews)
    if (child->HasMergeFields()) return true;
  return false;
}
