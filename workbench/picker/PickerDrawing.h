// Drawing helpers of the picker's grids and previews.
#pragma once

#include "win/gdi.h"

namespace picker {

// Bitmap `id` of the current resource module (the picker's library while it is up), as
// a handle the caller deletes; null when the module has none.
HBITMAP LoadPageBitmap(int id);

// Stretches the leading `sourceWidth` by `sourceHeight` pixels of `bitmap` into `target`.
void DrawBitmapPart(HDC dc, HBITMAP bitmap, const RECT& target, int sourceWidth, int sourceHeight);
// A `width` by `height` rectangle shrunk to fit `area` keeping its proportions (never
// enlarged), centred in it.
RECT FitCentred(int width, int height, const RECT& area);

}  // namespace picker
