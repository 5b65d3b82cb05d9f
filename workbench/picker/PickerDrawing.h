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

// Where a preview draws a `width` by `height` thumbnail in `area`: the leading part of
// the thumbnail it takes and the rectangle it fills. A scale between 0 and 1 takes that
// share of a longer side and shows it enlarged by 1 / scale; square thumbnails are
// taken whole.
struct PreviewPlacement {
  int sourceWidth, sourceHeight;
  RECT target;
};
PreviewPlacement PlacePreview(int width, int height, double scale, const RECT& area);

}  // namespace picker
