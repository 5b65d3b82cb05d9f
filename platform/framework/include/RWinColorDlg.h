// The colour dialog as framework classes and plug-ins open it: through the colour
// dialog interface that the application globals' factory makes (the program's dialog),
// or the framework's palette when there is none.
#pragma once

#include "RColorDialogInterface.h"

class RWinColorDlg {
 public:
  // Flags as RColorDialogInterface::DoModal takes them.
  RWinColorDlg(CWnd* parent, uint32_t flags);
  ~RWinColorDlg();
  RWinColorDlg(const RWinColorDlg&) = delete;
  RWinColorDlg& operator=(const RWinColorDlg&) = delete;

  void SetColor(const RColor& color);
  // 1 when a colour was chosen; 2 when cancelled or when there is no dialog.
  int DoModal();
  // The start colour until a colour was chosen.
  RColor SelectedColor() const;
  bool IsSelectedColorSolid() const;

 private:
  CWnd* m_pParent;
  uint32_t m_Flags;
  RColor m_StartColor;
  RColorDialogInterface* m_pInterface;
};
