/*
 * Ends the wizard: the user can print confirmation pages from the measured results, then store the
 * results or go back. The Next button belongs to the sheet and is shared by the pages, so this one
 * changes its caption on activation and restores it on Back. Printing and storing both take their
 * rectangles from the wizard, and are skipped without one.
 */
#include "PrintCalibrationWizard.h"
#include "StringIds.h"

#include "RAlert.h"
#include "RApplication.h"
#include "RPrintManager.h"
#include "RPrinter.h"
#include "RResourceManager.h"
#include "RWaitCursor.h"
#include "mfc/CWinApp.h"
#include "mfc/DataExchange.h"

namespace {

constexpr int kNextButton = 12324;
constexpr int kPictureBitmap = 1004;
constexpr uint32_t kFinishText = kStrFinishText;
constexpr uint32_t kCongratulations = kStrCongratulations;
constexpr int kTall = 0, kWide = 1;

CWnd* NextButton(CWnd* page) {
  CWnd* sheet = page->GetParent();
  return sheet != nullptr ? sheet->GetDlgItem(kNextButton) : nullptr;
}

}  // namespace

BEGIN_MESSAGE_MAP(PrinterTestPageFive, PrintTestPage)
  ON_BN_CLICKED(PrinterTestPageFive::kPrintButton, &PrinterTestPageFive::OnPrintConfirmation)
END_MESSAGE_MAP()

void PrinterTestPageFive::DoDataExchange(CDataExchange* dx) {
  PrintTestPage::DoDataExchange(dx);
  DDX_Control(dx, kPicture, m_Picture);
}

BOOL PrinterTestPageFive::OnInitDialog() {
  PrintTestPage::OnInitDialog();
  m_Picture.LoadBitmaps(kPictureBitmap, -1, -1);
  // Runs before the first OnSetActive, so the button still has its ordinary caption; read any
  // later, it would give the finish text.
  if (CWnd* next = NextButton(this)) next->GetWindowText(m_SavedNextText);
  return TRUE;
}

BOOL PrinterTestPageFive::OnSetActive() {
  if (CWnd* next = NextButton(this))
    next->SetWindowText(RResourceManager::GetResourceManager().GetResourceString(kFinishText).GetBuffer());
  return PrintTestPage::OnSetActive();
}

LRESULT PrinterTestPageFive::OnWizardBack() {
  if (CWnd* next = NextButton(this)) next->SetWindowText(m_SavedNextText.GetString());
  return PrintTestPage::OnWizardBack();
}

// One confirmation page per orientation; a failed tall page skips the wide one.
void PrinterTestPageFive::OnPrintConfirmation() {
  if (m_pWizard == nullptr) return;
  RPrintManager& manager = RPrintManager::GetPrintManager();
  ResetPrintStatus();
  // Tall is selected before its rectangle is fetched and printed, so that the printer is already
  // in the orientation the rectangle belongs to.
  m_pWizard->SelectPaperOrientation(kTall);
  const RRect<long> tall = m_pWizard->GetTallResult();
  const bool printed = manager.PrintConfirmationPage(manager.GetDefaultPrinter(), tall, 1, 2);
  m_pWizard->SelectPaperOrientation(kWide);
  if (printed) {
    m_pWizard->SelectPaperOrientation(kWide);
    const RRect<long> wide = m_pWizard->GetWideResult();
    manager.PrintConfirmationPage(manager.GetDefaultPrinter(), wide, 1, 2);
  }
  ResetPrintStatus();
}

// "Fine!": both orientations are stored, each with its orientation selected.
LRESULT PrinterTestPageFive::OnWizardNext() {
  RWaitCursor wait;
  RPrintManager& manager = RPrintManager::GetPrintManager();
  if (m_pWizard != nullptr) {
    RPrinter* printer = manager.GetDefaultPrinter();
    const RRect<long> tall = m_pWizard->GetTallResult();
    manager.UpdatePrinterFromDatabase(printer, tall);
    const RRect<long> wide = m_pWizard->GetWideResult();
    manager.UpdatePrinterFromDatabase(printer, wide);
    // The cast gives null when the running application is of another class, and the printer is
    // checked because its name is read here.
    if (auto* application = dynamic_cast<RApplication*>(AfxGetApp()); application != nullptr && printer != nullptr)
      application->OnXPrinterChanged(printer->GetPrinterName());
  }
  RAlert().InformUser(kCongratulations);
  ResetPrintStatus();
  // Next serves as the finish button here, so the wizard is closed from this handler.
  if (m_pWizard != nullptr) m_pWizard->EndDialog(0);
  return PrintTestPage::OnWizardNext();
}
