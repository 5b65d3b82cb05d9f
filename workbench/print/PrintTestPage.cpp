/*
 * Gives the wizard's pages their shared handling of the default printer, print status and wizard
 * buttons; SaveDefaultPrinter has to run before another printer is picked, because OnCancel puts
 * back the index it stored.
 */
#include "PrintCalibrationWizard.h"

#include "RPrintManager.h"
#include "RPrinterStatus.h"

namespace {

// The default printer's index when page one first came up; Cancel puts it back.
int gSavedDefaultPrinter = -1;

}  // namespace

void PrintTestPage::SaveDefaultPrinter() { gSavedDefaultPrinter = RPrintManager::GetPrintManager().GetDefaultPrinterIndex(); }

void PrintTestPage::ResetPrintStatus() {
  if (RPrinterStatus* status = RPrintManager::GetPrintManager().GetStatus()) {
    status->Reset();
    status->EndStatus();
  }
}

void PrintTestPage::RestorePrinterSettings() {
  RPrintManager& manager = RPrintManager::GetPrintManager();
  if (RPrinter* printer = manager.GetDefaultPrinter()) manager.UpdatePrinterFromDatabase(printer);
  ResetPrintStatus();
}

void PrintTestPage::OnCancel() {
  // Goes first, since RestorePrinterSettings works on whichever printer is the default by then; -1
  // means nothing was saved and leaves the choice alone.
  if (gSavedDefaultPrinter >= 0) RPrintManager::GetPrintManager().SetDefaultPrinter(gSavedDefaultPrinter);
  RestorePrinterSettings();
  CPropertyPage::OnCancel();
}

void PrintTestPage::EnableWizardButton(int id, bool enable) {
  CWnd* sheet = GetParent();
  CWnd* button = sheet != nullptr ? sheet->GetDlgItem(id) : nullptr;
  if (button != nullptr) button->EnableWindow(enable ? TRUE : FALSE);
}
