/*
 * Puts the five calibration pages into one wizard and gives them shared calls for checking the
 * printer, choosing the paper and fetching readings. Construction adds the pages in order and
 * links each to the wizard first. A request for a reading selects the matching orientation on page
 * two, then asks page three or four.
 */
#include "PrintCalibrationWizard.h"

#include "RPrintManager.h"
#include "RPrinter.h"
#include "RPrinterStatus.h"

namespace {

constexpr int kNextButton = 12324;

}  // namespace

PrintCalibrationWizard::PrintCalibrationWizard(UINT captionId, CWnd* parent, UINT firstPage)
    : CPropertySheet(captionId, parent, firstPage) {
  SetUpWizardPages();
}

void PrintCalibrationWizard::SetUpWizardPages() {
  AddCalibrationPage(&m_PageOne);
  AddCalibrationPage(&m_PageTwo);
  AddCalibrationPage(&m_PageThree);
  AddCalibrationPage(&m_PageFour);
  AddCalibrationPage(&m_PageFive);
  m_psh.dwFlags |= PSH_WIZARD;
}

void PrintCalibrationWizard::AddCalibrationPage(PrintTestPage* page) {
  page->SetWizard(this);
  AddPage(page);
}

bool PrintCalibrationWizard::CanPrintTestPage() {
  RPrinter* printer = RPrintManager::GetPrintManager().GetDefaultPrinter();
  const bool can = printer != nullptr && !printer->IsTemplate() && printer->IsPaperSupported(printer->GetPaperSize());
  if (CWnd* next = GetDlgItem(kNextButton)) next->EnableWindow(can ? TRUE : FALSE);
  return can;
}

void PrintCalibrationWizard::SelectPaperOrientation(int orientation) { m_PageTwo.SelectPaper(orientation); }

// The tall orientation stays selected on page two after the call, as the wide one does after
// GetWideResult().
RRect<long> PrintCalibrationWizard::GetTallResult() {
  m_PageTwo.SelectPaper(0);
  return m_PageThree.GetCalibrationResult();
}

RRect<long> PrintCalibrationWizard::GetWideResult() {
  m_PageTwo.SelectPaper(1);
  return m_PageFour.GetCalibrationResult();
}
