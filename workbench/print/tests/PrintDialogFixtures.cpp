/*
 * Builds a document that holds one project on the default printer, and scripts modal dialogs
 * before they open. AnswerDialog queues a callback that runs inside the next modal call, where
 * ClickControl and KeepPicture work on the live window. UpdateForPrinter keeps the document and
 * its project on the same printer.
 */
#include "PrintDialogFixtures.h"

#include <cstdlib>

#include "RPrintManager.h"
#include "RPrintPrefs.h"
#include "RProjectKinds.h"
#include "RProjectTypeList.h"
#include "win/detail/headless.h"
#include "win/window.h"

namespace print_test {

RDialogTestDocument::RDialogTestDocument() : m_pPrinter(RPrintManager::GetPrintManager().GetDefaultPrinter()) {}

RDialogTestDocument::~RDialogTestDocument() {
  // The project goes first, while the document it was created with still has its contents.
  m_pProject.reset();
  FreeDocumentContents();
}

RProject& RDialogTestDocument::CreateProject(int32_t type, int32_t orientation, int32_t paperSize) {
  const RProjectParams params(type, orientation, paperSize, GetProjectTypeList().FindByType(type));
  m_pProject.reset(CreateProjectOfKind(this, params, false));
  m_pProject->Initialize(m_pPrinter, false, false);
  return *m_pProject;
}

RPrintPrefs& RDialogTestDocument::GetPrintPrefs() { return *dynamic_cast<RPrintPrefs*>(m_pProject->GetPrintPrefs()); }

void RDialogTestDocument::UpdateForPrinter(RPrinter* printer, int reason) {
  ++m_Adaptations;
  // With bit 0x08 set the caller's printer is ignored: reason 0x0A takes the default printer, 0x02
  // takes `printer`. The choice is made before the project is told, so both get the same one.
  if ((reason & 0x08) != 0) printer = RPrintManager::GetPrintManager().GetDefaultPrinter();
  m_pPrinter = printer;
  if (m_pProject) m_pProject->PrinterChanged(printer, reason);
}

void AnswerDialog(std::function<void(HWND)> act) {
  win::headless::QueueModalAnswer([act](const win::detail::ModalRequest& request) -> INT_PTR {
    win::headless::PumpMessages();
    act(request.window);
    // A dialog the script left open ends as cancelled; an ended one keeps its answer.
    return IDCANCEL;
  });
}

void ClickControl(HWND dialog, int id) {
  HWND control = GetDlgItem(dialog, id);
  RECT rect{};
  GetClientRect(control, &rect);
  // Far enough from the last click not to make a double click of it.
  win::headless::AdvanceInputClock(2000);
  win::headless::Click(control, rect.right / 2, rect.bottom / 2);
  win::headless::PumpMessages();
}

void KeepPicture(HWND dialog, const std::string& name) {
  if (const char* keep = std::getenv("PRINT_TEST_PNG_DIR")) {
    win::headless::SavePng(dialog, (std::string(keep) + "/" + name + ".png").c_str(), true);
  }
}

}  // namespace print_test
