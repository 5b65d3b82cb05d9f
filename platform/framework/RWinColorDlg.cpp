/*
 * Wraps a colour dialog interface that is created with the object and released with it, and still
 * gives usable answers when there is none.
 */
#include "RWinColorDlg.h"

RWinColorDlg::RWinColorDlg(CWnd* parent, uint32_t flags)
    : m_pParent(parent), m_Flags(flags), m_pInterface(framework::CreateColorDialogInterface()) {}

RWinColorDlg::~RWinColorDlg() {
  if (m_pInterface != nullptr) m_pInterface->Release();
}

void RWinColorDlg::SetColor(const RColor& color) {
  // Kept as well as passed on, because SelectedColor falls back to it without an interface.
  m_StartColor = color;
  if (m_pInterface != nullptr) m_pInterface->SetColor(color);
}

int RWinColorDlg::DoModal() { return m_pInterface != nullptr ? m_pInterface->DoModal(m_pParent, m_Flags) : 2; }

RColor RWinColorDlg::SelectedColor() const {
  return m_pInterface != nullptr ? m_pInterface->SelectedColor() : m_StartColor;
}

bool RWinColorDlg::IsSelectedColorSolid() const { return SelectedColor().GetColorType() == RColor::kSolid; }
