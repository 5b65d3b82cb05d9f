/*
 * Draws an owner-drawn button from up to four bitmaps, one for each look. The bitmaps are loaded
 * by name or id, or by AutoLoad from the caption of a dialog control, and DrawItem then picks one
 * from the item state. The up bitmap is the fallback and also sets the button's size, so it is the
 * one that must load.
 */
#include "mfc/CBitmapButton.h"

#include "mfc/CDC.h"

IMPLEMENT_DYNAMIC(CBitmapButton, CButton)

namespace {

// A look named: FALSE when it fails to load. No name: nothing to load.
BOOL LoadLook(CBitmap& bitmap, LPCSTR name) { return name == nullptr || bitmap.LoadBitmap(name); }

// Id 0 means no bitmap and becomes a null name, which LoadLook accepts.
LPCSTR IdName(UINT id) { return id != 0 ? MAKEINTRESOURCEA(id) : nullptr; }

}  // namespace

BOOL CBitmapButton::LoadBitmaps(LPCSTR up, LPCSTR down, LPCSTR focus, LPCSTR disabled) {
  // The old bitmaps go first, so a failed load leaves that look empty and not showing its former
  // picture.
  m_bitmap.DeleteObject();
  m_bitmapSel.DeleteObject();
  m_bitmapFocus.DeleteObject();
  m_bitmapDisabled.DeleteObject();
  BOOL loaded = up != nullptr && m_bitmap.LoadBitmap(up);
  // The load stands left of the && so that it runs even after an earlier failure.
  loaded = LoadLook(m_bitmapSel, down) && loaded;
  loaded = LoadLook(m_bitmapFocus, focus) && loaded;
  loaded = LoadLook(m_bitmapDisabled, disabled) && loaded;
  return loaded;
}

BOOL CBitmapButton::LoadBitmaps(UINT up, UINT down, UINT focus, UINT disabled) {
  return LoadBitmaps(IdName(up), IdName(down), IdName(focus), IdName(disabled));
}

// The caption is the base name: "OK" loads "OKU", then "OKD", "OKF" and "OKX".
BOOL CBitmapButton::AutoLoad(UINT id, CWnd* parent) {
  if (!SubclassDlgItem(id, parent)) return FALSE;
  CString name;
  GetWindowText(name);
  if (name.IsEmpty()) return FALSE;
  if (!LoadBitmaps(name + "U")) return FALSE;
  // The other looks are optional: a missing one shows the up bitmap.
  m_bitmapSel.LoadBitmap(name + "D");
  m_bitmapFocus.LoadBitmap(name + "F");
  m_bitmapDisabled.LoadBitmap(name + "X");
  SizeToContent();
  return TRUE;
}

void CBitmapButton::SizeToContent() {
  BITMAP info = {};
  if (m_bitmap.m_hObject == nullptr || m_bitmap.GetBitmap(&info) == 0) return;
  SetWindowPos(nullptr, 0, 0, info.bmWidth, info.bmHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CBitmapButton::DrawItem(LPDRAWITEMSTRUCT drawItem) {
  // Selected wins over focus, and focus over disabled; a state whose bitmap is absent falls
  // through to the next test.
  CBitmap* look = &m_bitmap;
  const UINT state = drawItem->itemState;
  if ((state & ODS_SELECTED) && m_bitmapSel.m_hObject != nullptr) look = &m_bitmapSel;
  else if ((state & ODS_FOCUS) && m_bitmapFocus.m_hObject != nullptr) look = &m_bitmapFocus;
  else if ((state & ODS_DISABLED) && m_bitmapDisabled.m_hObject != nullptr) look = &m_bitmapDisabled;
  BITMAP info = {};
  if (look->m_hObject == nullptr || look->GetBitmap(&info) == 0) return;

  CDC* dc = CDC::FromHandle(drawItem->hDC);
  CDC memory;
  if (!memory.CreateCompatibleDC(dc)) return;
  CBitmap* old = memory.SelectObject(look);
  const RECT& rc = drawItem->rcItem;
  dc->BitBlt(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, &memory, 0, 0, SRCCOPY);
  // The bitmap must leave the memory DC before that DC is destroyed.
  memory.SelectObject(old);
}
