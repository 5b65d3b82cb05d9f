// The tab control as a window object; each member is its message.
#pragma once

#include "mfc/CWnd.h"
#include "win/commctrl/tab.h"

class CImageList;
class CToolTipCtrl;

class CTabCtrl : public CWnd {
  DECLARE_DYNAMIC(CTabCtrl)
 public:
  using CWnd::Create;
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  CImageList* GetImageList() const;
  CImageList* SetImageList(CImageList* list);  // returns the previous list
  int GetItemCount() const;
  BOOL GetItem(int item, TCITEM* tabItem) const;
  BOOL SetItem(int item, TCITEM* tabItem);
  // Each returns the new tab's index, or -1.
  LONG InsertItem(int item, TCITEM* tabItem);
  LONG InsertItem(int item, LPCSTR text);
  LONG InsertItem(int item, LPCSTR text, int image);
  LONG InsertItem(UINT mask, int item, LPCSTR text, int image, LPARAM lParam);
  BOOL DeleteItem(int item);
  BOOL DeleteAllItems();
  BOOL GetItemRect(int item, LPRECT rect) const;
  int GetCurSel() const;  // -1 when none
  int SetCurSel(int item);  // returns the previous selection, or -1
  int GetCurFocus() const;
  void SetCurFocus(int item);
  int HitTest(TCHITTESTINFO* hit) const;
  BOOL SetItemExtra(int bytes);
  // larger: from a display area to the window rectangle; else the other way.
  void AdjustRect(BOOL larger, LPRECT rect);
  CSize SetItemSize(CSize size);  // returns the previous size
  void RemoveImage(int image);
  void SetPadding(CSize size);
  int GetRowCount() const;
  // The tooltip control's object; null when it has none on this thread.
  CToolTipCtrl* GetToolTips() const;
  void SetToolTips(CToolTipCtrl* toolTips);
};
