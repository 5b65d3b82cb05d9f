// A list box shown as a grid of cells, filled row by row, that the program draws item
// by item (DrawItem). The grid keeps its own item count, selection, top row and
// vertical scroll bar (shown while the rows do not all fit): InitStorage sets the
// count, so an item needs no list-box entry; entries added with AddString count too.
// A click selects and tells the parent (WM_COMMAND with code kGridSelectionChanged), a
// double click tells kGridDoubleClicked; the arrow keys move the selection. The cell
// of the selection (or of the top item without one) carries ODS_FOCUS while the grid
// has the focus.
#pragma once

#include <cstdint>

#include "mfc/CListBox.h"

inline constexpr UINT kGridSelectionChanged = 1;
inline constexpr UINT kGridDoubleClicked = 2;

// Grid styles.
// The parent is also told of the selections the grid's own scrolling makes
// (SelectFromScrolling).
inline constexpr uint32_t kGridStyleNotify = 1;
// The cells keep fitting the columns and rows last given to SizeCellsToClient when the
// client area changes (the scroll bar coming or going); without it UpdateMetrics asks
// MeasureItem for the cell size.
inline constexpr uint32_t kGridStyleFitCells = 4;
// Only whole rows are drawn and scrolled to; without it a partly shown last row is
// drawn too, as in a list.
inline constexpr uint32_t kGridStyleWholeRows = 8;

class RGridCtrlBase : public CListBox {
 public:
  explicit RGridCtrlBase(uint32_t gridStyle = 0) : m_GridStyle(gridStyle) {}

  uint32_t GetGridStyle() const { return m_GridStyle; }
  void ModifyGridStyle(uint32_t remove, uint32_t add);

  // The grid shows `items` items (list-box entries not needed); `bytes` is a hint and
  // unused. The count, or -2 for a negative count.
  int InitStorage(int items, UINT bytes);
  // The items shown: the count InitStorage set, or the list-box entries when more.
  int GetCount() const;
  // Removes the entries and the item count.
  void ResetContent();
  int AddString(LPCSTR text);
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
  // The cell size anew: fitted again with kGridStyleFitCells, else MeasureItem's.
  void UpdateMetrics();
  // The scroll bar in step with the rows, the rows shown and the top row.
  void UpdateScrollBars();
  // The item under a client point, -1 over no item.
  int ItemFromPoint(CPoint point) const;
  CRect GetCellRect(int index) const;
  // Rows that fit the client area (whole ones, at least 1).
  int VisibleRows() const;

  virtual COLORREF GetGridBackgroundColor() const;
  // Draws one cell; here the item's text, inverted when selected.
  void DrawItem(LPDRAWITEMSTRUCT drawItem) override;
  void MeasureItem(LPMEASUREITEMSTRUCT measureItem) override;
  // A typed character: the index to select, or -1 to select nothing new.
  int CharToItem(UINT character, UINT index) override;
  // Told after each AddString.
  virtual void OnItemAdded(int index);

 protected:
  void PreSubclassWindow() override;
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // Tells the parent WM_COMMAND with the grid's id and `code`.
  void Notify(UINT code);
  // Selects an item the grid's scrolling chose, telling the parent with kGridStyleNotify.
  void SelectFromScrolling(int index);
  // Where the scroll thumb is being dragged (the row), or -1.
  int GetThumbTrackRow() const;
  // The item whose cell has the focus rectangle: the selection, or the top item.
  int GetFocusItem() const;
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
  afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
  afx_msg void OnChar(UINT character, UINT repeat, UINT flags);
  afx_msg void OnVScroll(UINT code, UINT position, CScrollBar* bar);
  afx_msg void OnSize(UINT type, int width, int height);
  afx_msg void OnSetFocus(CWnd* previous);
  afx_msg void OnKillFocus(CWnd* next);
  afx_msg UINT OnGetDlgCode();
  afx_msg LRESULT OnGetCount(WPARAM, LPARAM);
  afx_msg LRESULT OnGetCurSel(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  void SelectAndNotify(int index);
  void EnsureVisible(int index);
  int RowCount() const;
  int MaxTopRow() const;
  void ScrollToRow(int row);
  void FitCells();
  void InvalidateItem(int index);
  int ListBoxEntries() const;

  uint32_t m_GridStyle;
  int m_ItemCount = 0;
  int m_CurrentSelection = -1;
  int m_Columns = 1;
  int m_TopRow = 0;
  int m_FitColumns = 0;
  int m_FitRows = 0;
  bool m_fSyncingBar = false;
  CSize m_CellSize = CSize(32, 32);
};
