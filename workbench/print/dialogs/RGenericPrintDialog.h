// The base of every project print dialog: the printer list and the printer's
// properties, the number of copies, a preview of the project and the buttons "Stampa"
// and "Annulla". The kinds add a preview control and their own options; each data
// exchange ends by writing the dialog's values into the print settings.
#pragma once

#include <memory>

#include "RBitmapBackDlg.h"
#include "RBitmapButton.h"
#include "RBitmapStatic.h"
#include "RMergeChoiceButton.h"
#include "RPrintDialogInterface.h"
#include "RRect.h"
#include "mfc/CComboBox.h"
#include "mfc/CGdiObject.h"
#include "mfc/CSpinButtonCtrl.h"

class RBitmapImage;
class RPreviewCtrl;
class RPrintPrefs;
class RProject;

class RGenericPrintDialog : public RBitmapBackDlg, public RPrintDialogInterface {
 public:
  static constexpr int kCopiesSpinId = 2005;
  static constexpr int kCopiesEditId = 2006;
  static constexpr int kPrinterListId = 2009;
  static constexpr int kPropertiesId = 2001;
  static constexpr int kPreviewId = 2010;
  static constexpr int kMinCopies = 1;
  static constexpr int kMaxCopies = 200;

  RGenericPrintDialog(UINT templateId, RProject& project, RPrintPrefs& prefs);
  ~RGenericPrintDialog() override;

  INT_PTR DoModal() override { return RBitmapBackDlg::DoModal(); }
  void EndDialog(int result) override { RBitmapBackDlg::EndDialog(result); }
  // Copies and the colouring-book flag.
  void StorePrintPrefs(RPrintPrefs& prefs) override;

  // Binds the settings, then writes the dialog's values into them.
  virtual void SetPrintPrefs(RPrintPrefs* prefs);
  virtual RIntRect GetPreviewArea();
  virtual void Refresh(int, int) { FillPrinterList(); }
  virtual void FillPrinterList();
  // Renders the preview again; after a printer change the document first adapts to
  // the default printer. The settings come back as they were, also when the
  // rendering fails.
  virtual void UpdatePreview(bool printerChanged);
  virtual void UpdatePreview() { UpdatePreview(false); }
  virtual RPreviewCtrl* GetPreviewCtrl() = 0;
  // Prefers the project's paper (the type's own when it has one) on the settings'
  // printer.
  virtual void ChoosePaper(int& paper, int& orientation);
  void ApplyPaper();

  RProject& GetProject() const { return m_Project; }
  RPrintPrefs* GetPrintPrefs() const { return m_pPrintPrefs; }
  int GetCopies() const { return m_Copies; }
  // "Annulla" reads "Chiudi": a change already made to the project stays.
  void RenameCancelToClose();

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  afx_msg void OnPrinterChanged();
  afx_msg void OnProperties();
  afx_msg void OnCopiesSpin(NMHDR* header, LRESULT* result);
  afx_msg void OnEditMergeList();
  // The font of the dialog's labels, and giving it to a control.
  CFont& GetTextFont() { return m_TextFont; }
  void UseTextFont(int controlId);
  // Enables "Stampa" while the project can print on the printer.
  void UpdatePrintButton();
  DECLARE_MESSAGE_MAP()

  bool m_fColoringBook = false;
  int m_Copies = 1;
  bool m_fMerge = false;

 private:
  void ShowPanelWarnings();

  RProject& m_Project;
  CSpinButtonCtrl m_CopiesSpin;
  CComboBox m_PrinterList;
  std::unique_ptr<RBitmapImage> m_pPreviewBitmap;
  RPrintPrefs* m_pPrintPrefs = nullptr;
  RBitmapStatic m_PrinterNameLabel, m_PageSetupLabel, m_PreviewLabel, m_CopiesLabel;
  CFont m_TextFont;
  RBitmapButton m_PrintButton, m_PropertiesButton, m_CancelButton;
  RMergeChoiceButton m_MergeChoice;
};
