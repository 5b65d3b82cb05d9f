/*
 * Recovers a picture with transparency from two renderings of it, one on white and one on black,
 * and blends such a picture onto a surface. Both renderings are read as three bytes per pixel, and
 * the black one must be at least as large as the white one.
 */
#include "RPictureWithOpacity.h"

#include <algorithm>

#include "ROffscreenDrawingSurface.h"
#include "win/gdi/alpha_blend.h"

namespace framework::rendering {

RBitmapImage PictureWithOpacity(const RBitmapImage& onWhite, const RBitmapImage& onBlack) {
  const int32_t width = onWhite.GetWidthInPixels(), height = onWhite.GetHeightInPixels();
  RBitmapImage picture;
  picture.Initialize(width, height, 32);
  for (int32_t y = 0; y < height; ++y) {
    const uint8_t* white = onWhite.GetRawData() + size_t(y) * size_t(onWhite.GetRowBytes());
    const uint8_t* black = onBlack.GetRawData() + size_t(y) * size_t(onBlack.GetRowBytes());
    uint8_t* out = picture.GetRawData() + size_t(y) * size_t(picture.GetRowBytes());
    for (int32_t x = 0; x < width; ++x, white += 3, black += 3, out += 4) {
      // Over white a pixel is c·a + 255·(1 − a), over black c·a: their difference is
      // 255·(1 − a) on every channel.
      int through = 0;
      for (int c = 0; c < 3; ++c) through += std::max(0, white[c] - black[c]);
      // Averages the three channels, rounded to the nearest. Differences of 127 each sum to 381,
      // and 382 / 3 gives 127, so alpha is 128.
      const int alpha = 255 - (through + 1) / 3;
      // The colour over black is already multiplied by alpha, the form AlphaBlend expects; the
      // limit keeps channels from exceeding alpha.
      for (int c = 0; c < 3; ++c) out[c] = static_cast<uint8_t>(std::min<int>(black[c], alpha));
      out[3] = static_cast<uint8_t>(alpha);
    }
  }
  return picture;
}

bool BlendPicture(RBitmapImage& picture, RDrawingSurface& surface, const RIntRect& destination) {
  HDC to = surface.GetSurfaceDC();
  if (!to || !picture.IsInitialized()) return false;
  ROffscreenDrawingSurface source(surface.IsPrinting(), false, &surface);
  source.SetImage(&picture);
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  const bool laid = AlphaBlend(to, destination.left, destination.top, destination.Width(), destination.Height(),
                               source.GetSurfaceDC(), 0, 0, picture.GetWidthInPixels(), picture.GetHeightInPixels(),
                               blend) != FALSE;
  source.ReleaseImage();
  return laid;
}

}  // namespace framework::rendering
