// The length of a banner in sheets and its two headline margins (template 1560 of the
// main resource library over bitmap 10004). It works on a copy of the panel's
// configuration; the caller applies the copy after OK.
#pragma once

#include <cstdint>

#include "RBannerConfiguration.h"
#include "RBitmapBackDlg.h"
#include "RBitmapButton.h"
#include "mfc/CGdiObject.h"

class RBannerPanel;

class RBannerLengthDialog : public RBitmapBackDlg {
 public:
  // DoModal gives IDOK on OK and 0 on Cancel.
  RBannerLengthDialog(RBannerPanel* panel, CWnd* parent = nullptr);

  // The panel's configuration with the choices of an OK.
  const RBannerConfiguration& GetConfiguration() const { return m_Configuration; }

  // Registers the dialog as the banner panels' length editor.
  static void RegisterAsLengthEditor();

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
  void OnCancel() override;
  afx_msg void OnCustomLength();
  DECLARE_MESSAGE_MAP()

 private:
  int32_t MinimumLength() const;
  void UpdateEnabling();

  RBannerConfiguration m_Configuration;
  RBannerPanel* m_pPanel;
  int m_Length = 0;
  int m_LeftMargin = 0;
  int m_RightMargin = 0;
  uint8_t m_fCustomLength = 0;
  RBitmapButton m_OkButton;
  RBitmapButton m_CancelButton;
  CFont m_DialogFont;
};
