// Asks for the name and theme a project is saved under as a ready-made (template
// 1006): the themes in a sorted list, both fields filled from the name maps when the
// document's file name is one of theirs.
#pragma once

#include "RReadyMadeInfo.h"
#include "mfc/CDialog.h"

class RStandaloneDocument;
struct RNameMapEntry;

class CSaveAsReadyMadeDialog : public CDialog {
 public:
  static constexpr UINT kTemplateId = 1006;
  static constexpr int kThemeCombo = 1001;
  static constexpr int kNameEdit = 1002;

  explicit CSaveAsReadyMadeDialog(RStandaloneDocument* document);

  RReadyMadeInfo GetReadyMadeInfo() const { return m_Info; }

  // Makes the dialog the ready-made format's asker: OK gives the user's record.
  static void RegisterAsInfoAsker();

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;

 private:
  RReadyMadeInfo m_Info;
  const RNameMapEntry* m_pMatch = nullptr;
  int m_ThemeIndex = 0;
  CString m_Theme;
  CString m_Title;
};
