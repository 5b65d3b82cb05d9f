// RCalimorComboBox: a combo box tied to the view it acts on. It shows the value of
// the component being edited (or of the whole selection, merged) and gives the focus
// back to the view when the user is done with it.
#pragma once

#include <cstdint>

#include "mfc/CComboBox.h"

class RInterface;
class RShellViewTarget;

class RCalimorComboBox : public CComboBox {
 public:
  RCalimorComboBox() = default;

  virtual void ApplyValue(uint32_t flags) = 0;
  virtual void OnKillFocus();
  virtual void OnSetFocus();
  virtual void OnSelEndOk();
  // Null: act on the main window's active view.
  virtual void SetView(RShellViewTarget* view);
  // With null: no component answers the combo's command.
  virtual void ShowValue(RInterface* settings) = 0;
  virtual void UpdateFromSelection();
  virtual bool Initialize();

  BOOL PreTranslateMessage(MSG* msg) override;

  int GetInteractionCount() const { return m_InteractionCount; }
  uint32_t GetCommandId() const { return m_CommandId; }

 protected:
  // The stored view, or the active one.
  RShellViewTarget* GetTargetView() const;
  void CountDown();
  // Bit 0 of `flags`: the edit field's text; else the selected item's (empty text then).
  CString GetValueText(uint32_t flags) const;

  int32_t m_InteractionCount = 0;
  RShellViewTarget* m_pView = nullptr;
  uint32_t m_CommandId = static_cast<uint32_t>(-1);

 private:
  afx_msg void OnReflectSetFocus();
  afx_msg void OnReflectKillFocus();
  afx_msg void OnReflectSelEndOk();
  DECLARE_MESSAGE_MAP()
};
