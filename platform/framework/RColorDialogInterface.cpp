/*
 * Keeps one selected colour behind a reference-counted interface and lets the user change it in a
 * modal palette dialog. CreateColorDialogInterface is the way in: it prefers a factory registered
 * in the application globals and otherwise builds the implementation here.
 */
#include "RColorDialogInterface.h"

#include "RApplication.h"
#include "RApplicationGlobals.h"
#include "RWinColorPaletteDlgEx.h"

uint32_t RColorDialogInterfaceImp::AddRef() { return ++m_References; }

uint32_t RColorDialogInterfaceImp::Release() {
  // Kept in a local because the member is gone after `delete this`.
  const uint32_t left = --m_References;
  if (left == 0) delete this;
  return left;
}

bool RColorDialogInterfaceImp::QueryInterface(uint32_t interfaceId, void** result) {
  if (result == nullptr) return false;
  *result = nullptr;
  if (interfaceId != kColorDialogInterfaceId) return false;
  // The caller receives a reference of its own and must release it.
  AddRef();
  *result = static_cast<RColorDialogInterface*>(this);
  return true;
}

bool RColorDialogInterfaceImp::IsSelectedColorSolid() const { return m_Color.GetColorType() == RColor::kSolid; }

RSolidColor RColorDialogInterfaceImp::SelectedSolidColor() const { return m_Color.GetSolidColor(); }

RColor RColorDialogInterfaceImp::SelectedColor(const RRealRect& rect) const { return m_Color.FittedTo(rect); }

RColor RColorDialogInterfaceImp::SelectedColor() const { return m_Color; }

void RColorDialogInterfaceImp::SetColor(const RColor& color) { m_Color = color; }

// Returns 1 when the user confirms and 2 otherwise; the stored colour changes only in the first
// case.
int RColorDialogInterfaceImp::DoModal(CWnd* parent, uint32_t flags) {
  RWinColorPaletteDlgEx dialog(parent, (flags & kColorDialogPaletteOption) != 0);
  dialog.SetStartColor(m_Color);
  if (dialog.DoModal() != IDOK) return 2;
  m_Color = dialog.GetSelectedColor();
  return 1;
}

namespace framework {

RColorDialogInterface* CreateColorDialogInterface() {
  RApplicationGlobals* globals = RApplication::GetApplicationGlobals();
  if (globals != nullptr && globals->m_pColorDialogFactory != nullptr) {
    void* result = nullptr;
    // A registered factory that fails yields null; the built-in dialog does not step in for it.
    if (!globals->m_pColorDialogFactory(kColorDialogInterfaceId, &result) || result == nullptr) return nullptr;
    return static_cast<RColorDialogInterface*>(result);
  }
  auto* own = new RColorDialogInterfaceImp();
  // Taken on behalf of the caller, who gives it back with Release.
  own->AddRef();
  return own;
}

}  // namespace framework
