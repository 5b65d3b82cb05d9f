// The seam through which the controls area takes the parts of the default window
// procedure that draw or run menus, since the window manager does neither: the
// non-client painting of frames, captions, scroll bars and menu bars (WM_NCPAINT,
// WM_NCACTIVATE), clicks on scroll
// bars (WM_NCLBUTTONDOWN, WM_NCLBUTTONDBLCLK), the menu loops (WM_SYSCOMMAND
// with SC_KEYMENU or SC_MOUSEMENU) and what goes with a window (WM_NCDESTROY).
#pragma once

#include "win/base.h"

namespace win::detail {

// Returns true when it handled the message, with its answer in `result`.
using DefaultExtension = bool (*)(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);

// One extension at a time; null removes it.
void SetDefaultExtension(DefaultExtension extension);

}  // namespace win::detail
