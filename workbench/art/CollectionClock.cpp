/*
 * Calls go through two replaceable pointers that start at the system functions and never become
 * null, so the getters call them unchecked. Nothing locks them.
 */
#include "CollectionClock.h"

namespace art::detail {

namespace {
YLocalTimeFunction gLocalTime = GetLocalTime;
YTickCountFunction gTickCount = GetTickCount;
}

void GetCollectionLocalTime(LPSYSTEMTIME time) { gLocalTime(time); }

void SetCollectionLocalTimeFunction(YLocalTimeFunction function) { gLocalTime = function ? function : GetLocalTime; }

DWORD GetGridTickCount() { return gTickCount(); }

void SetGridTickCountFunction(YTickCountFunction function) { gTickCount = function ? function : GetTickCount; }

}  // namespace art::detail
