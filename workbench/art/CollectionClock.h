// The clock that dates collections without a date; tests set a fixed one.
#pragma once

#include "win/base.h"
#include "win/system/time.h"

namespace art::detail {

using YLocalTimeFunction = void (*)(LPSYSTEMTIME time);

void GetCollectionLocalTime(LPSYSTEMTIME time);
// Null puts GetLocalTime back.
void SetCollectionLocalTimeFunction(YLocalTimeFunction function);

}  // namespace art::detail
