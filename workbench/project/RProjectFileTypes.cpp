/*
 * Merges one file type for each of fifteen project types, in the table's order, named and coded
 * from its record.
 */
#include "RProjectFileTypes.h"

#include "RFileType.h"
#include "RProjectTypeList.h"

void AddProjectFileTypes(RFileTypeCollection& types) {
  static constexpr EProjType kOrder[] = {7, 0, 140, 21, 117, 2, 22, 23, 3, 20, 139, 74, 1, 43, 148};
  for (EProjType type : kOrder) {
    const RProjInfo& record = GetProjectTypeList().FindByType(type);
    types.Merge(RFileType(record.fKindName, record.fFirstCode));
  }
}
