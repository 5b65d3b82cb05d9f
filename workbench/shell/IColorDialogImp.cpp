#include "IColorDialogImp.h"

#include "RColorDialog.h"
#include "mfc/CDialog.h"

int IColorDialogImp::DoModal(CWnd* parent, uint32_t flags) {
  if ((flags & kColorDialogProgramDialog) == 0) return RColorDialogInterfaceImp::DoModal(parent, flags);
  RColor color = m_Color;
  if (RunOwnDialog(parent, flags, color) != 1) return 2;
  m_Color = color;
  return 1;
}

int IColorDialogImp::RunOwnDialog(CWnd* parent, uint32_t flags, RColor& color) {
  RColorDialog dialog(parent, flags);
  dialog.GetPalette().SetStartColor(color);
  if (dialog.DoModal() != IDOK) return 2;
  color = dialog.GetPalette().GetSelectedColor();
  return 1;
}

bool CreateColorDialogInterface(uint32_t interfaceId, void** result) {
  if (result == nullptr) return false;
  auto* created = new IColorDialogImp();
  // Held while asked, so that a refusal (no reference taken) frees the object.
  created->AddRef();
  const bool served = created->QueryInterface(interfaceId, result);
  created->Release();
  return served;
}
