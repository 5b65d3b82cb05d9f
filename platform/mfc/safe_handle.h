// The handle of an object that may be null, for the library's own callers that
// accept null objects (a null parent, the screen's context).
#pragma once

#include "win/base.h"
#include "win/commctrl/image_list.h"

class CDC;
class CMenu;
class CImageList;
class CWnd;

namespace zyl::mfc {

HWND SafeHwndOf(const CWnd* wnd);
HDC SafeHdcOf(const CDC* dc);
HMENU SafeHmenuOf(const CMenu* menu);
HIMAGELIST SafeImageListOf(const CImageList* list);

}  // namespace zyl::mfc
