// The keys of the desktop as the window manager takes them: each with the modifiers
// it was typed with, whatever SDL makes up as the keyboard focus moves meanwhile.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../key_stream.h"
#include "win/window.h"

namespace {

using win::display::KeyStream;
using win::display::XKeymap;
using win::display::XKeyNews;
using win::display::kAltGrKey;
using win::display::kAltKey;
using win::display::kControlKey;

// X key codes of Xvfb's layout.
constexpr unsigned kAltCode = 64, kControlCode = 37, kICode = 31, kBCode = 56, kSCode = 39, kLeftCode = 113,
                   kECode = 26, kRightAltCode = 108;

std::string NameOf(UINT vk) {
  switch (vk) {
    case VK_MENU: return "Alt";
    case VK_RMENU: return "RAlt";
    case VK_CONTROL: return "Ctrl";
    case VK_LEFT: return "Left";
    default: return std::string(1, static_cast<char>(vk));
  }
}

struct Case {
  const char* name;
  bool fromX;
  std::vector<std::function<void(KeyStream&)>> steps;
  std::vector<std::string> expected;  // "+Alt" for a press, "-Alt" for a release, "text"
};

XKeymap Down(std::initializer_list<unsigned> codes) {
  XKeymap keys{};
  for (unsigned code : codes) keys[code / 8] |= static_cast<uint8_t>(1u << (code % 8));
  return keys;
}

auto Press(unsigned code, unsigned held = 0, unsigned modifier = 0) {
  return [=](KeyStream& s) { s.XKey(XKeyNews{true, code, held, modifier}); };
}
auto Release(unsigned code, unsigned held = 0, unsigned modifier = 0) {
  return [=](KeyStream& s) { s.XKey(XKeyNews{false, code, held, modifier}); };
}
auto Sdl(SDL_Keycode key, Uint16 modifiers, bool down) {
  return [=](KeyStream& s) { s.Key(key, modifiers, down); };
}
auto Focus() {
  return [](KeyStream& s) { s.XOther(); };
}
auto KeysDown(XKeymap keys) {
  return [=](KeyStream& s) { s.XKeysDown(keys); };
}

TEST(KeyStreamTest, EachKeyKeepsTheModifiersItWasTypedWith) {
  std::vector<std::string> got;
  const auto text = [&](KeyStream& s) {
    if (s.TakesText()) got.push_back("text");
  };
  const Case cases[] = {
      // Alt+I then B, read while a menu shown for Alt+I takes the desktop's focus and
      // gives it back: SDL lets every key go on the way out and presses Alt again on
      // the way in, as the keyboard is when it reads the focus events.
      {"focus moving during alt+i b",
       true,
       {Press(kAltCode, 0, kAltKey), Sdl(SDLK_LALT, KMOD_LALT, true), Press(kICode, kAltKey),
        Sdl(SDLK_i, KMOD_LALT, true), text, Focus(), Sdl(SDLK_i, KMOD_LALT, false), Sdl(SDLK_LALT, 0, false),
        Focus(), Sdl(SDLK_LALT, KMOD_LALT, true), KeysDown(Down({kAltCode, kICode})), Release(kICode, kAltKey),
        Release(kAltCode, kAltKey, kAltKey), Sdl(SDLK_LALT, 0, false), Press(kBCode), Sdl(SDLK_b, 0, true), text,
        Release(kBCode), Sdl(SDLK_b, 0, false)},
       {"+Alt", "+I", "-I", "-Alt", "text"}},
      {"a key let go while another client had the focus",
       true,
       {Press(kLeftCode), Sdl(SDLK_LEFT, 0, true), Focus(), Sdl(SDLK_LEFT, 0, false), KeysDown(Down({})),
        Release(kLeftCode)},
       {"+Left", "-Left"}},
      {"Control pressed before the focus came",
       true,
       {Focus(), KeysDown(Down({kControlCode})), Press(kSCode, kControlKey), Sdl(SDLK_s, 0, true), text,
        Release(kSCode, kControlKey), Release(kControlCode, kControlKey, kControlKey)},
       {"+Ctrl", "+S", "-S", "-Ctrl"}},
      {"Alt let go unseen before a plain key",
       true,
       {Press(kAltCode, 0, kAltKey), Sdl(SDLK_LALT, KMOD_LALT, true), Press(kICode), Sdl(SDLK_i, KMOD_LALT, true),
        text},
       {"+Alt", "-Alt", "text"}},
      {"without X events", false,
       {Sdl(SDLK_LALT, KMOD_LALT, true), Sdl(SDLK_i, KMOD_LALT, true), text, Sdl(SDLK_i, KMOD_LALT, false),
        Sdl(SDLK_LALT, 0, false), Sdl(SDLK_b, 0, true), text, Sdl(SDLK_b, 0, false)},
       {"+Alt", "+I", "-I", "-Alt", "text"}},
      // The right Alt key of an Italian layout is AltGr (ISO_Level3_Shift): AltGr+E
      // is the euro sign's text, AltGr is Control and right Alt, never a lone Alt.
      {"altgr+e on an Italian layout",
       true,
       {Press(kRightAltCode, 0, kAltGrKey), Sdl(SDLK_RALT, KMOD_RALT, true), Press(kECode, kAltGrKey),
        Sdl(SDLK_e, KMOD_MODE, true), text, Release(kECode, kAltGrKey), Sdl(SDLK_e, KMOD_MODE, false),
        Release(kRightAltCode, kAltGrKey, kAltGrKey), Sdl(SDLK_RALT, 0, false)},
       {"+Ctrl", "+RAlt", "text", "-RAlt", "-Ctrl"}},
      {"altgr down before the focus came",
       true,
       {Focus(), KeysDown(Down({kRightAltCode})), Press(kECode, kAltGrKey), Sdl(SDLK_e, 0, true), text,
        Release(kECode, kAltGrKey), Release(kRightAltCode, kAltGrKey, kAltGrKey)},
       {"+Ctrl", "+RAlt", "text", "-RAlt", "-Ctrl"}},
      {"the right Alt of a layout without AltGr",
       true,
       {Press(kRightAltCode, 0, kAltKey), Sdl(SDLK_RALT, KMOD_RALT, true), Press(kICode, kAltKey),
        Sdl(SDLK_i, KMOD_RALT, true), text, Release(kICode, kAltKey), Release(kRightAltCode, kAltKey, kAltKey)},
       {"+Alt", "+I", "-I", "-Alt"}},
      {"AltGr without X events", false,
       {Sdl(SDLK_MODE, KMOD_MODE, true), Sdl(SDLK_e, KMOD_MODE, true), text, Sdl(SDLK_MODE, 0, false)},
       {"+Ctrl", "+RAlt", "text", "-RAlt", "-Ctrl"}},
  };
  for (const Case& c : cases) {
    got.clear();
    KeyStream stream(c.fromX, [&](UINT vk, bool down) { got.push_back((down ? "+" : "-") + NameOf(vk)); });
    for (const auto& step : c.steps) step(stream);
    EXPECT_EQ(got, c.expected) << c.name;
  }
}

}  // namespace
