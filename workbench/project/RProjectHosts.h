// What the project model asks of the main window and the main view. The main program
// implements them; where one is missing (no main window, a parent view that is not the
// main view), the project does without what it would show there.
#pragma once

#include <cstdint>

class RColor;
class RComponentView;
class RMenu;
class RProject;

// The main window's page buttons, dialog bars and application menu.
class RProjectShell {
 public:
  virtual ~RProjectShell() = default;
  virtual void ShowPageButton(int32_t button, bool show) = 0;
  virtual void CheckPageButton(int32_t button, bool check) = 0;
  // The menu the project adds its page items to (the application menu's third pop-up);
  // null when there is none. The shell keeps it.
  virtual RMenu* GetPageMenu() = 0;
  // The application menu's Edit pop-up, where project kinds add their own commands;
  // null when there is none. The shell keeps it.
  virtual RMenu* GetEditMenu() { return nullptr; }
  // The label navigator bar: shown bound to the project, or hidden.
  virtual void ShowLabelNavigator(RProject* project, bool show) = 0;
  // True when the label navigator has a window (it then shows label `index` itself).
  virtual bool ShowLabelInNavigator(int32_t index) = 0;
  virtual void OnProjectActivated(bool activated) = 0;

  // The shell of the running program, or null.
  static RProjectShell* GetShell();
  static void SetShell(RProjectShell* shell);
};

// The main view, the parent of every panel view.
class RProjectMainView {
 public:
  virtual ~RProjectMainView() = default;
  virtual void ZoomToFitPanel() = 0;
  virtual void UpdatePanelScrollBars(bool force) = 0;
  // The border and backdrop choosers: the new component's view, or null when cancelled.
  // `kind` is the panel's backdrop kind (its GetBackdropCategory).
  virtual RComponentView* ChooseBorder(RComponentView* old, int32_t flags) = 0;
  virtual RComponentView* ChooseBackdrop(RComponentView* old, int32_t kind, int32_t flags) = 0;
  // The colour dialog started on `color`; true with the chosen one in it.
  virtual bool ChooseColor(RColor& color) = 0;
};
