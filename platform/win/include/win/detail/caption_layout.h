// Where the parts of a window's caption sit, shared by the window manager's hit
// testing and the controls area's frame painting.
#pragma once

#include "win/base.h"

namespace win::detail {

// Window coordinates. A part the window's styles do not give is an empty rectangle;
// `bar` is empty for a window without a caption.
struct CaptionLayout {
  RECT bar{};
  RECT systemMenu{};  // the system menu's button at the caption's left
  RECT minimize{};
  RECT maximize{};
  RECT close{};
};

CaptionLayout LayoutCaption(DWORD style, DWORD exStyle, int windowWidth);

}  // namespace win::detail
