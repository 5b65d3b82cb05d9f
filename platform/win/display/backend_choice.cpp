// Which display this process uses, chosen once: ZYL_DISPLAY=headless or =sdl
// forces one; otherwise `sdl` when a desktop is there (DISPLAY or WAYLAND_DISPLAY)
// and SDL's video starts, else `headless`. A forced `sdl` that cannot start falls
// back to `headless` too, as there is nothing else to draw on.
#include <cstdlib>
#include <cstring>

#include "backend.h"
#include "headless_backend.h"
#include "sdl_backend.h"

namespace win::display {

namespace {

Backend& Choose() {
  const char* forced = std::getenv("ZYL_DISPLAY");
  if (forced != nullptr && std::strcmp(forced, "headless") == 0) return Headless();
  const bool desktop = std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
  const bool wanted = forced != nullptr ? std::strcmp(forced, "sdl") == 0 : desktop;
  if (!wanted) return Headless();
  static std::unique_ptr<SdlBackend> sdl = SdlBackend::Start();  // lives as long as the process
  if (!sdl) return Headless();
  detail::SetDesktopClipboard(sdl.get());
  return *sdl;
}

}  // namespace

Backend& Current() {
  static Backend& chosen = Choose();
  return chosen;
}

}  // namespace win::display
