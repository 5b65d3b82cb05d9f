// The state an updater leaves on a command.
#pragma once

#include "RCommandTarget.h"
#include "RMFCCommandUI.h"
#include "mfc/CCmdUI.h"
#include "zyl_testing/recording_cmd_ui.h"

namespace project_test {

using zyl::testing::RecordingCmdUI;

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
