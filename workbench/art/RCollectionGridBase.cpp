/*
 * Serves a grid from a list of search results and lets the user find an item by typing the start
 * of its name. Typed characters gather in a prefix, and each key restarts a timer that clears it
 * after a pause. Only a pointer to the results is kept, so they must stay alive while the grid
 * uses them.
 */
#include "RCollectionGridBase.h"

#include <cstring>

#include "ComparePrimarySortKeys.h"
#include "win/codepage.h"
#include "win/controls.h"
#include "win/system/locale.h"

BEGIN_MESSAGE_MAP(RCollectionGridBase, RGridCtrlBase)
  ON_WM_DESTROY()
  ON_WM_TIMER()
  ON_MESSAGE(LB_GETTEXT, &RCollectionGridBase::OnGetText)
  ON_MESSAGE(LB_GETTEXTLEN, &RCollectionGridBase::OnGetTextLen)
END_MESSAGE_MAP()

namespace {

constexpr DWORD kCompareFlags = NORM_IGNORECASE | SORT_STRINGSORT;

// CSTR_LESS_THAN, CSTR_EQUAL or CSTR_GREATER_THAN of the prefix against the name, the
// name cut to the prefix's length when `overPrefix`.
int ComparePrefix(const CString& prefix, const char* name, bool overPrefix) {
  const int nameLength = static_cast<int>(std::strlen(name));
  // Cut to the prefix's length, "Roses" equals "RO"; uncut, "RO" sorts before it.
  const int length = overPrefix && nameLength > prefix.GetLength() ? prefix.GetLength() : nameLength;
  return ComparePrimarySortKeys(LOCALE_USER_DEFAULT, kCompareFlags, prefix, prefix.GetLength(), name, length);
}

}  // namespace

void RCollectionGridBase::SetSearchResults(const RArray<SearchResult>* results) { m_pResults = results; }

const SearchResult* RCollectionGridBase::GetResult(int index) const {
  return index >= 0 && index < GetResultCount() ? m_pResults->GetAt(index) : nullptr;
}

const char* RCollectionGridBase::GetResultName(int index) const {
  const SearchResult* result = GetResult(index);
  return result && result->name ? result->name : "";
}

void RCollectionGridBase::StopTypeAheadTimer() {
  if (m_TypeAheadTimer != 0 && m_hWnd) KillTimer(m_TypeAheadTimer);
  m_TypeAheadTimer = 0;
}

int RCollectionGridBase::CharToItem(UINT character, UINT index) {
  const int count = GetResultCount();
  // -2 tells the list box that the key has been dealt with and that it should select nothing
  // itself.
  if (count < 2) return -2;
  StopTypeAheadTimer();
  char typed[2] = {static_cast<char>(character), 0};
  ::CharUpperBuffA(typed, 1);
  m_TypedPrefix += typed[0];

  const int current = static_cast<int>(index) < count ? static_cast<int>(index) : 0;
  // A first letter starts at the item after the current one, wrapping at the end, so the same
  // letter typed after a pause moves on. A longer prefix starts at the current item, which may
  // still match.
  int start = m_TypedPrefix.GetLength() == 1 ? (current + 1 < count ? current + 1 : 0) : current;
  // The names are expected in sorted order: a prefix that sorts before the starting name can only
  // match further up, so the search begins at the top.
  if (ComparePrefix(m_TypedPrefix, GetResultName(start), true) == CSTR_LESS_THAN) start = 0;
  int found = count - 1;
  for (int item = start; item < count; ++item) {
    if (ComparePrefix(m_TypedPrefix, GetResultName(item), false) != CSTR_GREATER_THAN) {
      found = item;
      break;
    }
  }
  // With Ash, Oak and Rose, the prefix "P" stops at Rose. As a single letter it selects Rose as
  // the nearest name, but "PI" must really match and leaves the selection alone.
  if (m_TypedPrefix.GetLength() == 1 || ComparePrefix(m_TypedPrefix, GetResultName(found), true) == CSTR_EQUAL) {
    SetCurSel(found);
    Notify(kGridSelectionChanged);
  }
  m_TypeAheadTimer = SetTimer(kTypeAheadTimer, kTypeAheadMs, nullptr);
  return -2;
}

void RCollectionGridBase::OnTimer(UINT_PTR id) {
  if (id != kTypeAheadTimer) {
    Default();
    return;
  }
  StopTypeAheadTimer();
  m_TypedPrefix.Empty();
}

void RCollectionGridBase::OnDestroy() {
  StopTypeAheadTimer();
  Default();
}

// The message carries no buffer size, so the caller must provide room for the length from
// LB_GETTEXTLEN plus the closing zero.
LRESULT RCollectionGridBase::OnGetText(WPARAM index, LPARAM buffer) {
  const SearchResult* result = GetResult(static_cast<int>(index));
  if (!result || buffer == 0) return LB_ERR;
  const char* name = result->name ? result->name : "";
  const size_t length = std::strlen(name);
  std::memcpy(reinterpret_cast<char*>(buffer), name, length + 1);
  return static_cast<LRESULT>(length);
}

LRESULT RCollectionGridBase::OnGetTextLen(WPARAM index, LPARAM) {
  const SearchResult* result = GetResult(static_cast<int>(index));
  // An index outside the results is an error, while an existing item without a name has length 0.
  if (!result) return LB_ERR;
  return static_cast<LRESULT>(result->name ? std::strlen(result->name) : 0);
}
