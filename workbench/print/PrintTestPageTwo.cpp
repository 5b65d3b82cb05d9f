/*
 * Chooses a paper size and prints the test page on it. Activating the page records the default
 * printer's paper and orientation and then applies the selected paper; Back puts the recorded pair
 * back, while Next prints and moves on only if a print succeeded. SelectPaper and RestorePaper
 * both act on the default printer and do nothing when there is none.
 */
#include "PrintCalibrationWizard.h"

#include "RApplication.h"
#include "RApplicationGlobals.h"
#include "RPrintManager.h"
#include "RPrinter.h"
#include "mfc/DataExchange.h"

namespace {

constexpr int kBackButton = 12323;
constexpr int kPictureBitmap = 1004;
constexpr int kTall = 0, kWide = 1;

// Bit 0 of the regional paper setting chooses the US papers.
bool UsesUsPapers() {
  const RApplicationGlobals* globals = RApplication::GetApplicationGlobals();
  // Without globals the metric papers are offered. A setting of 3 has bit 0 set and gives the US
  // papers, 2 does not.
  return globals != nullptr && (globals->m_PaperRegion & 1) != 0;
}

}  // namespace

BEGIN_MESSAGE_MAP(PrintTestPageTwo, PrintTestPage)
  ON_CBN_SELCHANGE(PrintTestPageTwo::kPaperCombo, &PrintTestPageTwo::OnPaperChanged)
END_MESSAGE_MAP()

void PrintTestPageTwo::DoDataExchange(CDataExchange* dx) {
  PrintTestPage::DoDataExchange(dx);
  DDX_Control(dx, kPaperCombo, m_PaperCombo);
  DDX_Control(dx, kUnavailable, m_Unavailable);
  DDX_Control(dx, kPicture, m_Picture);
  DDX_CBString(dx, kPaperCombo, m_PaperName);
}

BOOL PrintTestPageTwo::OnInitDialog() {
  PrintTestPage::OnInitDialog();
  m_Picture.LoadBitmaps(kPictureBitmap, -1, -1);
  const int us[] = {RPrinter::kLetter, RPrinter::kLegal, RPrinter::kTabloid};
  const int metric[] = {RPrinter::kA4, RPrinter::kB5, RPrinter::kA3};
  const int* papers = UsesUsPapers() ? us : metric;
  for (int i = 0; i < 3; ++i) {
    const int paper = papers[i];
    // A sorting combo box may place the name anywhere, so the paper number is attached to the row
    // that AddString returns, not to i.
    const int index = m_PaperCombo.AddString(RPrinter::GetPaperName(paper).GetBuffer());
    m_PaperCombo.SetItemData(index, static_cast<DWORD_PTR>(paper));
  }
  m_PaperCombo.SetCurSel(0);
  UpdateAvailability();
  return TRUE;
}

void PrintTestPageTwo::UpdateAvailability() {
  const bool available = m_pWizard == nullptr || m_pWizard->CanPrintTestPage();
  m_Unavailable.ShowWindow(available ? SW_HIDE : SW_SHOW);
}

BOOL PrintTestPageTwo::OnSetActive() {
  if (RPrinter* printer = RPrintManager::GetPrintManager().GetDefaultPrinter()) {
    // Has to come before SelectPaper below, which changes these same printer settings; otherwise
    // RestorePaper would bring back the test paper.
    m_SavedPaperSize = printer->GetPaperSize();
    m_SavedOrientation = printer->GetOrientation();
  }
  EnableWizardButton(kBackButton, true);
  SelectPaper(kTall);
  UpdateAvailability();
  return PrintTestPage::OnSetActive();
}

void PrintTestPageTwo::SelectPaper(int orientation) {
  // The combo box has no window until DoDataExchange attaches it, and can't be asked for a
  // selection before then.
  const int selected = m_PaperCombo.GetSafeHwnd() != nullptr ? m_PaperCombo.GetCurSel() : -1;
  if (selected < 0) return;
  const auto paper = static_cast<int>(m_PaperCombo.GetItemData(selected));
  // GetItemData gives -1 on error, which the cast keeps negative.
  if (paper < 0) return;
  RPrinter* printer = RPrintManager::GetPrintManager().GetDefaultPrinter();
  if (printer == nullptr) return;
  printer->PreferPaper(paper, orientation);
  printer->ApplyPreference(true, false);
}

void PrintTestPageTwo::RestorePaper() {
  RPrinter* printer = RPrintManager::GetPrintManager().GetDefaultPrinter();
  if (printer == nullptr) return;
  printer->PreferPaper(m_SavedPaperSize, m_SavedOrientation);
  printer->ApplyPreference(true, false);
}

void PrintTestPageTwo::OnPaperChanged() {
  SelectPaper(kTall);
  UpdateAvailability();
}

LRESULT PrintTestPageTwo::OnWizardBack() {
  RestorePaper();
  return PrintTestPage::OnWizardBack();
}

// Prints the test page, tall first and wide when that fails.
LRESULT PrintTestPageTwo::OnWizardNext() {
  RPrintManager& manager = RPrintManager::GetPrintManager();
  ResetPrintStatus();
  SelectPaper(kTall);
  bool printed = manager.PrintTestPage(manager.GetDefaultPrinter(), 1, 2);
  SelectPaper(kWide);
  if (!printed) printed = manager.PrintTestPage(manager.GetDefaultPrinter(), 1, 2);
  ResetPrintStatus();
  RestorePrinterSettings();
  // -1 keeps the wizard on this page, so the user can change the paper and try again.
  if (!printed) return -1;
  return PrintTestPage::OnWizardNext();
}
