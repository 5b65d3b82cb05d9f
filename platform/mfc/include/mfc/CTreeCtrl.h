// The tree view as a window object; each member is its message. Notifications
// (TVN_SELCHANGED, TVN_ITEMEXPANDING...) reach the parent's ON_NOTIFY entries and
// this object's ON_NOTIFY_REFLECT entries.
#pragma once

#include "mfc/CString.h"
#include "mfc/CWnd.h"
#include "win/commctrl/tree_view.h"

class CImageList;

class CTreeCtrl : public CWnd {
  DECLARE_DYNAMIC(CTreeCtrl)
 public:
  using CWnd::Create;
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  UINT GetCount() const;
  UINT GetIndent() const;
  void SetIndent(UINT indent);
  UINT GetVisibleCount() const;
  CImageList* GetImageList(int kind) const;  // TVSIL_NORMAL or TVSIL_STATE
  CImageList* SetImageList(CImageList* list, int kind);  // returns the previous list

  // Navigation; each returns null when there is no such item.
  HTREEITEM GetNextItem(HTREEITEM item, UINT relation) const;
  BOOL ItemHasChildren(HTREEITEM item) const;
  HTREEITEM GetChildItem(HTREEITEM item) const;
  HTREEITEM GetNextSiblingItem(HTREEITEM item) const;
  HTREEITEM GetPrevSiblingItem(HTREEITEM item) const;
  HTREEITEM GetParentItem(HTREEITEM item) const;
  HTREEITEM GetFirstVisibleItem() const;
  HTREEITEM GetNextVisibleItem(HTREEITEM item) const;
  HTREEITEM GetPrevVisibleItem(HTREEITEM item) const;
  HTREEITEM GetSelectedItem() const;
  HTREEITEM GetDropHilightItem() const;
  HTREEITEM GetRootItem() const;

  // Items.
  BOOL GetItem(TVITEM* item) const;
  BOOL SetItem(TVITEM* item);
  BOOL SetItem(HTREEITEM item, UINT mask, LPCSTR text, int image, int selectedImage, UINT state, UINT stateMask,
               LPARAM lParam);
  CString GetItemText(HTREEITEM item) const;
  BOOL SetItemText(HTREEITEM item, LPCSTR text);
  BOOL GetItemImage(HTREEITEM item, int& image, int& selectedImage) const;
  BOOL SetItemImage(HTREEITEM item, int image, int selectedImage);
  UINT GetItemState(HTREEITEM item, UINT stateMask) const;
  BOOL SetItemState(HTREEITEM item, UINT state, UINT stateMask);
  DWORD_PTR GetItemData(HTREEITEM item) const;
  BOOL SetItemData(HTREEITEM item, DWORD_PTR data);
  // textOnly: the text's rectangle; else the whole row's.
  BOOL GetItemRect(HTREEITEM item, LPRECT rect, BOOL textOnly) const;

  // Each returns the new item, or null.
  HTREEITEM InsertItem(LPTVINSERTSTRUCT insert);
  HTREEITEM InsertItem(UINT mask, LPCSTR text, int image, int selectedImage, UINT state, UINT stateMask,
                       LPARAM lParam, HTREEITEM parent, HTREEITEM insertAfter);
  HTREEITEM InsertItem(LPCSTR text, HTREEITEM parent = TVI_ROOT, HTREEITEM insertAfter = TVI_LAST);
  HTREEITEM InsertItem(LPCSTR text, int image, int selectedImage, HTREEITEM parent = TVI_ROOT,
                       HTREEITEM insertAfter = TVI_LAST);
  BOOL DeleteItem(HTREEITEM item);
  BOOL DeleteAllItems();

  BOOL Expand(HTREEITEM item, UINT code);
  BOOL Select(HTREEITEM item, UINT code);
  BOOL SelectItem(HTREEITEM item);
  BOOL SelectDropTarget(HTREEITEM item);
  BOOL SelectSetFirstVisible(HTREEITEM item);
  BOOL EnsureVisible(HTREEITEM item);
  HTREEITEM HitTest(CPoint point, UINT* flags = nullptr) const;
  HTREEITEM HitTest(TVHITTESTINFO* hit) const;
  // By the items' texts; `recurse` sorts every level below too.
  BOOL SortChildren(HTREEITEM item, BOOL recurse = FALSE);
  BOOL SortChildrenCB(LPTVSORTCB sort);
  void EditLabel(HTREEITEM item);

  COLORREF GetBkColor() const;
  COLORREF SetBkColor(COLORREF color);
  COLORREF GetTextColor() const;
  COLORREF SetTextColor(COLORREF color);
  SHORT GetItemHeight() const;
  SHORT SetItemHeight(SHORT height);
};
