/*
 * Fills a new calendar panel with a calendar component and, if the calendar names a title format,
 * a headline showing its date. While the project is active, two Edit menu commands change the date
 * or the grid style of what is on the current panel. Both reach the components through interfaces
 * requested by number from their views; each interface obtained is owned by the code that asked
 * and is deleted after use. The project type decides the component created, the menu text and the
 * date dialog.
 */
#include "RCalendarProject.h"

#include <algorithm>

#include "CommandIds.h"
#include "RAlert.h"
#include "RApplication.h"
#include "RApplicationGlobals.h"
#include "RCalendarInterface.h"
#include "RCalendarStartDate.h"
#include "RComponentDocument.h"
#include "RComponentManager.h"
#include "RComponentView.h"
#include "RDateTimeInterface.h"
#include "RDocument.h"
#include "RHeadlineInterface.h"
#include "RMenu.h"
#include "RProjectHosts.h"
#include "RMFCCommandUI.h"
#include "RPanelView.h"
#include "RResourceManager.h"
#include "StringIds.h"

namespace {

constexpr uint32_t kDateTimeInterface = 5;
constexpr uint32_t kHeadlineInterface = 70;
constexpr uint32_t kCalendarInterface = 100;
constexpr uint32_t kMissingFileMessage = kStrMissingFileMessage;
constexpr int32_t kYearlyType = 3;
constexpr int32_t kMonthlyType = 4;
constexpr int kConfirmed = 1;
// Also the starting value in OnChangeCalendarDate, so that having no dialogs at all is reported
// like a dialog that could not be made.
constexpr int kNotMade = -1;
constexpr YStringID kGridStyleItem = kStrGridStyleItem;
constexpr YStringID kChangeYearItem = kStrChangeYearItem;
constexpr YStringID kChangeMonthItem = kStrChangeMonthItem;

RMenu* EditMenu() {
  RProjectShell* shell = RProjectShell::GetShell();
  return shell != nullptr ? shell->GetEditMenu() : nullptr;
}

RComponentManager* GetComponentManager() {
  RApplicationGlobals* globals = RApplication::GetApplicationGlobals();
  return globals != nullptr ? globals->m_pComponentManager : nullptr;
}

// The caller must delete the result. An answer that is not a T is deleted here, since returning
// null would otherwise lose it.
template <class T>
T* InterfaceOf(RView* view, uint32_t id) {
  auto* componentView = dynamic_cast<RComponentView*>(view);
  if (componentView == nullptr) return nullptr;
  RInterface* answer = componentView->GetInterface(id);
  T* wanted = dynamic_cast<T*>(answer);
  if (wanted == nullptr) delete answer;
  return wanted;
}

bool IsCalendarType(const RMBCString& type) {
  // The range must stay within the cases of GetCalendarComponentType, which returns null for other
  // values, and null must not reach the string comparison.
  for (int32_t projectType = kYearlyType; projectType <= 6; ++projectType)
    if (type == GetCalendarComponentType(projectType)) return true;
  return false;
}

}  // namespace

// Returns null for a project type that is not a calendar; InitializeContents then leaves the panel
// empty.
const char* GetCalendarComponentType(int32_t projectType) {
  switch (projectType) {
    case 3:
      return "Yearly Calendar";
    case 4:
      return "Monthly Calendar";
    case 5:
      return "Weekly Calendar";
    case 6:
      return "Daily Calendar";
    default:
      return nullptr;
  }
}

RCommandMap<RCalendarProject, RProject> RCalendarProject::m_CommandMap(&RCalendarProject::BuildCommandMap);
RCommandMap<RCalendarPanel, RPanel> RCalendarPanel::m_CommandMap;

void RCalendarProject::BuildCommandMap(RCommandMap<RCalendarProject, RProject>& map) {
  map.AddHandlerAndUpdater(kCmdEditCalendarDate, &RCalendarProject::OnChangeCalendarDate,
                           &RCalendarProject::AlwaysEnableCommand);
  map.AddHandlerAndUpdater(kCmdEditCalendarGridStyle, &RCalendarProject::OnCalendarGridStyle,
                           &RCalendarProject::AlwaysEnableCommand);
}

RCommandMapBase* RCalendarProject::GetRCommandMap() { return &m_CommandMap; }
RCommandMapBase* RCalendarPanel::GetRCommandMap() { return &m_CommandMap; }

// Keeps both menu items enabled whatever the panel holds; the handlers themselves check for a
// panel and for suitable components.
void RCalendarProject::AlwaysEnableCommand(RMFCCommandUI& commandUI) { commandUI.Enable(true); }

RPanel* RCalendarProject::CreatePanel(uint16_t index, RPrinter* printer, bool loading) {
  return new RCalendarPanel(index, printer, this, GetDocument(), loading);
}

void RCalendarProject::Activate() {
  RProject::Activate();
  RMenu* menu = EditMenu();
  if (menu == nullptr) return;
  const RResourceManager& resources = RResourceManager::GetResourceManager();
  menu->AppendItem(kCmdEditCalendarGridStyle, resources.GetResourceString(kGridStyleItem));
  // A monthly project gets the month text, any other type the year text. The command is the same,
  // and its handler picks the dialog by project type.
  menu->AppendItem(kCmdEditCalendarDate,
                   resources.GetResourceString(GetProjectType() == kMonthlyType ? kChangeMonthItem : kChangeYearItem));
}

void RCalendarProject::Deactivate() {
  // By command, not by position: the Edit menu may hold more or fewer items of its own.
  if (RMenu* menu = EditMenu()) {
    menu->RemoveItemByCommand(kCmdEditCalendarGridStyle);
    menu->RemoveItemByCommand(kCmdEditCalendarDate);
  }
  RProject::Deactivate();
}

void RCalendarPanel::InitializeContents(bool loading) {
  // A loaded panel brings its own components, so nothing is created for it.
  if (loading) return;
  const char* type = GetCalendarComponentType(GetProject()->GetProjectType());
  RComponentManager* manager = GetComponentManager();
  RPanelView* view = GetPanelView();
  if (type == nullptr || manager == nullptr || view == nullptr) return;
  RDocument* document = view->GetRDocument();
  RComponentAttributes attributes;
  // The calendar gets a fixed id and can be neither deleted nor flipped, unlike the title below,
  // which takes the default headline attributes.
  attributes.SetUniqueId(kCalendarUniqueId);
  attributes.SetFlippable(false);
  attributes.SetDeletable(false);
  attributes.SetVignetteable(false);
  const RRealRect useable = view->GetUseableArea(true);
  const float w = useable.Width(), h = useable.Height();
  // Height of the title band: the difference between the longer and shorter side, but at most the
  // shorter side or 3600. For 10000 by 13000 it is 3000, so the title runs from 360 to 2820 and
  // the calendar from 3180 to 12640, leaving a gap of 360.
  const float s = std::min({std::max(w, h) - std::min(w, h), std::min(w, h), 3600.0f});
  RComponentDocument* calendar = manager->CreateNewComponent(
      type, document, view, attributes, RRealVectorRect(RRealRect(360, s + 180, w - 360, h - 360)), false);
  if (calendar == nullptr) return;
  document->AddComponent(calendar);

  RDateTime date;
  uint32_t format = 0;
  // The title depends on what the calendar reports. Without the interface the format stays 0, and
  // the panel is left with the calendar alone.
  if (auto* dateTime = InterfaceOf<RDateTimeInterface>(calendar->GetActiveView(), kDateTimeInterface)) {
    date = dateTime->GetDateTime();
    format = dateTime->GetTitleFormatId();
    delete dateTime;
  }
  const RMBCString formatText = format != 0 ? RResourceManager::GetResourceManager().GetResourceString(format) : "";
  if (formatText.IsEmpty()) return;
  RComponentDocument* title = manager->CreateNewComponent(
      "Headline", document, view, RComponentAttributes::GetDefaultComponentAttributes("Headline"),
      RRealVectorRect(RRealRect(360, 360, w - 360, s - 180)), false);
  if (title == nullptr) return;
  document->AddComponent(title);
  if (auto* headline = InterfaceOf<RHeadlineInterface>(title->GetActiveView(), kHeadlineInterface)) {
    // The text is fixed at this point: it is formatted once from the calendar's date and handed
    // over as a plain string.
    headline->SetHeadlineText(date.FormatString(formatText));
    headline->CommitAttributes();
    delete headline;
  }
}

void RCalendarProject::OnChangeCalendarDate() {
  RPanel* panel = GetCurrentPanel();
  if (panel == nullptr || panel->GetPanelView() == nullptr) return;
  RArray<RInterface*> interfaces(64);
  // Collects the date interfaces of the panel's components, but only the first is read and
  // changed. All of them belong to this function.
  panel->GetPanelView()->CreateInterfaceCollection(kDateTimeInterface, interfaces, true, false);
  auto* dateTime = interfaces.Count() > 0 ? dynamic_cast<RDateTimeInterface*>(*interfaces.GetAt(0)) : nullptr;
  if (dateTime != nullptr && (GetProjectType() == kYearlyType || GetProjectType() == kMonthlyType)) {
    const RDateTime old = dateTime->GetDateTime();
    // The dialog starts from the calendar's current date and edits this copy, which is written
    // back only on confirmation.
    RCalendarStartDate start(old);
    RCalendarDateDialogs* dialogs = RCalendarDateDialogs::GetDialogs();
    int result = kNotMade;
    if (dialogs != nullptr)
      result = GetProjectType() == kYearlyType ? dialogs->RunYearDialog(start) : dialogs->RunMonthDialog(start);
    // Three outcomes: no dialog could be shown, which alerts the user; confirmed, which sets the
    // date; and anything else, such as cancelling, which changes nothing.
    if (result == kNotMade)
      RAlert().AlertUser(kMissingFileMessage);
    else if (result == kConfirmed)
      dateTime->SetDateTime(start.ToDateTime(), true);
  }
  // Runs on every path once the collection is filled, and only after SetDateTime, because dateTime
  // points to one of these objects.
  for (int32_t i = 0; i < interfaces.Count(); ++i) delete *interfaces.GetAt(i);
  interfaces.Empty();
}

void RCalendarProject::OnCalendarGridStyle() {
  RPanel* panel = GetCurrentPanel();
  if (panel == nullptr || panel->GetPanelView() == nullptr) return;
  RPanelView* view = panel->GetPanelView();
  for (auto it = view->GetViewCollectionStart(); it != view->GetViewCollectionEnd(); ++it) {
    // The component type is tested first, so that titles and other components are not asked for a
    // calendar interface. With several calendars on the panel, each is edited in turn.
    if (!IsCalendarType((*it)->GetComponentDocument()->GetComponentType())) continue;
    if (auto* calendar = InterfaceOf<RCalendarInterface>(*it, kCalendarInterface)) {
      calendar->EditGridAttributes();
      delete calendar;
    }
  }
}
