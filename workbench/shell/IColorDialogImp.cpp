/*
 * Routes a colour request by its flags to the program's palette dialog or to the framework's, and
 * makes the reference-counted object that serves such requests.
 */
#include "IColorDialogImp.h"

#include "RColorDialog.h"
#include "mfc/CDialog.h"

int IColorDialogImp::DoModal(CWnd* parent, uint32_t flags) {
  if ((flags & kColorDialogProgramDialog) == 0) return RColorDialogInterfaceImp::DoModal(parent, flags);
  RColorDialog dialog(parent, flags);
  dialog.GetPalette().SetStartColor(m_Color);
  // Any answer but IDOK returns before the assignment below, so the earlier colour is kept.
  if (dialog.DoModal() != IDOK) return 2;
  m_Color = dialog.GetPalette().GetSelectedColor();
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
