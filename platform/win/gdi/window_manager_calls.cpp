// Registers the drawing calls the window manager makes (win/detail/drawing_calls.h)
// as this library loads; the window manager sits below it and cannot link to it.
#include "win/detail/drawing_calls.h"
#include "win/gdi.h"

namespace {

constexpr win::detail::DrawingCalls kCalls{
    GetRgnBox,   SetRectRgn, FillRect,       GetSysColorBrush, SetTextColor,
    SetBkColor,  GetObjectA, GetDIBits,      CreateDIBitmap,   DeleteObject,
};

struct Registration {
  Registration() { win::detail::SetDrawingCalls(&kCalls); }
  ~Registration() { win::detail::SetDrawingCalls(nullptr); }
};
const Registration gRegistration;

}  // namespace
