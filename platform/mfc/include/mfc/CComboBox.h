// The combo-box control as a window object. Owner-drawn combo boxes draw, measure,
// sort (without CBS_HASSTRINGS) and release their items through the virtuals below,
// reached by their parent's WM_DRAWITEM, WM_MEASUREITEM, WM_COMPAREITEM and
// WM_DELETEITEM. Index calls return CB_ERR for a bad index.
#pragma once

#include "mfc/CString.h"
#include "mfc/CWnd.h"

class CComboBox : public CWnd {
  DECLARE_DYNAMIC(CComboBox)
 public:
  CComboBox() = default;

  using CWnd::Create;
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  int GetCount() const;
  int GetCurSel() const;
  int SetCurSel(int select);
  int GetTopIndex() const;
  int SetTopIndex(int index);
  // -1 for `index`: the height of the selection field.
  int GetItemHeight(int index) const;
  int SetItemHeight(int index, UINT height);
  DWORD_PTR GetItemData(int index) const;
  int SetItemData(int index, DWORD_PTR data);
  void* GetItemDataPtr(int index) const;
  int SetItemDataPtr(int index, void* data);

  // `buffer` must hold GetLBTextLen(index) + 1 characters.
  int GetLBText(int index, LPSTR buffer) const;
  // Empty for a bad index.
  void GetLBText(int index, CString& text) const;
  int GetLBTextLen(int index) const;

  // The edit field (CB_ERR for a drop-down list): the start in the low word, the
  // end in the high word.
  DWORD GetEditSel() const;
  BOOL SetEditSel(int start, int end);
  BOOL LimitText(int maxChars);
  void Clear();
  void Cut();
  void Copy();
  void Paste();

  void ShowDropDown(BOOL show = TRUE);
  BOOL GetDroppedState() const;
  void GetDroppedControlRect(LPRECT rect) const;

  int AddString(LPCSTR item);
  int InsertString(int index, LPCSTR item);
  int DeleteString(UINT index);
  void ResetContent();
  // Searches start after `startAfter` (-1: from the top) and wrap; case is ignored.
  int FindString(int startAfter, LPCSTR prefix) const;
  int FindStringExact(int startAfter, LPCSTR text) const;
  int SelectString(int startAfter, LPCSTR prefix);

  // Owner-drawn items. The base forms draw nothing, leave the measure as it is,
  // sort items as equal and release nothing.
  virtual void DrawItem(LPDRAWITEMSTRUCT drawItem);
  virtual void MeasureItem(LPMEASUREITEMSTRUCT measureItem);
  virtual int CompareItem(LPCOMPAREITEMSTRUCT compareItem);
  virtual void DeleteItem(LPDELETEITEMSTRUCT deleteItem);

 protected:
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};
