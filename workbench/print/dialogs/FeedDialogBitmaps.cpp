/*
 * Loads bitmap resources on first use, keeps them in a map and sends their handles to dialog
 * controls. The controls only borrow the handles, so the kept bitmaps must not be deleted while a
 * dialog shows them.
 */
#include "FeedDialogBitmaps.h"

#include <map>
#include <utility>

#include "RScopedDrawing.h"
#include "mfc/CGdiObject.h"

namespace {

// Kept for the life of the program: every dialog shows the same few pictures.
HBITMAP LoadKept(UINT bitmapId, bool mapped) {
  static auto* const kept = new std::map<std::pair<UINT, bool>, CBitmap*>;
  // The flag is part of the key, so one resource can be kept both recoloured and unchanged.
  CBitmap*& bitmap = (*kept)[{bitmapId, mapped}];
  if (bitmap == nullptr) {
    bitmap = new CBitmap;
    // The empty CBitmap stays in the map, so later calls return null without loading again.
    if (!bitmap->LoadBitmap(bitmapId)) return nullptr;
    if (mapped) {
      BITMAP info{};
      bitmap->GetBitmap(&info);
      RBitmapDC memory(nullptr, bitmap->GetSafeHandle());
      // The face colour is read once, at the first load.
      const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
      for (int y = 0; y < info.bmHeight; ++y) {
        for (int x = 0; x < info.bmWidth; ++x) {
          if (::GetPixel(memory.Get(), x, y) == RGB(192, 192, 192)) ::SetPixel(memory.Get(), x, y, face);
        }
      }
    }
  }
  return static_cast<HBITMAP>(bitmap->GetSafeHandle());
}

}  // namespace

void ShowMappedBitmap(CWnd& dialog, int staticId, UINT bitmapId) {
  CWnd* control = dialog.GetDlgItem(staticId);
  if (control == nullptr) return;
  // Id 0 sends a null handle, which clears the picture.
  HBITMAP bitmap = bitmapId != 0 ? LoadKept(bitmapId, true) : nullptr;
  control->SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap));
  control->Invalidate();
}

void ShowButtonBitmap(CWnd& dialog, int buttonId, UINT bitmapId) {
  CWnd* control = dialog.GetDlgItem(buttonId);
  if (control == nullptr) return;
  HBITMAP bitmap = bitmapId != 0 ? LoadKept(bitmapId, false) : nullptr;
  control->SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap));
  control->Invalidate();
}
