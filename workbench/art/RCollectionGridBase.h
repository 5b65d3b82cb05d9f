// The grids of collection search results: the shown results (not owned), their names
// for the list-box text messages, and type-ahead by name.
#pragma once

#include <cstdint>

#include "RArray.h"
#include "RGridCtrlBase.h"
#include "SearchResult.h"
#include "mfc/CString.h"

class RCollectionGridBase : public RGridCtrlBase {
 public:
  explicit RCollectionGridBase(uint32_t gridStyle) : RGridCtrlBase(gridStyle) {}

  // The results shown; the array must outlive its display.
  virtual void SetSearchResults(const RArray<SearchResult>* results);
  const RArray<SearchResult>* GetSearchResults() const { return m_pResults; }
  int GetResultCount() const { return m_pResults ? m_pResults->Count() : 0; }
  // The result at `index`, or null outside the results.
  const SearchResult* GetResult(int index) const;
  // The name of the result at `index`, empty outside the results.
  const char* GetResultName(int index) const;

  // The row the scroll thumb is being dragged to: the grid's own record of the drag,
  // else the scroll message's `position`.
  int GetDraggedRow(UINT position) const {
    const int tracked = GetThumbTrackRow();
    return tracked >= 0 ? tracked : static_cast<int>(position);
  }

  // Type-ahead: selects the first name at or after the typed letters and tells the
  // parent; the letters are forgotten a second after the last one.
  int CharToItem(UINT character, UINT index) override;

  static constexpr UINT_PTR kTypeAheadTimer = 1;
  static constexpr UINT kTypeAheadMs = 1000;

 protected:
  afx_msg void OnDestroy();
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg LRESULT OnGetText(WPARAM index, LPARAM buffer);
  afx_msg LRESULT OnGetTextLen(WPARAM index, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  void StopTypeAheadTimer();

  const RArray<SearchResult>* m_pResults = nullptr;
  CString m_TypedPrefix;
  UINT_PTR m_TypeAheadTimer = 0;
};
