/*
 * Lets the user pick the printer to calibrate, making each pick the default printer at once. The
 * old default is saved for Cancel before the list is filled. A notice is refreshed on each pick
 * and activation, and shows while the wizard can't print a test page.
 */
#include "PrintCalibrationWizard.h"

#include "RPrintManager.h"
#include "RPrinter.h"
#include "mfc/DataExchange.h"

namespace {

constexpr int kBackButton = 12323;
constexpr int kPictureBitmap = 1004;

}  // namespace

BEGIN_MESSAGE_MAP(PrintTestPageOne, PrintTestPage)
  ON_CBN_SELCHANGE(PrintTestPageOne::kPrinterCombo, &PrintTestPageOne::OnPrinterChanged)
END_MESSAGE_MAP()

void PrintTestPageOne::DoDataExchange(CDataExchange* dx) {
  PrintTestPage::DoDataExchange(dx);
  DDX_Control(dx, kPrinterCombo, m_PrinterCombo);
  DDX_Control(dx, kUnavailable, m_Unavailable);
  DDX_Control(dx, kPicture, m_Picture);
  DDX_CBString(dx, kPrinterCombo, m_PrinterName);
}

BOOL PrintTestPageOne::OnInitDialog() {
  SaveDefaultPrinter();
  PrintTestPage::OnInitDialog();
  m_Picture.LoadBitmaps(kPictureBitmap, -1, -1);
  FillPrinterList();
  return TRUE;
}

void PrintTestPageOne::FillPrinterList() {
  m_PrinterCombo.ResetContent();
  RPrintManager& manager = RPrintManager::GetPrintManager();
  int index = 0;
  // InsertString keeps the collection's order even in a sorting combo box, so a row number is also
  // the printer's index; SetCurSel below and OnPrinterChanged both depend on that.
  for (RPrinter* printer : manager.GetPrinterCollection())
    m_PrinterCombo.InsertString(index++, printer->GetPrinterName().GetBuffer());
  m_PrinterCombo.SetCurSel(manager.GetDefaultPrinterIndex());
  UpdateAvailability();
}

void PrintTestPageOne::UpdateAvailability() {
  const bool available = m_pWizard == nullptr || m_pWizard->CanPrintTestPage();
  m_Unavailable.ShowWindow(available ? SW_HIDE : SW_SHOW);
}

BOOL PrintTestPageOne::OnSetActive() {
  EnableWizardButton(kBackButton, false);
  UpdateAvailability();
  return PrintTestPage::OnSetActive();
}

void PrintTestPageOne::OnPrinterChanged() {
  const int selected = m_PrinterCombo.GetCurSel();
  // Negative when no row is selected.
  if (selected >= 0) RPrintManager::GetPrintManager().SetDefaultPrinter(selected);
  UpdateAvailability();
}
