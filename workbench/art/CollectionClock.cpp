#include "CollectionClock.h"

namespace art::detail {

namespace {
YLocalTimeFunction gLocalTime = GetLocalTime;
}

void GetCollectionLocalTime(LPSYSTEMTIME time) { gLocalTime(time); }

void SetCollectionLocalTimeFunction(YLocalTimeFunction function) { gLocalTime = function ? function : GetLocalTime; }

}  // namespace art::detail
