// Pictures with opacity laid over a context: the source holds colours premultiplied
// by their opacity. A printer page that prints as vectors keeps the picture with its
// opacity.
#pragma once

#include "win/base.h"
#include "win/gdi/types.h"

struct BLENDFUNCTION {
  BYTE BlendOp;
  BYTE BlendFlags;
  BYTE SourceConstantAlpha;
  BYTE AlphaFormat;
};

#define AC_SRC_OVER 0x00
#define AC_SRC_ALPHA 0x01

// Source over destination, stretched by nearest pixels; with AC_SRC_ALPHA the source
// must be a 32-bit bitmap whose fourth byte is the opacity.
BOOL AlphaBlend(HDC dest, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, int srcWidth,
                int srcHeight, BLENDFUNCTION blend);
