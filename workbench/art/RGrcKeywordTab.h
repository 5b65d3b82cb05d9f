// The art browser's keyword page: graphics of the open collections found by name, by
// keyword or by subject, shown in the browser's grid as they are found. A second
// start, Escape, OK or Cancel during a search stops it; the finds so far stay.
#pragma once

#include <cstdint>
#include <memory>

#include "CollectionSearchers.h"
#include "RKeywordSearchCollection.h"
#include "mfc/CComboBox.h"
#include "mfc/CDialog.h"
#include "mfc/CProgressCtrl.h"
#include "mfc/CString.h"

class RGrcBrowser;

class RGrcKeywordTab : public CDialog {
 public:
  static constexpr UINT kTemplateId = 13106;
  enum : int {
    kKeywordEditId = 1000,
    kTypeComboId = 1002,
    kProgressId = 1003,
    kFoundCountId = 1004,
    kStartButtonId = 1005,
    kNameRadioId = 2000,
    kKeywordRadioId = 2001,
    kSubjectRadioId = 2002,
    kNameEditId = 2003,
    kSubjectComboId = 2005
  };
  // The search kinds, in the order of the radio group.
  enum ESearchKind : int { kNoKind = -1, kByName = 0, kByKeyword = 1, kBySubject = 2 };

  RGrcKeywordTab();
  ~RGrcKeywordTab() override;

  // Runs a search to its end, or stops the one running.
  void StartSearch();
  // The browser's OK: FALSE keeps the browser open (the focus was in the page, whose
  // search starts); TRUE lets it close, a running search stopped first.
  BOOL ConfirmClose();
  BOOL PreTranslateMessage(MSG* msg) override;

  bool IsSearching() const { return m_fRunning; }
  // Sets the searcher's stop flag; nothing without a search.
  void StopSearch();
  // Frees the searcher as the page is left; during a search, once the search returned.
  void ReleaseSearcher();
  RCollectionSearcher<RKeywordSearchCollection>* GetSearcher() const { return m_pSearcher.get(); }

  int GetSearchKind() const { return m_SearchKind; }
  const CString& GetKeywordText() const { return m_KeywordText; }
  const CString& GetNameText() const { return m_NameText; }
  uint32_t GetSubjectId() const { return m_SubjectId; }

  // Sets control 1004 to the count unless it is the count written last (by any page).
  void UpdateFoundCount(int count);
  static int GetLastFoundCount() { return s_LastFoundCount; }
  // The program-wide last count back to its start, -1.
  static void ResetLastFoundCount() { s_LastFoundCount = -1; }

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  afx_msg void OnStartClicked();
  afx_msg void OnNameClicked();
  afx_msg void OnKeywordClicked();
  afx_msg void OnSubjectClicked();
  afx_msg void OnNameFocus();
  afx_msg void OnKeywordFocus();
  afx_msg void OnSubjectFocus();
  afx_msg void OnTypeChange();
  afx_msg void OnDestroy();
  afx_msg LRESULT OnSearchProgress(WPARAM found, LPARAM scanned);
  afx_msg LRESULT OnDeferredInit(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  void FillSubjects();
  void EnableSearchControls(bool enable);
  void EnableBrowserItem(int id, bool enable);
  void TakeSearchKind(int kind);
  // The grid's selection to item 0 when it has none, with the browser told.
  void SelectFirstFind();

  CComboBox m_TypeCombo;
  CComboBox m_SubjectCombo;
  CProgressCtrl m_Progress;
  CString m_KeywordText;
  CString m_NameText;
  int m_SearchKind = kNoKind;
  bool m_fRestored = false;
  bool m_fRunning = false;
  bool m_fClosing = false;
  RGrcBrowser* m_pBrowser = nullptr;
  uint32_t m_SubjectId = 0;
  std::unique_ptr<RCollectionSearcher<RKeywordSearchCollection>> m_pSearcher;
  // Asked for while a search held the searcher.
  bool m_fReleaseWhenDone = false;
  uint32_t m_ProgressMessages = 0;

  static int s_LastFoundCount;
};
