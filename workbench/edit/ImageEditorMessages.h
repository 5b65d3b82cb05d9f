// What the image editor sends its current page.
#pragma once

#include "win/window.h"

namespace image_editor {

inline constexpr UINT kRefreshImage = WM_USER + 201;         // bring the working picture up to date
inline constexpr UINT kBeginRevert = WM_USER + 202;          // let go of the new component
inline constexpr UINT kEndRevert = WM_USER + 203;            // take up the new component again
inline constexpr UINT kWorkingImageChanged = WM_USER + 204;  // show the new working picture
inline constexpr UINT kCommit = WM_USER + 205;               // OK: apply what is pending; 0 refuses
inline constexpr UINT kUndo = WM_USER + 206;
inline constexpr UINT kZoomIn = WM_USER + 207;
inline constexpr UINT kZoomOut = WM_USER + 208;

}  // namespace image_editor
