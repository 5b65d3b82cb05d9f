// Debugger output and sounds.
#pragma once

#include "win/base.h"

// Goes to every listener installed through win/detail/debug_output.h, and to standard
// error (as UTF-8) when the environment variable ZYL_DEBUG_OUTPUT is set and not "0".
void OutputDebugStringA(LPCSTR text);

// A tone through the display backend's sound player when there is one; otherwise
// nothing. FALSE with ERROR_INVALID_PARAMETER for a frequency outside 37..32767 Hz.
BOOL Beep(DWORD frequency, DWORD duration);
// The alert sound of a message-box type (MB_OK, MB_ICONHAND ... or 0xFFFFFFFF) through
// the display backend's sound player; without one nothing sounds. Always TRUE.
BOOL MessageBeep(UINT type);
