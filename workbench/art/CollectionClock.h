// The clock that dates collections without a date, and the tick counter the thumbnail
// grids age their cache by; tests set their own.
#pragma once

#include "win/base.h"
#include "win/system/time.h"

namespace art::detail {

using YLocalTimeFunction = void (*)(LPSYSTEMTIME time);

void GetCollectionLocalTime(LPSYSTEMTIME time);
// Null puts GetLocalTime back.
void SetCollectionLocalTimeFunction(YLocalTimeFunction function);

using YTickCountFunction = DWORD (*)();

DWORD GetGridTickCount();
// Null puts GetTickCount back.
void SetGridTickCountFunction(YTickCountFunction function);

}  // namespace art::detail
