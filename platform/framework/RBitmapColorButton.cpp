/*
 * Adds three buttons on top of the bitmap button: one with a colour swatch, one that stays pressed
 * like a radio button, and one that opens a colour dialog when clicked. The clicks are reflected
 * from the parent to the button, and each handler's return value decides whether the parent sees
 * the notification too.
 */
#include "RBitmapColorButton.h"

#include "RWinColorDlg.h"
#include "mfc/CDC.h"

namespace {

// The swatch's margin inside the button, in pixels.
constexpr int kSwatchInset = 4;

}  // namespace

BOOL RBitmapColorButton::LoadBitmaps(int32_t up, int32_t down, int32_t focus, int32_t disabled) {
  return RBitmapButton::LoadBitmaps(up, down, focus, disabled, -1);
}

void RBitmapColorButton::SetColor(const RColor& color) {
  if (m_Color == color) return;
  m_Color = color;
  if (GetSafeHwnd() != nullptr) Invalidate();
}

void RBitmapColorButton::DrawItem(LPDRAWITEMSTRUCT drawItem) {
  RBitmapButton::DrawItem(drawItem);
  // A transparent colour has nothing to fill with, so the button shows no swatch.
  if (m_Color.IsTransparent()) return;
  CRect swatch(drawItem->rcItem);
  // The inset applies on all four sides: a 30 by 20 button gets a 22 by 12 swatch.
  swatch.DeflateRect(kSwatchInset, kSwatchInset);
  CDC::FromHandle(drawItem->hDC)->FillSolidRect(&swatch, m_Color.GetSolidColor());
}

BEGIN_MESSAGE_MAP(RBitmapRadioButton, RBitmapButton)
  ON_CONTROL_REFLECT_EX(BN_CLICKED, &RBitmapRadioButton::OnClicked)
END_MESSAGE_MAP()

void RBitmapRadioButton::SetCheck(bool checked) {
  if (m_fChecked == checked) return;
  m_fChecked = checked;
  if (GetSafeHwnd() != nullptr) Invalidate();
}

void RBitmapRadioButton::DrawItem(LPDRAWITEMSTRUCT drawItem) {
  // Works on a copy, so that the pressed look of a checked button does not alter the caller's
  // structure.
  DRAWITEMSTRUCT item = *drawItem;
  if (m_fChecked) item.itemState |= ODS_SELECTED;
  RBitmapButton::DrawItem(&item);
}

BOOL RBitmapRadioButton::OnClicked() {
  SetCheck(true);
  CWnd* parent = GetParent();
  if (parent != nullptr) {
    // GetNextDlgGroupItem runs round the group in a circle, so the walk ends when it comes back to
    // this button. The group is the one set by WS_GROUP styles in the dialog.
    for (HWND sibling = ::GetNextDlgGroupItem(parent->GetSafeHwnd(), GetSafeHwnd(), FALSE);
         sibling != nullptr && sibling != GetSafeHwnd();
         sibling = ::GetNextDlgGroupItem(parent->GetSafeHwnd(), sibling, FALSE)) {
      // Other kinds of control in the group give a null cast and are left alone.
      if (auto* radio = dynamic_cast<RBitmapRadioButton*>(CWnd::FromHandlePermanent(sibling))) radio->SetCheck(false);
    }
  }
  // FALSE lets the parent handle the click as well, by which time the group's check marks are
  // already up to date.
  return FALSE;
}

BEGIN_MESSAGE_MAP(RWinColorBtn, RBitmapColorButton)
  ON_CONTROL_REFLECT_EX(BN_CLICKED, &RWinColorBtn::OnClicked)
END_MESSAGE_MAP()

BOOL RWinColorBtn::OnClicked() {
  RWinColorDlg dialog(GetParent(), m_DialogFlags);
  dialog.SetColor(GetColor());
  // 1 is IDOK. On any other result the colour stays as it was, and TRUE keeps the click from the
  // parent, which therefore hears only of accepted choices.
  if (dialog.DoModal() != 1) return TRUE;
  SetColor(dialog.SelectedColor());
  return FALSE;
}
