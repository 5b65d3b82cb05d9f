// CF_DIB and CF_BITMAP made from one another, through the drawing area's registered
// calls (gdi_bridge.h): before it has registered them neither is made, and GDI
// objects on the clipboard are not deleted.
#pragma once

#include "win/base.h"

namespace win::clip {

bool CanConvertBitmaps();
// A new global block holding a 32-bit DIB of the bitmap; NULL on failure.
HGLOBAL DibFromBitmap(HANDLE bitmap);
// A new bitmap from a DIB block, which is checked against its size first; NULL when the
// block is short, damaged or of a kind not read (compressed, more than 256 colours).
HANDLE BitmapFromDib(HGLOBAL dib);
void DeleteGdiObject(HANDLE object);
// A new DIB block from a block holding a PNG file; NULL when it does not decode or the
// drawing area has not registered its calls.
HGLOBAL DibFromPicture(HGLOBAL png);
// The registered "PNG" format.
UINT PictureFormat();

}  // namespace win::clip
