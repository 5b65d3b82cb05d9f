/*
 * Loads four 15 by 15 pictures into a bitmap button and, in the derived class, draws a caption
 * beside them. Create makes the window first, then loads the pictures and fits the button to them.
 * SetText measures with the same parent font that DrawItem draws with, so the two must change
 * together.
 */
#include "CPictureButton.h"

#include <algorithm>

#include "RScopedDrawing.h"
#include "mfc/CDC.h"
#include "mfc/Geometry.h"
#include "mfc/ModuleState.h"
#include "win/gdi/images.h"

BEGIN_MESSAGE_MAP(CPictureButton, CBitmapButton)
  ON_WM_SYSCOLORCHANGE()
END_MESSAGE_MAP()

CPictureButton::CPictureButton(uint32_t up, uint32_t down, uint32_t focus, uint32_t disabled, UINT controlId)
    : m_Ids{up, down, focus, disabled}, m_ControlId(controlId) {}

// One id for all looks still loads four separate bitmaps, so each member owns its own handle.
CPictureButton::CPictureButton(uint32_t all, UINT controlId) : m_Ids{all, all, all, all}, m_ControlId(controlId) {}

bool CPictureButton::LoadPictures() {
  CBitmap* looks[4] = {&m_bitmap, &m_bitmapSel, &m_bitmapFocus, &m_bitmapDisabled};
  for (int i = 0; i < 4; ++i) {
    // The old bitmap goes first because Attach needs an empty object; this is what lets the method
    // run again.
    looks[i]->DeleteObject();
    HANDLE picture = ::LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(m_Ids[i]), IMAGE_BITMAP, 15, 15,
                                  LR_LOADMAP3DCOLORS);
    if (!picture) return false;
    looks[i]->Attach(picture);
  }
  return true;
}

bool CPictureButton::Create(CWnd* parent) {
  if (!CButton::Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 15, 15), parent, m_ControlId))
    return false;
  if (!LoadPictures()) return false;
  SizeToContent();
  return true;
}

void CPictureButton::OnSysColorChange() {
  CBitmapButton::OnSysColorChange();
  // The mapped colours are fixed in the loaded bitmaps, so a repaint alone would show the old
  // ones.
  LoadPictures();
  Invalidate();
}

void CPictureTextButton::SetText(const CString& text) {
  m_Caption = text;
  BITMAP info{};
  if (m_bitmap.GetSafeHandle()) m_bitmap.GetBitmap(&info);
  // An information context is enough here, as text is only measured.
  CDC dc;
  dc.CreateIC("DISPLAY", nullptr, nullptr, nullptr);
  CWnd* parent = GetParent();
  HFONT font = parent ? reinterpret_cast<HFONT>(parent->SendMessage(WM_GETFONT)) : nullptr;
  CSize caption(0, 0);
  if (!text.IsEmpty()) {
    RSelectObject selected(dc, font);
    caption = dc.GetTextExtent(text);
  }
  if (m_hWnd) {
    // A 15 by 15 bitmap with a caption 30 by 13 gives 45 by 15. An empty caption leaves the
    // bitmap's own size.
    SetWindowPos(nullptr, 0, 0, info.bmWidth + caption.cx, std::max<int>(info.bmHeight, caption.cy),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Invalidate();
  }
}

void CPictureTextButton::DrawItem(LPDRAWITEMSTRUCT drawItem) {
  CBitmapButton::DrawItem(drawItem);
  if (m_Caption.IsEmpty()) return;
  BITMAP info{};
  if (m_bitmap.GetSafeHandle()) m_bitmap.GetBitmap(&info);
  CDC* dc = CDC::FromHandle(drawItem->hDC);
  CWnd* parent = GetParent();
  HFONT font = parent ? reinterpret_cast<HFONT>(parent->SendMessage(WM_GETFONT)) : nullptr;
  RSelectObject selected(*dc, font);
  // Keeps what the base class drew visible behind the letters; the old mode is restored
  // afterwards.
  const int mode = dc->SetBkMode(TRANSPARENT);
  dc->TextOut(info.bmWidth, 0, m_Caption);
  dc->SetBkMode(mode);
}
