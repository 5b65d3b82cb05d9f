// Small services of the framework's windows that dialogs and frames share.
#pragma once

#include <cstdint>

#include "RMBCString.h"
#include "RPoint.h"
#include "win/gdi.h"

class CComboBox;
class CWnd;

// Bits per pixel of the screen.
int32_t GetScreenColorDepth();
// The screen's size in pixels.
RIntSize GetScreenResolution();
// The palette of the screen for painting; the screen shows true colour, so this is the
// stock default palette, owned by the system.
HPALETTE tbitGetScreenPalette();
// Moves every child window of `parent` by (dx, dy) pixels; `repaint` redraws them.
void MoveChildWindows(CWnd* parent, int dx, int dy, bool repaint);
// Empties the combo box and fills it with the names of a "a|b|c" list, in order; empty
// names are skipped.
void ParseAndPutInComboBox(const RMBCString& list, CComboBox& comboBox);
// The face of the program's default font (string 10001), "Arial" without one.
RMBCString GetDefaultFont();
// Line breaks as an edit control shows them ("\r\n"), whatever the text had.
RMBCString FormatStringForEditCtrl(const RMBCString& text);
// The text without its line-break characters.
RMBCString StripOutNewlineChars(const RMBCString& text);
