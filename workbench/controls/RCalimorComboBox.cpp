/*
 * Keeps a combo box in step with the view it acts on, in both directions. Gaining focus raises an
 * interaction count, and while it is above zero UpdateFromSelection leaves the box alone, so a
 * value being entered is not overwritten. Enter, Escape, a choice from the list or losing focus
 * lowers the count; Enter and a choice also call ApplyValue, which derived classes supply along
 * with ShowValue.
 */
#include "RCalimorComboBox.h"

#include <memory>

#include "RComponentView.h"
#include "RCompositeSelection.h"
#include "RSettingsInterface.h"
#include "RShellViewTarget.h"
#include "RView.h"
#include "mfc/CGdiObject.h"

// Notifications a combo box sends to its parent are reflected back here, and the handlers pass
// them to virtual methods that a derived box can override.
BEGIN_MESSAGE_MAP(RCalimorComboBox, CComboBox)
  ON_CONTROL_REFLECT(CBN_SETFOCUS, &RCalimorComboBox::OnReflectSetFocus)
  ON_CONTROL_REFLECT(CBN_KILLFOCUS, &RCalimorComboBox::OnReflectKillFocus)
  ON_CONTROL_REFLECT(CBN_SELENDOK, &RCalimorComboBox::OnReflectSelEndOk)
END_MESSAGE_MAP()

void RCalimorComboBox::OnReflectSetFocus() { OnSetFocus(); }
void RCalimorComboBox::OnReflectKillFocus() { OnKillFocus(); }
void RCalimorComboBox::OnReflectSelEndOk() { OnSelEndOk(); }

bool RCalimorComboBox::Initialize() {
  // A stock font belongs to the system, so the box has nothing to delete.
  SetFont(CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT))));
  return true;
}

void RCalimorComboBox::SetView(RShellViewTarget* view) { m_pView = view; }

RShellViewTarget* RCalimorComboBox::GetTargetView() const { return m_pView ? m_pView : RShellViewTarget::GetActive(); }

void RCalimorComboBox::OnSetFocus() { ++m_InteractionCount; }

void RCalimorComboBox::CountDown() {
  // Stops at 0, because one visit can count down more than once: Enter takes 1 to 0, and the later
  // loss of focus finds 0 and leaves it.
  if (m_InteractionCount > 0) --m_InteractionCount;
}

void RCalimorComboBox::OnKillFocus() { CountDown(); }

void RCalimorComboBox::OnSelEndOk() {
  CountDown();
  // Flags 0 asks for the list's item rather than the edit text, which Windows has not yet updated
  // when this notification arrives.
  ApplyValue(0);
}

CString RCalimorComboBox::GetValueText(uint32_t flags) const {
  CString text;
  if (flags & 1) GetWindowText(text);
  // Reached with bit 0 clear, or with an empty edit field. With no item selected either, the
  // result is empty.
  if (text.IsEmpty()) {
    const int selected = GetCurSel();
    if (selected != CB_ERR) GetLBText(selected, text);
  }
  return text;
}

BOOL RCalimorComboBox::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN) {
    switch (msg->wParam) {
      case VK_RETURN:
        CountDown();
        // Flags 1 takes what was typed, which need not be in the list.
        ApplyValue(1);
        break;
      case VK_ESCAPE:
        CountDown();
        if (RShellViewTarget* view = GetTargetView())
          if (CWnd* window = view->GetTargetWindow()) window->SetFocus();
        break;
      case VK_UP:
      case VK_DOWN:
        // A negative key state means Ctrl is held. Ctrl with an arrow moves the selection one item
        // without applying it, as SetCurSel sends no notification. At either end, such as Up from
        // item 0 giving -1, the key goes on to the base class.
        if (::GetKeyState(VK_CONTROL) < 0) {
          const int selected = GetCurSel();
          const int next = selected + (msg->wParam == VK_UP ? -1 : 1);
          if (selected != CB_ERR && next >= 0 && next < GetCount()) {
            SetCurSel(next);
            return TRUE;
          }
        } else {
          ShowDropDown(TRUE);
        }
        break;
      default:
        break;
    }
  }
  return CComboBox::PreTranslateMessage(msg);
}

void RCalimorComboBox::UpdateFromSelection() {
  if (m_InteractionCount > 0) return;
  RShellViewTarget* view = GetTargetView();
  if (!view) {
    SetCurSel(-1);
    EnableWindow(FALSE);
    return;
  }
  RView* panelView = view->GetCurrentPanelView();
  // A view without a panel view leaves the box showing what it had; with no view at all it was
  // cleared and disabled above.
  if (!panelView) return;
  std::unique_ptr<RInterface> first;
  // A component being edited takes precedence over the selection. If it does not answer the
  // command, `first` stays null and ShowValue is told so.
  if (RComponentView* edited = panelView->GetActiveComponent()) {
    uint32_t interfaceId = 0;
    if (edited->GetInterfaceId(m_CommandId, interfaceId)) first.reset(edited->GetInterface(interfaceId));
  } else {
    bool found = false;
    uint32_t interfaceId = 0;
    RCompositeSelection& selection = panelView->GetSelection();
    for (auto it = selection.Start(); it != selection.End(); ++it) {
      RComponentView* component = *it;
      // Components are skipped until one answers the command. Its interface becomes the target,
      // and the later ones are asked for the same interface id and merged into its settings.
      if (!found) {
        if (!component->GetInterfaceId(m_CommandId, interfaceId)) continue;
        found = true;
        first.reset(component->GetInterface(interfaceId));
        if (!first) break;
        continue;
      }
      std::unique_ptr<RInterface> other(component->GetInterface(interfaceId));
      auto* into = dynamic_cast<RSettingsInterface*>(first.get());
      auto* from = dynamic_cast<RSettingsInterface*>(other.get());
      // A later component that lacks this interface or its settings leaves the merged value
      // unchanged.
      if (into && from && into->GetSettings() && from->GetSettings()) into->GetSettings()->Merge(*from->GetSettings());
    }
  }
  // `first` is freed on return, so ShowValue must not keep the pointer.
  ShowValue(first.get());
}
