// Window device contexts: the window manager's pixels seen as a 32-bit surface.
// Installed as the window manager's DcProvider when this library is loaded.
#include "gdi_internal.h"
#include "win/detail/surface.h"

namespace win::gdi {
namespace {

class WindowDcProvider : public detail::DcProvider {
 public:
  HDC CreateWindowDc(HWND hwnd, const detail::PixelTarget& target, POINT origin, const RECT* clipRects,
                     size_t clipCount) override {
    ZYL_GDI_LOCK;
    if (!target.pixels || target.width <= 0 || target.height <= 0 || target.stride < target.width * 4) return nullptr;
    auto dc = std::make_shared<Dc>(DcKind::window);
    InitDcState(dc->state);
    Surface& s = dc->windowSurface;
    s.bits = reinterpret_cast<uint8_t*>(target.pixels);
    s.width = target.width;
    s.height = target.height;
    s.stride = target.stride;
    s.bpp = 32;
    SetDefaultMasks(s);
    dc->origin = origin;
    dc->hwnd = hwnd;
    // No rectangles (a window wholly covered by its siblings) draws nowhere.
    RegionData meta;
    for (size_t i = 0; i < clipCount && clipRects; ++i) {
      const RECT& r = clipRects[i];
      meta = RegionData::Combine(meta, RegionData::Rect(r.left, r.top, r.right, r.bottom), RGN_OR);
    }
    meta.Offset(-origin.x, -origin.y);
    dc->metaClip = std::move(meta);
    return HDC(Register(dc));
  }

  void ReleaseWindowDc(HDC handle) override {
    ZYL_GDI_LOCK;
    auto dc = FindDc(handle);
    if (!dc || dc->kind != DcKind::window) return;
    ReleaseDcObjects(*dc);
    Unregister(handle);
  }
};

struct Installer {
  Installer() {
    static WindowDcProvider provider;
    detail::SetDcProvider(&provider);
  }
} installer;

}  // namespace
}  // namespace win::gdi
