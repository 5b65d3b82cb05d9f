// The command user interface that command-map updaters see: a thin wrapper around the
// CCmdUI that MFC's idle update or menu initialisation hands to OnCmdMsg.
#pragma once

#include <cstdint>

#include "RMBCString.h"
#include "mfc/CCmdUI.h"

typedef uint32_t YCommandID;

class RMFCCommandUI {
 public:
  // The CCmdUI stays the caller's and must outlive the wrapper.
  explicit RMFCCommandUI(CCmdUI& commandUI) : m_CommandUI(commandUI) {}

  YCommandID GetCommandId() const { return m_CommandUI.m_nID; }
  void Enable(bool enable = true) { m_CommandUI.Enable(enable ? TRUE : FALSE); }
  void Disable() { m_CommandUI.Enable(FALSE); }
  // 0 unchecked, 1 checked, 2 indeterminate.
  void SetCheck(int check = 1) { m_CommandUI.SetCheck(check); }
  void SetText(const RMBCString& text) { m_CommandUI.SetText(text.GetBuffer()); }
  CCmdUI& GetCmdUI() const { return m_CommandUI; }

 private:
  CCmdUI& m_CommandUI;
};
