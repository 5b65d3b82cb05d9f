// Where input enters the window manager: display backends (and the headless
// test API) report mouse and keyboard events here, in screen coordinates. The
// events queue up for the thread of the window they go to, as real input does.
#pragma once

#include "win/window.h"

namespace win::wm {

enum class MouseButton { Left, Right, Middle };

// `within`, when given, is the top-level window the desktop showed under the pointer
// (a backend with real windows knows it): the event goes to that window's part under
// the point, whatever the window manager's own stacking says.
void InjectMouseMove(POINT screen, HWND within = nullptr);
// `time`, when not 0, is when the press or release happened on the message clock
// (GetTickCount): a backend that takes its events late keeps double clicks as clicked.
void InjectMouseButton(POINT screen, MouseButton button, bool down, HWND within = nullptr, DWORD time = 0);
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
