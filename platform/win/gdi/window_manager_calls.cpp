// Registers the drawing calls the window manager makes (win/detail/drawing_calls.h)
// as this library loads; the window manager sits below it and cannot link to it.
#include <cstring>

#include "win/detail/drawing_calls.h"
#include "win/gdi.h"
#include "win/image_codecs.h"
#include "win/system/memory.h"

namespace {

HGLOBAL DibFromPicture(const void* bytes, size_t size) {
  win::image::Dib dib;
  if (win::image::ReadPng(static_cast<const uint8_t*>(bytes), size, dib) != win::image::Status::ok) return nullptr;
  const std::vector<uint8_t>& packed = dib.Packed();
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, packed.size());
  void* target = block ? GlobalLock(block) : nullptr;
  if (!target) {
    if (block) GlobalFree(block);
    return nullptr;
  }
  std::memcpy(target, packed.data(), packed.size());
  GlobalUnlock(block);
  return block;
}

constexpr win::detail::DrawingCalls kCalls{
    GetRgnBox,   SetRectRgn, FillRect,       GetSysColorBrush, SetTextColor,
    SetBkColor,  GetObjectA, GetDIBits,      CreateDIBitmap,   DeleteObject,
    DibFromPicture,
};

struct Registration {
  Registration() { win::detail::SetDrawingCalls(&kCalls); }
  ~Registration() { win::detail::SetDrawingCalls(nullptr); }
};
const Registration gRegistration;

}  // namespace
