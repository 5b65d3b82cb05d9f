/*
 * Turns a project from a collection into an open document and lets a picker reach that service.
 * The application makes the document, the format reads the project into it, Apply fits it to the
 * request, and the first view update follows. Reading and fitting share one guarded block, so a
 * failure in either closes the new document before the exception goes on to the caller.
 */
#include "RReadyMadeDocumentOpener.h"

#include <memory>
#include <vector>

#include "FrameworkErrors.h"
#include "InterfaceIds.h"
#include "RCalimorDocument.h"
#include "RPanel.h"
#include "RPanelView.h"
#include "RProject.h"
#include "RProjectPickerDlg.h"
#include "RReturnAddressModifiedInterface.h"
#include "RStandaloneApplication.h"
#include "RZyl5FileFormat.h"
#include "mfc/CWinApp.h"

namespace {

// Read option of projects kept in collections.
constexpr int32_t kCollectionReadOption = 2;

void RefreshReturnAddresses(RProject& project) {
  // Only the first panel's view is asked. A project without panels, or a panel without a view, has
  // nothing to refresh and is no error.
  RPanel* panel = project.GetPanelCount() > 0 ? project.GetPanel(0) : nullptr;
  RPanelView* view = panel ? panel->GetPanelView() : nullptr;
  if (view == nullptr) return;
  RArray<RInterface*> interfaces;
  view->CreateInterfaceCollection(kReturnAddressModifiedInterfaceId, interfaces, true, false);
  // The interfaces found belong to this function. All are taken over before the first refresh, so
  // an exception from a refresh still deletes them.
  std::vector<std::unique_ptr<RInterface>> owned;
  for (RInterface* found : interfaces) owned.emplace_back(found);
  for (const auto& found : owned)
    if (auto* address = dynamic_cast<RReturnAddressModifiedInterface*>(found.get())) address->RefreshReturnAddress();
}

}  // namespace

void RReadyMadeDocumentOpener::OpenReadyMade(RChunkStorage& project, const ReadyMadeOpenRequest& request) {
  auto* application = dynamic_cast<RStandaloneApplication*>(AfxGetApp());
  if (application == nullptr) throw YException(kErrUnknownException);
  // The document is made here, not by the format, so that a failed read can close it.
  auto* document = dynamic_cast<RCalimorDocument*>(application->CreateNewDocument(0, 0, RMBCString()));
  if (document == nullptr) throw YException(kErrMemory);
  try {
    RZyl5FileFormat(document).LoadWithReadOption(project, kCollectionReadOption);
    // Apply dereferences the project without a test of its own, so this check must stay ahead of
    // it.
    if (document->GetProject() == nullptr) throw YException(kErrDamagedFile);
    Apply(*document, request);
  } catch (...) {
    document->OnCloseDocument();
    throw;
  }
  document->InitialUpdate();
}

void RReadyMadeDocumentOpener::Apply(RCalimorDocument& document, const ReadyMadeOpenRequest& request) const {
  RProject& project = *document.GetProject();
  project.ChangePaperSize(request.paperSize);
  if (request.applyCalendarStart) fPicker.ApplyToNewDocument(&project);
  if (request.refreshReturnAddress) RefreshReturnAddresses(project);
  if (request.title.IsEmpty())
    document.SetDefaultTitle();
  else
    document.SetTitle(request.title);
}

// The picker gets a plain pointer and the caller the ownership. Moving the returned unique_ptr
// leaves the opener's address unchanged, so the picker's pointer holds until the opener is
// destroyed.
std::unique_ptr<RReadyMadeOpener> InstallReadyMadeOpener(RProjectPickerDlg& picker) {
  auto opener = std::make_unique<RReadyMadeDocumentOpener>(picker);
  picker.SetReadyMadeOpener(opener.get());
  return opener;
}
