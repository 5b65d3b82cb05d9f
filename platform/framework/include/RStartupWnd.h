// The window shown while the program starts: the program's name centred on the
// screen. RenderStartupWindow makes it on the first call and draws it again on the
// next; CloseStartupWindow takes it away (also when it was never shown).
#pragma once

class RStartupWnd {
 public:
  static void RenderStartupWindow();
  static void CloseStartupWindow();
  static bool IsStartupWindowShown();
};
