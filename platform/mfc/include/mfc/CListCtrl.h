// The list view as a window object; each member is its message. Notifications
// (LVN_ITEMCHANGED, NM_CLICK...) reach the parent's ON_NOTIFY entries and this
// object's ON_NOTIFY_REFLECT entries.
#pragma once

#include "mfc/CList.h"
#include "mfc/CString.h"
#include "mfc/CWnd.h"
#include "win/commctrl/list_view.h"

class CImageList;

class CListCtrl : public CWnd {
  DECLARE_DYNAMIC(CListCtrl)
 public:
  using CWnd::Create;
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  COLORREF GetBkColor() const;
  BOOL SetBkColor(COLORREF color);
  COLORREF GetTextColor() const;
  BOOL SetTextColor(COLORREF color);
  COLORREF GetTextBkColor() const;
  BOOL SetTextBkColor(COLORREF color);
  CImageList* GetImageList(int kind) const;  // LVSIL_NORMAL, LVSIL_SMALL or LVSIL_STATE
  CImageList* SetImageList(CImageList* list, int kind);  // returns the previous list
  DWORD GetExtendedStyle() const;
  DWORD SetExtendedStyle(DWORD exStyle);  // returns the previous styles

  // Columns. InsertColumn returns the new column's index, or -1; a negative
  // width or sub-item leaves that field out.
  int InsertColumn(int column, const LVCOLUMN* columnInfo);
  int InsertColumn(int column, LPCSTR heading, int format = LVCFMT_LEFT, int width = -1, int subItem = -1);
  BOOL DeleteColumn(int column);
  BOOL GetColumn(int column, LVCOLUMN* columnInfo) const;
  BOOL SetColumn(int column, const LVCOLUMN* columnInfo);
  int GetColumnWidth(int column) const;
  BOOL SetColumnWidth(int column, int width);  // or LVSCW_AUTOSIZE(_USEHEADER)

  // Items. InsertItem returns the new item's index, or -1.
  int GetItemCount() const;
  void SetItemCount(int count);
  int InsertItem(const LVITEM* item);
  int InsertItem(int item, LPCSTR text);
  int InsertItem(int item, LPCSTR text, int image);
  int InsertItem(UINT mask, int item, LPCSTR text, UINT state, UINT stateMask, int image, LPARAM lParam);
  BOOL DeleteItem(int item);
  BOOL DeleteAllItems();
  BOOL GetItem(LVITEM* item) const;
  BOOL SetItem(const LVITEM* item);
  BOOL SetItem(int item, int subItem, UINT mask, LPCSTR text, int image, UINT state, UINT stateMask, LPARAM lParam);
  CString GetItemText(int item, int subItem) const;
  // Copies at most `length` - 1 characters; returns the number copied.
  int GetItemText(int item, int subItem, LPSTR text, int length) const;
  BOOL SetItemText(int item, int subItem, LPCSTR text);
  UINT GetItemState(int item, UINT mask) const;
  // item -1: every item.
  BOOL SetItemState(int item, UINT state, UINT mask);
  BOOL SetItemState(int item, LVITEM* itemInfo);
  DWORD_PTR GetItemData(int item) const;
  BOOL SetItemData(int item, DWORD_PTR data);
  BOOL GetItemRect(int item, LPRECT rect, UINT code) const;  // LVIR_ code

  // Selection and search.
  int GetNextItem(int item, int flags) const;  // from item + 1; -1 starts at the first
  UINT GetSelectedCount() const;
  int GetSelectionMark() const;
  int SetSelectionMark(int item);
  // The selected items in order: the first position, then each GetNextSelectedItem
  // returns its item and moves to the next (null after the last).
  POSITION GetFirstSelectedItemPosition() const;
  int GetNextSelectedItem(POSITION& position) const;
  int FindItem(LVFINDINFO* find, int start = -1) const;
  int HitTest(LVHITTESTINFO* hit) const;
  int HitTest(CPoint point, UINT* flags = nullptr) const;

  // View.
  BOOL EnsureVisible(int item, BOOL partialOk);
  BOOL RedrawItems(int first, int last);
  BOOL Arrange(UINT code);
  BOOL Update(int item);
  int GetTopIndex() const;
  int GetCountPerPage() const;
  int GetStringWidth(LPCSTR text) const;
  BOOL SortItems(PFNLVCOMPARE compare, DWORD_PTR data);
};
