#include "x11_window_watch.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include <X11/keysym.h>

namespace win::display::x11 {

namespace {

// A window that went away under a request is what another client may do to ours:
// expected, and not reported. Other errors are reported once per error code; none
// ends the program.
int OnError(Display* display, XErrorEvent* error) {
  static bool reported[256] = {};
  if (error->error_code == BadWindow) return 0;
  if (!reported[error->error_code]) {
    reported[error->error_code] = true;
    char text[128] = {};
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "X error on resource 0x%lx (request %d): %s\n", error->resourceid, error->request_code, text);
  }
  return 0;
}

// A lost connection means the server is gone, and with it every window: the program
// ends at once. Ending by exit() would run the destructors under threads still drawing.
int OnConnectionLost(Display* display) {
  std::fprintf(stderr, "The connection to the desktop %s was lost.\n", DisplayString(display));
  std::_Exit(1);
}

bool OnX11() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver != nullptr && std::strcmp(driver, "x11") == 0;
}

// XKB's layouts put their third level (AltGr) on Mod5.
unsigned ModifiersOf(unsigned state) {
  return ((state & ShiftMask) ? unsigned(kShiftKey) : 0u) | ((state & ControlMask) ? unsigned(kControlKey) : 0u) |
         ((state & Mod1Mask) ? unsigned(kAltKey) : 0u) | ((state & Mod5Mask) ? unsigned(kAltGrKey) : 0u);
}

unsigned ModifierKeyOf(KeySym symbol) {
  switch (symbol) {
    case XK_Shift_L:
    case XK_Shift_R: return kShiftKey;
    case XK_Control_L:
    case XK_Control_R: return kControlKey;
    case XK_Alt_L:
    case XK_Alt_R:
    case XK_Meta_L:
    case XK_Meta_R: return kAltKey;
    case XK_ISO_Level3_Shift:
    case XK_Mode_switch: return kAltGrKey;
    default: return 0;
  }
}

}  // namespace

void InstallErrorHandler() {
  static std::once_flag installed;
  if (!OnX11()) return;
  std::call_once(installed, [] {
    XSetErrorHandler(OnError);
    XSetIOErrorHandler(OnConnectionLost);
  });
}

unsigned long WindowOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
  return info.info.x11.window;
}

void Raise(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
    SDL_RaiseWindow(window);
    return;
  }
  XRaiseWindow(info.info.x11.display, info.info.x11.window);
  XFlush(info.info.x11.display);
}

unsigned long DestroyedWindow(const SDL_SysWMmsg& message) {
  if (message.subsystem != SDL_SYSWM_X11 || message.msg.x11.event.type != DestroyNotify) return 0;
  return message.msg.x11.event.xdestroywindow.window;
}

unsigned long InputTime(const SDL_SysWMmsg& message, bool& button) {
  button = false;
  if (message.subsystem != SDL_SYSWM_X11) return 0;
  const XEvent& event = message.msg.x11.event;
  switch (event.type) {
    case ButtonPress:
    case ButtonRelease:
      // Buttons 4 to 7 are the wheel's: SDL makes no button of them.
      button = event.xbutton.button < 4 || event.xbutton.button > 7;
      return event.xbutton.time;
    case MotionNotify: return event.xmotion.time;
    case KeyPress:
    case KeyRelease: return event.xkey.time;
    case EnterNotify:
    case LeaveNotify: return event.xcrossing.time;
    default: return 0;
  }
}

bool ReportsKeys() { return OnX11(); }

bool KeyEventOf(const SDL_SysWMmsg& message, XKeyNews& news) {
  if (message.subsystem != SDL_SYSWM_X11) return false;
  XEvent event = message.msg.x11.event;
  if (event.type != KeyPress && event.type != KeyRelease) return false;
  news.press = event.type == KeyPress;
  news.code = event.xkey.keycode;
  news.held = ModifiersOf(event.xkey.state);
  news.modifier = ModifierKeyOf(XLookupKeysym(&event.xkey, 0));
  return true;
}

bool KeysDownOf(const SDL_SysWMmsg& message, XKeymap& keys) {
  if (message.subsystem != SDL_SYSWM_X11 || message.msg.x11.event.type != KeymapNotify) return false;
  const XKeymapEvent& event = message.msg.x11.event.xkeymap;
  for (size_t i = 0; i < keys.size(); ++i) keys[i] = static_cast<uint8_t>(event.key_vector[i]);
  return true;
}

}  // namespace win::display::x11
