// The two kinds of print dialog between the generic one and the project kinds': one
// with a plain preview, one whose preview chooses the item positions that print.
#pragma once

#include <memory>

#include "RGenericPrintDialog.h"
#include "RPrintPreviewCtrls.h"

class RStandardPreviewPrintDialog : public RGenericPrintDialog {
 public:
  RStandardPreviewPrintDialog(UINT templateId, RProject& project, RPrintPrefs& prefs);
  ~RStandardPreviewPrintDialog() override;

  RPreviewCtrl* GetPreviewCtrl() override { return m_pPreview.get(); }
  RStandardPreviewCtrl* GetStandardPreviewCtrl() { return m_pPreview.get(); }

 protected:
  virtual RStandardPreviewCtrl* CreatePreviewCtrl() { return new RStandardPreviewCtrl; }

 private:
  std::unique_ptr<RStandardPreviewCtrl> m_pPreview;
};

class RSelectablePreviewPrintDialog : public RGenericPrintDialog {
 public:
  static constexpr int kSelectAllId = 2019;

  RSelectablePreviewPrintDialog(UINT templateId, RProject& project, RPrintPrefs& prefs);
  ~RSelectablePreviewPrintDialog() override;

  RPreviewCtrl* GetPreviewCtrl() override { return m_pPreview.get(); }
  RSelectablePreviewCtrl* GetSelectablePreviewCtrl() { return m_pPreview.get(); }
  // The side whose panels are offered; 0 but for the postcard.
  virtual int32_t GetSide() const { return 0; }
  // Shows "&Seleziona tutto", or hides it.
  void ShowSelectAll(bool show);

 protected:
  // The preview kind of the dialog; the label, postcard and banner dialogs offer every
  // panel.
  virtual RSelectablePreviewCtrl* CreatePreviewCtrl() { return new RSelectablePreviewCtrl; }
  // Makes the preview and hands it the project and the dialog.
  void SetUpPreviewCtrl();
  BOOL OnInitDialog() override;
  void LoadSelectAllBitmaps();
  afx_msg void OnSelectAll();
  DECLARE_MESSAGE_MAP()

 private:
  std::unique_ptr<RSelectablePreviewCtrl> m_pPreview;
  RBitmapButton m_SelectAllButton;
};
