/*
 * Opens a ready-made in three stages: the application makes an empty document, the stored project
 * is read into it, and paper size, calendar start and title are then set on the loaded project.
 * The view update comes last, so it starts from the finished project.
 */
#include "RPickerReadyMadeOpener.h"

#include "FrameworkErrors.h"
#include "RCalimorDocument.h"
#include "RProject.h"
#include "RProjectPickerDlg.h"
#include "RStandaloneApplication.h"
#include "RZyl5FileFormat.h"
#include "mfc/CWinApp.h"

namespace {
constexpr int32_t kReadyMadeReadOption = 2;
}

void RPickerReadyMadeOpener::OpenReadyMade(RChunkStorage& project, const ReadyMadeOpenRequest& request) {
  auto* application = dynamic_cast<RStandaloneApplication*>(AfxGetApp());
  if (application == nullptr) throw YException(kErrUnknownException);
  auto* document = dynamic_cast<RCalimorDocument*>(application->CreateNewDocument(0, 0, RMBCString()));
  if (document == nullptr) throw YException(kErrMemory);
  try {
    RZyl5FileFormat format(document);
    format.LoadWithReadOption(project, kReadyMadeReadOption);
    // A read that ends without an exception can still leave the document without a project, which
    // counts as a damaged file; the steps below rely on the pointer.
    if (document->GetProject() == nullptr) throw YException(kErrDamagedFile);
  } catch (...) {
    document->OnCloseDocument();
    throw;
  }
  RProject* made = document->GetProject();
  made->ChangePaperSize(request.paperSize);
  if (request.applyCalendarStart) m_Picker.ApplyToNewDocument(made);
  if (request.title.IsEmpty())
    document->SetDefaultTitle();
  else
    document->SetTitle(request.title);
  document->InitialUpdate();
}
