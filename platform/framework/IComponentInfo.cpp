/*
 * Default answers for a component's size limits, starting size and attributes: the sizes are
 * squares that ignore the component type, while the attributes depend on it.
 */
#include "IComponentInfo.h"

RRealSize IComponentInfo::GetMaxObjectSize(const RMBCString&) { return RRealSize(kMaxObjectSide, kMaxObjectSide); }

RRealSize IComponentInfo::GetMinObjectSize(const RMBCString&, bool) { return RRealSize(kMinObjectSide, kMinObjectSide); }

RRealSize IComponentInfo::GetDefaultObjectSize(const RMBCString&) {
  return RRealSize(kDefaultObjectSide, kDefaultObjectSide);
}

RComponentAttributes IComponentInfo::GetDefaultObjectAttributes(const RMBCString& componentType) {
  return RComponentAttributes::GetDefaultComponentAttributes(componentType);
}
