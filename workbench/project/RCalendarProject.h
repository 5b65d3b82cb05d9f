// Calendars: one panel with one calendar component and a headline above it that shows
// the calendar's date as a title; commands change the month or year and the grid style.
#pragma once

#include "RPanel.h"
#include "RProject.h"

class RCalendarProject : public RProject {
 public:

  using RProject::RProject;

  RCommandMapBase* GetRCommandMap() override;
  RPanel* CreatePanel(uint16_t index, RPrinter* printer, bool loading) override;
  // Add and remove the grid style and change-date items of the Edit menu.
  void Activate() override;
  void Deactivate() override;

  void OnChangeCalendarDate();
  void OnCalendarGridStyle();

  static RCommandMap<RCalendarProject, RProject> m_CommandMap;

 private:
  static void BuildCommandMap(RCommandMap<RCalendarProject, RProject>& map);
  void AlwaysEnableCommand(RMFCCommandUI& commandUI);
};

class RCalendarPanel : public RPanel {
 public:
  static constexpr uint32_t kCalendarUniqueId = 4000;

  using RPanel::RPanel;

  RCommandMapBase* GetRCommandMap() override;
  // A new calendar gets its calendar component and title headline.
  void InitializeContents(bool loading) override;

  static RCommandMap<RCalendarPanel, RPanel> m_CommandMap;
};

// The component type of a calendar project type; null for a type with no calendar.
const char* GetCalendarComponentType(int32_t projectType);
