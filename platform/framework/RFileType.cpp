/*
 * Describes file types by extension and builds the filter string of a file dialog from them. Merge
 * keeps the first type for an extension, ignoring case.
 */
#include "RFileType.h"

#include <strings.h>

RMBCString RFileType::GetPattern() const {
  if (m_Extension == "*") return "*.*";
  return RMBCString("*.") + m_Extension;
}

void RFileTypeCollection::Merge(const RFileType& type) {
  for (const RFileType& present : m_Types) {
    if (strcasecmp(present.GetExtension().GetBuffer(), type.GetExtension().GetBuffer()) == 0) return;
  }
  m_Types.push_back(type);
}

RMBCString RFileTypeCollection::GetFileDialogFilterString() const {
  if (m_Types.empty()) return RMBCString();
  RMBCString filter;
  for (const RFileType& type : m_Types) {
    const RMBCString pattern = type.GetPattern();
    // Description "Text" with extension "txt" gives "Text (*.txt)|*.txt|"; the extra bar added
    // after the loop ends the list.
    filter += type.GetDescription() + " (" + pattern + ")|" + pattern + "|";
  }
  filter += "|";
  return filter;
}
