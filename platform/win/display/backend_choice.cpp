// Which display this process uses, chosen once: ZYL_DISPLAY=headless or =sdl
// forces one; otherwise `sdl` when a desktop is there (DISPLAY or WAYLAND_DISPLAY)
// and SDL's video starts, else `headless`. A forced `sdl` that cannot start falls
// back to `headless` too, as there is nothing else to draw on. The desktop clipboard
// is bridged by the X11 selection when SDL runs on X11, else by SDL's text clipboard.
#include <cstdlib>
#include <cstring>

#include "backend.h"
#include "headless_backend.h"
#include "sdl_backend.h"
#include "x11_clipboard.h"
#include "win/detail/screen.h"

namespace win::display {

namespace {

Backend& Choose() {
  const char* forced = std::getenv("ZYL_DISPLAY");
  if (forced != nullptr && std::strcmp(forced, "headless") == 0) return Headless();
  const auto named = [](const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
  };
  const bool desktop = named("DISPLAY") || named("WAYLAND_DISPLAY");
  const bool wanted = forced != nullptr ? std::strcmp(forced, "sdl") == 0 : desktop;
  if (!wanted) return Headless();
  static std::unique_ptr<SdlBackend> sdl = SdlBackend::Start();  // lives as long as the process
  if (!sdl) return Headless();
  // Under X11 the selection carries RTF too; elsewhere SDL's clipboard carries text.
  static std::unique_ptr<X11Clipboard> x11 =
      SDL_GetCurrentVideoDriver() != nullptr && std::strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0
          ? X11Clipboard::Start(nullptr)
          : nullptr;
  if (x11) detail::SetDesktopClipboard(x11.get());
  else detail::SetDesktopClipboard(sdl.get());
  return *sdl;
}

}  // namespace

Backend& Current() {
  static Backend& chosen = Choose();
  return chosen;
}

}  // namespace win::display

bool win::detail::ShowsRealWindows() { return &display::Current() != &display::Headless(); }
