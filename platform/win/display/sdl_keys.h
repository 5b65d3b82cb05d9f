// SDL's key codes as the window manager's virtual keys.
#pragma once

#include <SDL.h>

#include "win/base.h"

namespace win::display {

// The virtual key of `key`; 0 when it has none. Letters and digits map by the
// key's symbol, so a layout's own letters keep their place.
UINT VirtualKeyOf(SDL_Keycode key);
// Whether the key types text (its characters then come through SDL's text input,
// which knows the layout).
bool TypesText(SDL_Keycode key);

}  // namespace win::display
