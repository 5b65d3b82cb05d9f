// The printer calibration wizard (caption string 29075): the user picks the printer
// and the paper, prints the test page, reads the page back for the tall and the wide
// orientation, may print confirmation pages, and "Fine!" stores both calibrations in
// the print manager's database. Cancel on any page restores the default printer and
// its stored settings; nothing is stored.
#pragma once

#include <cstdint>

#include "RBitmapButton.h"
#include "RRect.h"
#include "mfc/CAnimateCtrl.h"
#include "mfc/CComboBox.h"
#include "mfc/CPropertySheet.h"
#include "mfc/CSpinButtonCtrl.h"
#include "mfc/CStatic.h"

class PrintCalibrationWizard;

class PrintTestPage : public CPropertyPage {
 public:
  explicit PrintTestPage(UINT templateId) : CPropertyPage(templateId), m_TemplateId(templateId) {}
  virtual void SetWizard(PrintCalibrationWizard* wizard) { m_pWizard = wizard; }
  // The default printer takes its stored calibration again; the print status is reset.
  virtual void RestorePrinterSettings();

 protected:
  void OnCancel() override;
  // The wizard's Back (12323) or Next (12324) button.
  void EnableWizardButton(int id, bool enable);
  static void ResetPrintStatus();
  // Remembers the default printer that Cancel puts back.
  static void SaveDefaultPrinter();

  int m_TemplateId;
  PrintCalibrationWizard* m_pWizard = nullptr;
};

// Page one (1734): the printer.
class PrintTestPageOne : public PrintTestPage {
 public:
  static constexpr int kPrinterCombo = 1003, kUnavailable = 1082, kPicture = 1004;
  PrintTestPageOne() : PrintTestPage(1734) {}
  virtual void FillPrinterList();
  virtual void UpdateAvailability();

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnSetActive() override;
  afx_msg void OnPrinterChanged();
  DECLARE_MESSAGE_MAP()

 private:
  CComboBox m_PrinterCombo;
  CStatic m_Unavailable;
  RBitmapButton m_Picture;
  CString m_PrinterName;
};

// Page two (1735): the paper; Next prints the test page.
class PrintTestPageTwo : public PrintTestPage {
 public:
  static constexpr int kPaperCombo = 1005, kUnavailable = 1083, kPicture = 1008;
  PrintTestPageTwo() : PrintTestPage(1735) {}
  virtual void UpdateAvailability();
  virtual void SelectPaper(int orientation);
  virtual void RestorePaper();

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnSetActive() override;
  LRESULT OnWizardBack() override;
  LRESULT OnWizardNext() override;
  afx_msg void OnPaperChanged();
  DECLARE_MESSAGE_MAP()

 private:
  CComboBox m_PaperCombo;
  CStatic m_Unavailable;
  RBitmapButton m_Picture;
  CString m_PaperName;
  int m_SavedPaperSize = 0;
  int m_SavedOrientation = 0;
};

// Page three (1736): the readings of the tall orientation; page four the wide one.
class PrinterTestPageThree : public PrintTestPage {
 public:
  enum {
    kAnimation = 1009,
    kTitle = 1013,
    kLeftField = 1022,
    kTopField = 1023,
    kRightField = 1024,
    kBottomField = 1025,
    kHorizontalField = 1028,
    kVerticalField = 1029,
    kThreeLetters = 1030,
    kFourLetters = 1031,
    kFirstSpin = 1018
  };
  PrinterTestPageThree() : PrinterTestPageThree(RRect<long>(27, 23, 118, 162), 7751, 0) {}
  virtual void PlayClip(UINT clipId);
  virtual RRect<long> GetCalibrationResult();

  // The clip of a field (or of the letter buttons, id kThreeLetters) on this page.
  UINT ClipOf(int fieldId) const;

  uint32_t m_Left = 17, m_Top = 17, m_Right = 17, m_Bottom = 17;
  CString m_HorizontalLetter = "h";
  CString m_VerticalLetters = "hh";

 protected:
  PrinterTestPageThree(const RRect<long>& clipRect, uint32_t titleString, int orientation);
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnSetActive() override;
  LRESULT OnWizardBack() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  DECLARE_MESSAGE_MAP()

 private:
  CAnimateCtrl m_Animation;
  CButton m_ThreeLetters;
  CButton m_FourLetters;
  CSpinButtonCtrl m_Spins[4];
  RRect<long> m_ClipRect;
  uint32_t m_TitleString;
  int m_Orientation;
};

class PrinterTestPageFour : public PrinterTestPageThree {
 public:
  PrinterTestPageFour() : PrinterTestPageThree(RRect<long>(6, 36, 145, 142), 7752, 1) {}
};

// Page five (1738): confirmation pages, and "Fine!".
class PrinterTestPageFive : public PrintTestPage {
 public:
  static constexpr int kPrintButton = 1065, kPicture = 1067;
  PrinterTestPageFive() : PrintTestPage(1738) {}

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnSetActive() override;
  LRESULT OnWizardBack() override;
  LRESULT OnWizardNext() override;
  afx_msg void OnPrintConfirmation();
  DECLARE_MESSAGE_MAP()

 private:
  RBitmapButton m_Picture;
  CString m_SavedNextText;
};

class PrintCalibrationWizard : public CPropertySheet {
 public:
  PrintCalibrationWizard(UINT captionId, CWnd* parent, UINT firstPage);

  virtual void AddCalibrationPage(PrintTestPage* page);
  virtual void SetUpWizardPages();
  // The default printer is no template and supports its paper: Next is enabled.
  virtual bool CanPrintTestPage();
  virtual RRect<long> GetTallResult();
  virtual RRect<long> GetWideResult();
  virtual void SelectPaperOrientation(int orientation);

  PrintTestPageOne m_PageOne;
  PrintTestPageTwo m_PageTwo;
  PrinterTestPageThree m_PageThree;
  PrinterTestPageFour m_PageFour;
  PrinterTestPageFive m_PageFive;
};
