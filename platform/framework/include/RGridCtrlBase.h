// A list box shown as a grid of cells, filled row by row, that the program draws item
// by item (DrawItem). The list box keeps the items; the grid keeps its own selection
// and top row. A click selects and tells the parent (WM_COMMAND with code
// kGridSelectionChanged), a double click tells kGridDoubleClicked; the arrow keys move
// the selection.
#pragma once

#include "mfc/CListBox.h"

inline constexpr UINT kGridSelectionChanged = 1;
inline constexpr UINT kGridDoubleClicked = 2;

class RGridCtrlBase : public CListBox {
 public:
  RGridCtrlBase() = default;

  // Room for `items` items of `bytes` bytes of text; -2 when there is no memory.
  int InitStorage(int items, UINT bytes);
  // -1 without a selection.
  int GetCurSel() const { return m_CurrentSelection; }
  // -1 clears; an index out of range clears too and answers -1.
  int SetCurSel(int index);
  // Scrolls so that the row of `index` is the first one shown.
  int SetTopIndex(int index);
  int GetTopIndex() const { return m_TopRow * m_Columns; }
  // Cells the size that fits `columns` by `rows` into the client area.
  void SizeCellsToClient(int columns, int rows);
  void SetNumCols(int columns);
  int GetNumCols() const { return m_Columns; }
  CSize GetCellSize() const { return m_CellSize; }
  // The item under a client point, -1 over no item.
  int ItemFromPoint(CPoint point) const;
  CRect GetCellRect(int index) const;

  virtual COLORREF GetGridBackgroundColor() const;
  // Draws one cell; here the item's text, inverted when selected.
  void DrawItem(LPDRAWITEMSTRUCT drawItem) override;
  void MeasureItem(LPMEASUREITEMSTRUCT measureItem) override;
  // A typed character: the index to select, or -1 to select nothing new.
  int CharToItem(UINT character, UINT index) override;
  // Told after each AddString.
  virtual void OnItemAdded(int index);
  int AddString(LPCSTR text);

 protected:
  void PreSubclassWindow() override;
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
  afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
  afx_msg void OnChar(UINT character, UINT repeat, UINT flags);
  afx_msg void OnVScroll(UINT code, UINT position, CScrollBar* bar);
  afx_msg UINT OnGetDlgCode();
  DECLARE_MESSAGE_MAP()

 private:
  void Notify(UINT code);
  void SelectAndNotify(int index);
  void EnsureVisible(int index);
  int VisibleRows() const;

  int m_CurrentSelection = -1;
  int m_Columns = 1;
  int m_TopRow = 0;
  CSize m_CellSize = CSize(32, 32);
};
