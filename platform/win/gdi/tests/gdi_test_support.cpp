/*
 * Wraps a memory context and a DIB section for tests to draw on and read back, and names temporary
 * files. The bitmap stays selected from constructor to destructor, so drawing calls and the raw
 * bits pointer reach the same pixels.
 */
#include "gdi_test_support.h"

#include <cstdlib>
#include <unistd.h>

namespace gdi_test {

DibDc::DibDc(int width, int height, int bpp, const std::vector<RGBQUAD>& colors, bool bottomUp) {
  std::vector<uint8_t> header(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD), 0);
  auto* info = reinterpret_cast<BITMAPINFO*>(header.data());
  info->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info->bmiHeader.biWidth = width;
  info->bmiHeader.biHeight = bottomUp ? height : -height;
  info->bmiHeader.biPlanes = 1;
  info->bmiHeader.biBitCount = WORD(bpp);
  info->bmiHeader.biCompression = BI_RGB;
  info->bmiHeader.biClrUsed = DWORD(colors.size());
  for (size_t i = 0; i < colors.size(); ++i) info->bmiColors[i] = colors[i];
  void* bits = nullptr;
  dc_ = CreateCompatibleDC(nullptr);
  bitmap_ = CreateDIBSection(dc_, info, DIB_RGB_COLORS, &bits, nullptr, 0);
  bits_ = static_cast<uint8_t*>(bits);
  // Rows are padded to 32 bits: 5 pixels at 24 bits take 16 bytes.
  stride_ = ((width * bpp + 31) / 32) * 4;
  old_ = SelectObject(dc_, bitmap_);
}

DibDc::~DibDc() {
  // A bitmap still selected into a context cannot be deleted, so the old one goes back first.
  SelectObject(dc_, old_);
  DeleteObject(bitmap_);
  DeleteDC(dc_);
}

void DibDc::Fill(COLORREF color) {
  HBRUSH brush = CreateSolidBrush(color);
  BITMAP bm{};
  GetObjectA(bitmap_, sizeof bm, &bm);
  RECT r{0, 0, bm.bmWidth, bm.bmHeight};
  FillRect(dc_, &r, brush);
  DeleteObject(brush);
}

std::string DibDc::Picture(COLORREF ink, int left, int top, int right, int bottom) const {
  std::string out;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) out += At(x, y) == ink ? '#' : '.';
    out += '\n';
  }
  return out;
}

std::string TempPath(const std::string& name) {
  const char* base = std::getenv("TMPDIR");
  // The process id keeps parallel runs apart; an empty TMPDIR counts as unset.
  return std::string(base && *base ? base : "/tmp") + "/zyl_gdi_" + std::to_string(getpid()) + "_" + name;
}

}  // namespace gdi_test
