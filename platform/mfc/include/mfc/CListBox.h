// The list-box control as a window object. Owner-drawn list boxes draw, measure,
// sort (without LBS_HASSTRINGS) and release their items through the virtuals below,
// reached by their parent's WM_DRAWITEM, WM_MEASUREITEM, WM_COMPAREITEM and
// WM_DELETEITEM; LBS_WANTKEYBOARDINPUT list boxes answer WM_VKEYTOITEM and
// WM_CHARTOITEM the same way. Index calls return LB_ERR for a bad index.
#pragma once

#include "mfc/CString.h"
#include "mfc/CWnd.h"

class CListBox : public CWnd {
  DECLARE_DYNAMIC(CListBox)
 public:
  CListBox() = default;

  // The list box a WM_CHARTOITEM or WM_VKEYTOITEM comes from: its permanent object
  // when that is a list box, else a temporary list-box object. Null for null.
  static CListBox* PASCAL FromHandle(HWND hwnd);

  using CWnd::Create;
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  int GetCount() const;
  int GetTopIndex() const;
  int SetTopIndex(int index);
  int GetItemRect(int index, LPRECT rect) const;
  int GetItemHeight(int index) const;
  int SetItemHeight(int index, UINT height);
  DWORD_PTR GetItemData(int index) const;
  int SetItemData(int index, DWORD_PTR data);
  void* GetItemDataPtr(int index) const;
  int SetItemDataPtr(int index, void* data);

  // Single selection.
  int GetCurSel() const;
  int SetCurSel(int select);
  // Multiple selection: -1 for `index` (de)selects every item.
  int GetSel(int index) const;
  int SetSel(int index, BOOL select = TRUE);
  int GetSelCount() const;
  int GetSelItems(int maxItems, LPINT items) const;

  // `buffer` must hold GetTextLen(index) + 1 characters.
  int GetText(int index, LPSTR buffer) const;
  // Empty for a bad index.
  void GetText(int index, CString& text) const;
  int GetTextLen(int index) const;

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
  // The item to go to for a key or character, -1 for the list box's own handling,
  // -2 for none; the base forms answer -1.
  virtual int VKeyToItem(UINT key, UINT caretIndex);
  virtual int CharToItem(UINT ch, UINT caretIndex);

 protected:
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};
