// RAboutBoxDialog: the about box, three pages on a tab control: the application's
// picture, the system's facts and the scrolling credits.
#pragma once

#include "RApplicationChildDialog.h"
#include "RCreditsChildDialog.h"
#include "RHostDialog.h"
#include "RSystemChildDialog.h"
#include "mfc/CTabCtrl.h"

class RAboutBoxDialog : public RHostDialog {
 public:
  static constexpr UINT kTemplateId = 1725;
  static constexpr int kPageCount = 3;

  explicit RAboutBoxDialog(CWnd* parent = nullptr);

  // Shows page `index` (0 to 2) and selects its tab.
  void SelectPage(int index);
  int GetSelectedPage() const;
  BOOL PreTranslateMessage(MSG* msg) override;

  RApplicationChildDialog& GetApplicationPage() { return m_ApplicationPage; }
  RSystemChildDialog& GetSystemPage() { return m_SystemPage; }
  RCreditsChildDialog& GetCreditsPage() { return m_CreditsPage; }
  CTabCtrl& GetTabs() { return m_Tabs; }

 protected:
  BOOL OnInitDialog() override;
  afx_msg void OnTabChange(NMHDR* header, LRESULT* result);
  afx_msg void OnClose();
  DECLARE_MESSAGE_MAP()

 private:
  CFont m_Font;
  CTabCtrl m_Tabs;
  RApplicationChildDialog m_ApplicationPage;
  RSystemChildDialog m_SystemPage;
  RCreditsChildDialog m_CreditsPage;
  int m_PageCount = kPageCount;
};
