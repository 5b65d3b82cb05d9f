// The keys a desktop reports, as the key presses and releases the window manager
// takes, each with the modifiers it was typed with however late it is read.
//
// On X11 the X key events SDL passes on are what was typed: SDL's own key events
// name the key of an X press, and those it makes up when the keyboard focus moves
// (releasing every key on the way out, pressing the ones down on the way in, judged
// by the keyboard as it is when the focus event is read, not when it happened) are
// not taken. Releases come from the X events, and the keys down as the focus came
// (the server's keymap report then) release the keys let go elsewhere.
// Elsewhere (Wayland) SDL's key events are taken as they come.
//
// AltGr (the third level of a layout: "€" on an Italian keyboard) is Control and
// right Alt to the window manager, as on Windows: it never selects the menu bar, and
// the characters typed with it are text.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <functional>
#include <map>

#include "win/base.h"

namespace win::display {

enum KeyModifier : unsigned { kShiftKey = 1, kControlKey = 2, kAltKey = 4, kAltGrKey = 8 };

// An X key press or release.
struct XKeyNews {
  bool press = false;
  unsigned code = 0;      // the X key code
  unsigned held = 0;      // the modifiers down as it happened (KeyModifier bits)
  unsigned modifier = 0;  // the modifier the key itself is; 0 for the others
};

// Bit k of byte k / 8 tells whether X key code k is down.
using XKeymap = std::array<uint8_t, 32>;

class KeyStream {
 public:
  using Sink = std::function<void(UINT virtualKey, bool down)>;

  KeyStream(bool fromX, Sink sink) : fromX_(fromX), sink_(std::move(sink)) {}

  void XKey(const XKeyNews& news);
  void XKeysDown(const XKeymap& keys);
  void XOther();  // any other X event
  // SDL's key event; `sdlModifiers` count only where X's are not known.
  void Key(SDL_Keycode key, Uint16 sdlModifiers, bool down);
  // Whether SDL's text event, coming now, is typed: not the character of a key
  // pressed with Control or Alt, which is a command.
  bool TakesText();

 private:
  struct HeldKey {
    unsigned code = 0;      // its X code
    unsigned modifier = 0;  // the modifier it is, 0 for the others
  };

  void Press(SDL_Keycode key, unsigned code, unsigned modifier);
  // The virtual keys of a key, pressed or let go.
  void Pass(SDL_Keycode key, unsigned modifier, bool down);
  void MatchModifiers(unsigned modifiers);
  void ReleaseHeldIf(const std::function<bool(const HeldKey&)>& which);
  void ReleaseModifier(unsigned modifier);
  unsigned HeldModifiers() const;

  const bool fromX_;
  Sink sink_;
  bool pressPending_ = false;  // an X press SDL's next key event names
  XKeyNews pending_;
  bool commandText_ = false;  // SDL's next text event is the character of a command
  std::map<SDL_Keycode, HeldKey> held_;  // the keys passed on as down
  unsigned added_ = 0;  // modifiers passed on as down for keys pressed before the focus came
};

}  // namespace win::display
