// The program's colour dialog (template 1731, "Tavolozza di colori"): the framework's
// palette as a pane inside a dialog on the program's background, with the program's
// OK and cancel buttons. OK keeps the chosen colour among the recently used ones.
#pragma once

#include <cstdint>

#include "RBitmapBackDlg.h"
#include "RBitmapButton.h"
#include "RWinColorPaletteDlgEx.h"

class RColorDialog : public RBitmapBackDlg {
 public:
  static constexpr UINT kTemplateId = 1731;
  static constexpr UINT kPaneTemplateId = 1730;

  RColorDialog(CWnd* parent, uint32_t flags);

  RWinColorPaletteDlgEx& GetPalette() { return m_Palette; }
  uint32_t GetFlags() const { return m_Flags; }

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  DECLARE_MESSAGE_MAP()

 private:
  RBitmapButton m_OkButton;
  RBitmapButton m_CancelButton;
  RWinColorPaletteDlgEx m_Palette;
  uint32_t m_Flags;
};
