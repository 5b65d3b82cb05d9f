// What the project model asks of the main window, answered by the main frame: the
// status bar's page buttons, the menus the project adds to, the label navigator and
// the bars that follow the active project.
#pragma once

#include <memory>

#include "RProjectHosts.h"
#include "win/base.h"

class RCalimorMainframe;
class RMenu;

class RFrameProjectShell : public RProjectShell {
 public:
  explicit RFrameProjectShell(RCalimorMainframe& frame);
  ~RFrameProjectShell() override;

  void ShowPageButton(int32_t button, bool show) override;
  void CheckPageButton(int32_t button, bool check) override;
  // The third pop-up of the frame's menu.
  RMenu* GetPageMenu() override;
  // The second pop-up of the frame's menu.
  RMenu* GetEditMenu() override;
  // Creates the navigator the first time (with its background), else binds it to
  // `project`; then shows or hides it.
  void ShowLabelNavigator(RProject* project, bool show) override;
  bool ShowLabelInNavigator(int32_t index) override;
  // The main bar follows the project; the status bar shows its zoom.
  void OnProjectActivated(bool activated) override;

 private:
  RMenu* SubMenu(std::unique_ptr<RMenu>& kept, HMENU& keptFrom, int position);

  RCalimorMainframe& m_Frame;
  std::unique_ptr<RMenu> m_pPageMenu;
  std::unique_ptr<RMenu> m_pEditMenu;
  HMENU m_hPageMenuBar = nullptr;
  HMENU m_hEditMenuBar = nullptr;
};
