// Records what a command's updater says about it.
#pragma once

#include <string>

#include "mfc/CCmdUI.h"

namespace zyl::testing {

class RecordingCmdUI : public CCmdUI {
 public:
  explicit RecordingCmdUI(UINT id = 0) { m_nID = id; }
  void Enable(BOOL on = TRUE) override {
    CCmdUI::Enable(on);
    enabled = on ? 1 : 0;
  }
  void SetCheck(int check = 1) override { checked = check; }
  void SetText(LPCSTR value) override { text = value != nullptr ? value : ""; }
  int enabled = -1;  // -1: the updater left it as it was
  int checked = -1;
  std::string text;
};

}  // namespace zyl::testing
