// Kept apart from the classes' own sources: in the translation unit of a member
// function the compiler may take `this` as never null and drop the test.
#include "safe_handle.h"

#include "mfc/CDC.h"
#include "mfc/CImageList.h"
#include "mfc/CMenu.h"
#include "mfc/CWnd.h"

namespace zyl::mfc {

HWND SafeHwndOf(const CWnd* wnd) { return wnd != nullptr ? wnd->m_hWnd : nullptr; }
HDC SafeHdcOf(const CDC* dc) { return dc != nullptr ? dc->m_hDC : nullptr; }
HMENU SafeHmenuOf(const CMenu* menu) { return menu != nullptr ? menu->m_hMenu : nullptr; }
HIMAGELIST SafeImageListOf(const CImageList* list) { return list != nullptr ? list->m_hImageList : nullptr; }

}  // namespace zyl::mfc
