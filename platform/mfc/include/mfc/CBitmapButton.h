// An owner-drawn button that shows one of up to four bitmaps: up (required), down
// (while pressed), focused and disabled; a look with no bitmap of its own shows
// the up bitmap. The bitmaps come from the resource module and belong to the
// button.
#pragma once

#include "mfc/CButton.h"
#include "mfc/CGdiObject.h"

class CBitmapButton : public CButton {
  DECLARE_DYNAMIC(CBitmapButton)
 public:
  CBitmapButton() = default;

  // Null names (or id 0) leave a look without a bitmap. Bitmaps loaded before are
  // released first. FALSE when the up bitmap, or any bitmap named, fails to load;
  // those that loaded are kept.
  BOOL LoadBitmaps(LPCSTR up, LPCSTR down = nullptr, LPCSTR focus = nullptr, LPCSTR disabled = nullptr);
  BOOL LoadBitmaps(UINT up, UINT down = 0, UINT focus = 0, UINT disabled = 0);
  // Takes control `id` of `parent` and loads the bitmaps named after its text with
  // "U", "D", "F" and "X" appended (the last three optional), then sizes the button
  // to them. FALSE when the control is missing, already taken, has no text or its
  // up bitmap does not load.
  BOOL AutoLoad(UINT id, CWnd* parent);
  // Sizes the button to its up bitmap, keeping its position; nothing without one.
  void SizeToContent();

  void DrawItem(LPDRAWITEMSTRUCT drawItem) override;

  CBitmap m_bitmap;
  CBitmap m_bitmapSel;
  CBitmap m_bitmapFocus;
  CBitmap m_bitmapDisabled;
};
