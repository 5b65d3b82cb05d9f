// The state an updater leaves on a command.
#pragma once

#include "RCommandTarget.h"
#include "RMFCCommandUI.h"
#include "mfc/CCmdUI.h"

namespace project_test {

class RecordingCmdUI : public CCmdUI {
 public:
  explicit RecordingCmdUI(UINT id) { m_nID = id; }
  void Enable(BOOL on) override {
    CCmdUI::Enable(on);
    enabled = on ? 1 : 0;
  }
  void SetCheck(int check) override { checked = check; }
  int enabled = -1;
  int checked = -1;
};

// Asks the target's map for the command's state.
inline RecordingCmdUI UpdateCommand(RCommandTarget& target, UINT id) {
  RecordingCmdUI cmdUI(id);
  RMFCCommandUI ui(cmdUI);
  target.GetRCommandMap()->UpdateCommand(ui, &target);
  return cmdUI;
}

inline bool RunCommand(RCommandTarget& target, UINT id) {
  return target.GetRCommandMap()->HandleCommand(id, &target, true);
}

}  // namespace project_test
