/*
 * Runs a graphic search by name, keyword or subject and feeds its finds to the browser's grid
 * while it goes on. StartSearch stays on the stack for the entire search; progress messages reach
 * OnSearchProgress, which pumps the dialog's messages, so clicks, keys and even the end of the
 * page can arrive in the middle of it. m_fRunning, m_fClosing and m_fReleaseWhenDone record what
 * happened meanwhile, and StartSearch acts on the last two once the search returns. The deferred
 * init message must come after OnInitDialog, which sets the browser pointer and makes the
 * searcher.
 */
#include "RGrcKeywordTab.h"

#include <cassert>

#include "BrowserRules.h"
#include "RGrcBrowser.h"
#include "RWaitCursor.h"
#include "StringIds.h"
#include "mfc/DataExchange.h"

namespace {

constexpr uint32_t kStartText = kStrStartText;
constexpr uint32_t kStopText = kStrStopText;
constexpr const char* kFoundFormat = "Graphics Found: %d";
constexpr uint32_t kFoundStep = 100;
// Finds come far faster than paints: the paint clock is read at every 16th one.
constexpr uint32_t kClockStep = 16;

// The item data of the combo's selection; `none` without a selection.
DWORD_PTR SelectedData(const CComboBox& combo, DWORD_PTR none) {
  const int selected = combo.GetCurSel();
  return selected == CB_ERR ? none : combo.GetItemData(selected);
}

CString Trimmed(const CString& text) {
  CString trimmed(text);
  trimmed.Trim();
  return trimmed;
}

}  // namespace

// -1 is no possible count, so the first UpdateFoundCount writes its text even for 0 finds.
int RGrcKeywordTab::s_LastFoundCount = -1;

BEGIN_MESSAGE_MAP(RGrcKeywordTab, CDialog)
  ON_BN_CLICKED(RGrcKeywordTab::kStartButtonId, &RGrcKeywordTab::OnStartClicked)
  ON_BN_CLICKED(RGrcKeywordTab::kNameRadioId, &RGrcKeywordTab::OnNameClicked)
  ON_BN_CLICKED(RGrcKeywordTab::kKeywordRadioId, &RGrcKeywordTab::OnKeywordClicked)
  ON_BN_CLICKED(RGrcKeywordTab::kSubjectRadioId, &RGrcKeywordTab::OnSubjectClicked)
  ON_EN_SETFOCUS(RGrcKeywordTab::kNameEditId, &RGrcKeywordTab::OnNameFocus)
  ON_EN_SETFOCUS(RGrcKeywordTab::kKeywordEditId, &RGrcKeywordTab::OnKeywordFocus)
  ON_CBN_SETFOCUS(RGrcKeywordTab::kSubjectComboId, &RGrcKeywordTab::OnSubjectFocus)
  ON_CBN_SELCHANGE(RGrcKeywordTab::kTypeComboId, &RGrcKeywordTab::OnTypeChange)
  ON_WM_DESTROY()
  ON_MESSAGE(kSearchProgressMessage, &RGrcKeywordTab::OnSearchProgress)
  ON_MESSAGE(kBrowserDeferredInit, &RGrcKeywordTab::OnDeferredInit)
END_MESSAGE_MAP()

RGrcKeywordTab::RGrcKeywordTab() : CDialog(kTemplateId, nullptr) {}

RGrcKeywordTab::~RGrcKeywordTab() {
  // The page object outlives every search it runs: the browser owns it.
  assert(!m_fRunning);
}

void RGrcKeywordTab::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, kTypeComboId, m_TypeCombo);
  DDX_Control(dx, kSubjectComboId, m_SubjectCombo);
  DDX_Control(dx, kProgressId, m_Progress);
  DDX_Text(dx, kKeywordEditId, m_KeywordText);
  DDX_Text(dx, kNameEditId, m_NameText);
  // The value is the button's place in the group, 0 to 2 as in ESearchKind; -1 leaves the group
  // unchecked.
  DDX_Radio(dx, kNameRadioId, m_SearchKind);
}

BOOL RGrcKeywordTab::OnInitDialog() {
  CDialog::OnInitDialog();
  m_pBrowser = static_cast<RGrcBrowser*>(GetParent());
  m_nIDHelp = RGrcBrowser::kTemplateId;
  // The browser lets go of its results first, since a searcher that supplied them is replaced
  // below.
  m_pBrowser->SetResults(nullptr);
  m_fReleaseWhenDone = false;
  m_pSearcher = std::make_unique<RCollectionSearcher<RKeywordSearchCollection>>(m_pBrowser->GetCollections());
  if (m_pBrowser->IsFixedType()) m_TypeCombo.EnableWindow(FALSE);
  FillSubjects();
  EnableBrowserItem(RGrcBrowser::kExportId, false);
  EnableBrowserItem(RGrcBrowser::kEditImageId, false);
  m_pBrowser->OnSelectionChanged();
  // FALSE tells Windows not to set the focus itself; OnDeferredInit places it.
  return FALSE;
}

void RGrcKeywordTab::FillSubjects() {
  m_SubjectCombo.ResetContent();
  RCollectionSearcher<RSearchCollectionGraphicThemes> subjects(m_pBrowser->GetCollections());
  const RArray<SearchResult>* found = subjects.Search();
  for (const SearchResult& subject : *found) {
    CString name(subject.name);
    name.TrimRight();
    if (m_SubjectCombo.FindString(-1, name) != CB_ERR) continue;
    const int added = m_SubjectCombo.AddString(subject.name);
    // AddString returns the place the entry took, which in a sorted combo need not be the last, so
    // the id is attached there.
    if (added >= 0) m_SubjectCombo.SetItemData(added, subject.itemId);
  }
  m_SubjectCombo.SetCurSel(0);
}

// Restores a stored keyword page once: its texts, kind and subject go back into the controls, the
// search runs again, and the stored item is looked up by its id in the new results. Otherwise the
// page starts on the name field.
LRESULT RGrcKeywordTab::OnDeferredInit(WPARAM, LPARAM) {
  m_pBrowser->SetResults(nullptr);
  m_pBrowser->FillTypeCombo(m_TypeCombo);
  const RGraphicBrowserContextData* stored = m_pBrowser->GetLoadedState();
  if (stored != nullptr && !m_fRestored && stored->m_Page == RGrcBrowser::kKeywordPage) {
    m_SearchKind = stored->m_KeywordChoice;
    m_KeywordText = stored->m_KeywordText.GetBuffer();
    m_NameText = stored->m_NameText.GetBuffer();
    m_SubjectId = stored->m_SubjectId;
    if (m_SubjectId != 0) {
      for (int i = 0; i < m_SubjectCombo.GetCount(); ++i) {
        if (m_SubjectCombo.GetItemData(i) == m_SubjectId) {
          m_SubjectCombo.SetCurSel(i);
          break;
        }
      }
    }
    UpdateData(FALSE);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    StartSearch();
    const int32_t index = FindSearchResultById(m_pBrowser->GetResults(), stored->m_ItemNumber);
    m_fRestored = true;
    // StartSearch pumped messages, so the browser may be closing or the window gone by now.
    if (!m_fClosing && GetSafeHwnd() != nullptr) {
      RBackdropGridCntrl& grid = m_pBrowser->GetThumbnailGrid();
      grid.SetFocus();
      // StartSearch selects item 0 when nothing else was chosen; another selection was made during
      // the search and is kept.
      if (grid.GetCurSel() == 0) {
        grid.SetCurSel(index);
        if (grid.GetTopIndex() == 0) grid.SetTopIndex(index);
      }
      m_pBrowser->OnSelectionChanged();
      UpdateFoundCount(grid.GetCount());
    }
  } else {
    CheckRadioButton(kNameRadioId, kSubjectRadioId, kNameRadioId);
    // The focus notice calls OnNameFocus, which sets m_SearchKind to match the button.
    GetDlgItem(kNameEditId)->SetFocus();
  }
  return 0;
}

void RGrcKeywordTab::EnableSearchControls(bool enable) {
  const BOOL on = enable ? TRUE : FALSE;
  for (int id : {kNameRadioId, kKeywordRadioId, kSubjectRadioId, kNameEditId, kKeywordEditId, kSubjectComboId})
    GetDlgItem(id)->EnableWindow(on);
  m_TypeCombo.EnableWindow(enable && !m_pBrowser->IsFixedType() ? TRUE : FALSE);
  if (enable)
    m_pBrowser->EnableControls();
  else
    m_pBrowser->DisableControls();
  EnableBrowserItem(RGrcBrowser::kSortComboId, enable);
}

// A call during a search only asks it to stop; the outer call, still waiting in Search, does the
// clean-up. Otherwise the criteria are read from the controls, the browser gets the array of a
// first Search(true), and the second Search does the long run.
void RGrcKeywordTab::StartSearch() {
  if (m_fRunning) {
    StopSearch();
    return;
  }
  if (m_pSearcher == nullptr) return;
  // The focus moves first, as the control holding it may be disabled below, and a disabled window
  // gets no keys.
  GetDlgItem(kStartButtonId)->SetFocus();
  UpdateData(TRUE);
  EnableSearchControls(false);
  m_fRunning = true;
  SetDlgItemText(kStartButtonId, art::ResourceText(kStopText));

  RKeywordSearchCriteria criteria;
  // Only the checked button's field is filled, so text left in the other edit does not narrow the
  // search.
  if (IsDlgButtonChecked(kKeywordRadioId) == BST_CHECKED) {
    m_KeywordText.Trim();
    criteria.keywordText = static_cast<LPCSTR>(m_KeywordText);
  } else if (IsDlgButtonChecked(kSubjectRadioId) == BST_CHECKED) {
    m_SubjectId = static_cast<uint32_t>(SelectedData(m_SubjectCombo, 0));
    criteria.subject = static_cast<uint16_t>(m_SubjectId);
  } else if (IsDlgButtonChecked(kNameRadioId) == BST_CHECKED) {
    criteria.nameText = static_cast<LPCSTR>(Trimmed(m_NameText));
  }
  if (m_pBrowser->GetCategoryNames().empty()) m_pBrowser->LoadCategoryNames();
  criteria.categoryNames = &m_pBrowser->GetCategoryNames();
  const int type = m_TypeCombo.GetCurSel();
  if (type != CB_ERR && type != m_pBrowser->GetTypeIndex()) m_pBrowser->SetTypeIndex(type);
  // Without a selection the type is kAnyCriteriaValue, which the collection's Matches takes as no
  // filter.
  criteria.graphicType = static_cast<uint16_t>(SelectedData(m_TypeCombo, kAnyCriteriaValue));

  m_pSearcher->SetCriteria(&criteria);
  m_pSearcher->SetSortOrder(RGrcBrowser::GetSortOrder() != 0);
  m_pSearcher->SetProgressWindow(GetSafeHwnd() != nullptr ? this : nullptr);
  const uint32_t total = m_pSearcher->GetTotalItemCount();
  m_Progress.SetRange32(0, static_cast<int>(total));
  m_pBrowser->SetResults(m_pSearcher->Search(true));
  m_pBrowser->OnSelectionChanged();
  // New results turn the grid's redrawing on: it stays off for the search, which tells
  // the grid of every find.
  m_pBrowser->GetThumbnailGrid().SetRedraw(FALSE);
  RArray<SearchResult>* results = nullptr;
  {
    RWaitCursor wait;
    results = m_pSearcher->Search();
  }
  m_fRunning = false;
  if (m_fReleaseWhenDone) {
    // The page was left during the search: its window is gone, and so is the grid's
    // claim on the results.
    m_pBrowser->SetResults(nullptr);
    m_pSearcher.reset();
    m_fReleaseWhenDone = false;
    return;
  }
  if (GetSafeHwnd() == nullptr) return;
  EnableSearchControls(true);
  RBackdropGridCntrl& grid = m_pBrowser->GetThumbnailGrid();
  grid.InitStorage(results->Count(), 0);
  if (m_fClosing) return;
  SelectFirstFind();
  grid.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  m_pBrowser->OnSelectionChanged();
  m_Progress.SetPos(static_cast<int>(total));
  UpdateFoundCount(results->Count());
  SetDlgItemText(kStartButtonId, art::ResourceText(kStartText));
}

void RGrcKeywordTab::EnableBrowserItem(int id, bool enable) {
  if (CWnd* item = m_pBrowser->GetDlgItem(id)) item->EnableWindow(enable ? TRUE : FALSE);
}

void RGrcKeywordTab::SelectFirstFind() {
  RBackdropGridCntrl& grid = m_pBrowser->GetThumbnailGrid();
  if (grid.GetCurSel() < 0) grid.SetCurSel(0);
}

void RGrcKeywordTab::StopSearch() {
  if (m_fRunning && m_pSearcher != nullptr) m_pSearcher->StopSearch();
}

void RGrcKeywordTab::ReleaseSearcher() {
  if (m_fRunning) {
    // StopSearch only sets a flag and Search is still on the stack, so deleting the searcher here
    // would free the object it runs in; StartSearch deletes it after the return.
    StopSearch();
    m_fReleaseWhenDone = true;
    return;
  }
  m_pSearcher.reset();
}

BOOL RGrcKeywordTab::ConfirmClose() {
  CWnd* focus = GetFocus();
  // OK with the focus inside the page acts like the start button: it starts a search or stops the
  // running one.
  if (focus != nullptr && GetSafeHwnd() != nullptr && IsChild(focus)) {
    StartSearch();
    return FALSE;
  }
  if (!m_fRunning) return TRUE;
  // Set before StartSearch resumes, so that it skips selecting and showing the finds.
  m_fClosing = true;
  StopSearch();
  return TRUE;
}

BOOL RGrcKeywordTab::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN) {
    // Taken here, Escape stops the search and does not go on to the dialog, where it would mean
    // Cancel.
    if (msg->wParam == VK_ESCAPE && m_fRunning) {
      StopSearch();
      return TRUE;
    }
    CWnd* focus = GetFocus();
    if (msg->wParam == VK_RETURN && focus != nullptr && focus->GetSafeHwnd() == ::GetDlgItem(m_hWnd, kStartButtonId)) {
      StartSearch();
      return TRUE;
    }
  }
  return CDialog::PreTranslateMessage(msg);
}

LRESULT RGrcKeywordTab::OnSearchProgress(WPARAM found, LPARAM scanned) {
  // With no keyword text, a count such as 250 returns at once and 300 goes on, which keeps a
  // search with many finds from spending its time here. A search with 40 finds then gets its first
  // selection from the end of StartSearch. The test reads the text, whatever kind is chosen.
  if (m_KeywordText.IsEmpty() && found % kFoundStep != 0) return 0;
  const int count = static_cast<int>(found);
  RBackdropGridCntrl& grid = m_pBrowser->GetThumbnailGrid();
  const bool firstFind = count >= 1 && grid.GetCurSel() < 0;
  // The count, the grid and the bar are seen only when the pump lets paints through;
  // the search's end brings them to their last values.
  const bool paint = ++m_ProgressMessages % kClockStep == 0 && DialogPaintDue();
  if (firstFind || paint) {
    UpdateFoundCount(count);
    grid.InitStorage(count, 0);
    m_Progress.SetPos(static_cast<int>(scanned));
  }
  if (firstFind) {
    grid.SetCurSel(0);
    grid.SetTopIndex(0);
    m_pBrowser->OnSelectionChanged();
    EnableBrowserItem(RGrcBrowser::kExportId, true);
  }
  // Clicks and keys reach the page here during a search. Nothing after this call touches the page,
  // which may have been left meanwhile.
  PumpDialogMessages(*m_pBrowser, paint);
  return 0;
}

void RGrcKeywordTab::UpdateFoundCount(int count) {
  if (count == s_LastFoundCount) return;
  s_LastFoundCount = count;
  CString text;
  text.Format(kFoundFormat, count);
  SetDlgItemText(kFoundCountId, text);
}

// The texts typed so far are kept first, so that rewriting the controls loses none.
void RGrcKeywordTab::TakeSearchKind(int kind) {
  UpdateData(TRUE);
  m_SearchKind = kind;
  UpdateData(FALSE);
}

// A click just moves the focus; the focus handler then takes the search kind. Entering a field by
// mouse or Tab therefore checks its button as well.
void RGrcKeywordTab::OnNameClicked() { GetDlgItem(kNameEditId)->SetFocus(); }

void RGrcKeywordTab::OnKeywordClicked() { GetDlgItem(kKeywordEditId)->SetFocus(); }

void RGrcKeywordTab::OnSubjectClicked() { GetDlgItem(kSubjectComboId)->SetFocus(); }

void RGrcKeywordTab::OnNameFocus() { TakeSearchKind(kByName); }

void RGrcKeywordTab::OnKeywordFocus() { TakeSearchKind(kByKeyword); }

void RGrcKeywordTab::OnSubjectFocus() { TakeSearchKind(kBySubject); }

void RGrcKeywordTab::OnStartClicked() { StartSearch(); }

void RGrcKeywordTab::OnTypeChange() {
  const int selected = m_TypeCombo.GetCurSel();
  if (selected != CB_ERR) m_pBrowser->SetTypeIndex(selected);
}

void RGrcKeywordTab::OnDestroy() {
  // The controls still exist here; afterwards the getters return these last inputs.
  UpdateData(TRUE);
  CDialog::OnDestroy();
}
