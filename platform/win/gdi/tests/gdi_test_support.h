// Small helpers shared by the drawing tests: memory contexts on DIB sections.
#pragma once

#include <string>
#include <vector>

#include "win/gdi.h"

namespace gdi_test {

// A memory context with a DIB section of the given depth selected, top-down unless
// asked otherwise.
class DibDc {
 public:
  DibDc(int width, int height, int bpp, const std::vector<RGBQUAD>& colors = {}, bool bottomUp = false);
  ~DibDc();
  DibDc(const DibDc&) = delete;
  DibDc& operator=(const DibDc&) = delete;
  HDC dc() const { return dc_; }
  HBITMAP bitmap() const { return bitmap_; }
  uint8_t* bits() const { return bits_; }
  int stride() const { return stride_; }
  COLORREF At(int x, int y) const { return GetPixel(dc_, x, y); }
  void Fill(COLORREF color);
  // Rows of characters: '#' where the pixel has `ink`, '.' elsewhere.
  std::string Picture(COLORREF ink, int left, int top, int right, int bottom) const;

 private:
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
  uint8_t* bits_ = nullptr;
  int stride_ = 0;
};

std::string TempPath(const std::string& name);

}  // namespace gdi_test
