// A vector rectangle as views store it: f32 width, f32 height, then the transform's
// six floats m0 to m5.
#pragma once

#include "RArchive.h"
#include "RVectorRect.h"

namespace framework {

void WriteVectorRect(RArchive& archive, const RRealVectorRect& rect);
// A size that is negative or not finite throws kErrDamagedFile.
RRealVectorRect ReadVectorRect(RArchive& archive);

}  // namespace framework
