// What the SDL backend needs of X11 itself: error handlers that keep the program
// running when another client destroys one of its windows and end it when the server
// goes, and that destruction and
// the server's input times and the keys read from the X events SDL passes on.
#pragma once

#include <SDL.h>
#include <SDL_syswm.h>

#include "key_stream.h"

namespace win::display::x11 {

// Once: X errors (a request on a window another client destroyed) no longer end the
// process, and a lost connection to the server ends it at once with one line.
// Call after SDL's video started, so that SDL's own handler is replaced.
void InstallErrorHandler();
// The X window of an SDL window on X11; 0 elsewhere.
unsigned long WindowOf(SDL_Window* window);
// Puts the window above its siblings on the desktop, nothing more (no activation).
void Raise(SDL_Window* window);
// The window an X event says was destroyed; 0 for every other event.
unsigned long DestroyedWindow(const SDL_SysWMmsg& message);
// The server's time of a pointer or key event (its clock in ms); 0 for other events.
// `button` tells a press or release of a mouse button (not the wheel).
unsigned long InputTime(const SDL_SysWMmsg& message, bool& button);
// Whether SDL passes on the X events of the keys (it does under X11).
bool ReportsKeys();
// A key press or release; false for other events.
bool KeyEventOf(const SDL_SysWMmsg& message, XKeyNews& news);
// The keys down as the keyboard focus came (the server's report after it); false
// for other events.
bool KeysDownOf(const SDL_SysWMmsg& message, XKeymap& keys);

}  // namespace win::display::x11
