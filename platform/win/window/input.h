// Where input enters the window manager: display backends (and the headless
// test API) report mouse and keyboard events here, in screen coordinates. The
// events queue up for the thread of the window they go to, as real input does.
#pragma once

#include "win/window.h"

namespace win::wm {

enum class MouseButton { Left, Right, Middle };

void InjectMouseMove(POINT screen);
void InjectMouseButton(POINT screen, MouseButton button, bool down);
void InjectMouseWheel(POINT screen, int delta);
void InjectKey(UINT virtualKey, bool down);
// A Windows-1252 character without a key of its own: a VK_PACKET press whose
// WM_CHAR carries the character.
void InjectCharacter(BYTE character);
// Moves the clock of later input events forward (double-click timing in tests).
void AdvanceInputClock(DWORD ms);

// The key that types `character` on the US layout, and whether Shift is needed.
// False when no key types it.
bool KeyForCharacter(BYTE character, UINT& virtualKey, bool& shift);

}  // namespace win::wm
