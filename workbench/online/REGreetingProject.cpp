#include "REGreetingProject.h"

#include <memory>

#include "CommandIds.h"
#include "RMFCCommandUI.h"
#include "RMenu.h"
#include "ROnlineGreetingsDialog.h"
#include "RProjectKinds.h"
#include "RResourceManager.h"
#include "RStandaloneApplication.h"
#include "StringIds.h"
#include "mfc/CWinApp.h"

namespace {

constexpr int32_t kOnlineCardCategory = 14;
constexpr uint32_t kSendItemString = kStrSendItem;
constexpr int32_t kFileMenuPosition = 0;

// The File pop-up of the menu the main window shows now; null without one.
std::unique_ptr<RMenu> FileMenu() {
  auto* application = dynamic_cast<RStandaloneApplication*>(AfxGetApp());
  if (application == nullptr) return nullptr;
  std::unique_ptr<RMenu> bar(application->GetApplicationMenu());
  return bar ? std::unique_ptr<RMenu>(bar->GetSubMenu(kFileMenuPosition)) : nullptr;
}

RProject* MakeOnlineCard(RProjectDocument* document, const RProjectParams& params, bool) {
  return new REGreetingProject(document, params);
}

}  // namespace

RCommandMap<REGreetingProject, RProject> REGreetingProject::m_CommandMap(&REGreetingProject::BuildCommandMap);

void REGreetingProject::BuildCommandMap(RCommandMap<REGreetingProject, RProject>& map) {
  map.AddHandler(kCmdFileSend, &REGreetingProject::OnSend);
  map.AddUpdater(kCmdInsertMergeField, &REGreetingProject::OnUpdateInsertMergeField);
}

REGreetingProject::~REGreetingProject() = default;

RCommandMapBase* REGreetingProject::GetRCommandMap() { return &m_CommandMap; }

void REGreetingProject::Activate() {
  RProject::Activate();
  std::unique_ptr<RMenu> file = FileMenu();
  // A menu shared by several cards carries the item once.
  if (!file || file->FindCommandIndex(kCmdFileSend) != -1) return;
  const int32_t print = file->FindCommandIndex(kCmdFilePrint);
  file->InsertItem(print == -1 ? file->GetItemCount() : print + 1, kCmdFileSend,
                   RResourceManager::GetResourceManager().GetResourceString(kSendItemString));
}

void REGreetingProject::Deactivate() {
  RProject::Deactivate();
  if (std::unique_ptr<RMenu> file = FileMenu()) file->RemoveItemByCommand(kCmdFileSend);
}

void REGreetingProject::OnSend() {
  ROnlineGreetingsDialog dialog(this, nullptr);
  dialog.DoModal();
}

void REGreetingProject::OnUpdateInsertMergeField(RMFCCommandUI& commandUI) { commandUI.Disable(); }

void RegisterOnlineCards() { RegisterProjectKind(kOnlineCardCategory, &MakeOnlineCard); }
