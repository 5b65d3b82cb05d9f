// RGrid: a table laid out in a rectangle of a given size (local units): an optional
// title row and week-day header above the cells, an optional label column at their
// left, nine kinds of lines, fills for the grid, the title, the header and each cell.
// Heights of the title and the header are counted in rows; the label column's width
// is a fraction of the grid's width. The stored record is in grid-records.md.
//
// The virtual table is a contract with the plug-ins built on it: keep the order.
#pragma once

#include <cstdint>
#include <vector>

#include "R2dTransform.h"
#include "RColor.h"
#include "RRect.h"
#include "YFont.h"

class RArchive;
class RDrawingSurface;

// Items of a grid, as GetItemRect and HitTestGrid name them; the index says which
// cell (10), header column (12) or row label (13).
enum EGridItem : int32_t {
  kGridNoItem = 0,
  kGridWhole = 1,
  kGridCellArea = 9,
  kGridCell = 10,
  kGridTitle = 11,
  kGridHeader = 12,
  kGridRowLabel = 13,
  // Served by grids that lay out cell contents (the calendar's): a cell's text area,
  // its illustration area, and the cell as drawn with its row label.
  kGridTextArea = 16,
  kGridIllustrationArea = 17,
  kGridCellWithLabel = 18
};

// The nine line kinds, by their index in the width and colour tables.
enum EGridLine : int32_t {
  kGridOuterFrame = 0,
  kGridCellRows = 1,     // horizontal lines between cell rows
  kGridCellColumns = 2,  // vertical lines between cell columns
  kGridTitleLine = 3,    // below the title row
  kGridHeaderLine = 4,   // below the header row
  kGridReservedLine = 5, // kept in the record; no grid draws it, colour changes leave it
  kGridLabelColumn = 6,  // between the label column and the cells
  kGridLabelRows = 7,    // horizontal lines across the label column
  kGridHeaderColumns = 8 // vertical lines between header names
};
inline constexpr int32_t kGridLineCount = 9;
// Counts a record may hold.
inline constexpr int32_t kGridMaximumColumns = 1440;
inline constexpr int32_t kGridMaximumRows = 1440;

class RGrid {
 public:
  RGrid();
  RGrid(const RGrid& other) = default;
  RGrid& operator=(const RGrid& other) = default;

  // 1-3.
  virtual ~RGrid();
  // Reading checks every value before it changes anything; a bad one throws
  // kErrDamagedFile.
  virtual void Read(RArchive& archive);
  virtual void Write(RArchive& archive) const;
  // 4. Nothing here: the grid keeps no cell flags.
  virtual void SetCellFlag(int32_t cell, uint32_t mask, bool on);
  // 5-8. Fills, then lines, then the outer frame. `transform` maps the grid's units
  // (0, 0 to `size`) to the device.
  virtual void Render(RDrawingSurface& surface, const RRealSize& size, const R2dTransform& transform);
  virtual void RenderLine(RDrawingSurface& surface, const RRealSize& size, const R2dTransform& transform,
                          EGridLine line);
  virtual void RenderFrame(RDrawingSurface& surface, const RRealSize& size, const R2dTransform& transform);
  virtual void RenderFill(RDrawingSurface& surface, const RRealSize& size, const R2dTransform& transform);
  // 9. The item's rectangle; empty for an item or index the grid does not have.
  virtual RRealRect GetItemRect(const RRealSize& size, int32_t item, int32_t index) const;
  // 10. False here.
  virtual bool TestCellFlag(int32_t cell, uint32_t mask) const;
  // 11. The item under `point` (device units of `transform`) with its index: a cell,
  // the title, a header column, a row label, the cell area's lines, the grid; 0 outside.
  virtual int32_t HitTestGrid(const RRealSize& size, const R2dTransform& transform, const RRealPoint& point,
                              int32_t& index) const;
  // 12. A font of `face` whose height is `factor` of the item's height (truncated),
  // in the solid colour `color`.
  virtual void CreateFontSpec(const RRealSize& size, int32_t item, YFont& font, const char* face, EColors color,
                              float factor) const;

  RRealSize GetItemDimensions(const RRealSize& size, int32_t item, int32_t index) const {
    return GetItemRect(size, item, index).GetSize();
  }

  int32_t GetColumns() const { return m_Columns; }
  int32_t GetRows() const { return m_Rows; }
  int32_t GetCellCount() const { return m_Columns * m_Rows; }
  // Counts below 1 become 1, above the maximum the maximum; cell fills are cleared.
  void SetDimensions(int32_t columns, int32_t rows);
  float GetTitleHeight() const { return m_TitleHeight; }
  void SetTitleHeight(float rows) { m_TitleHeight = rows; }
  float GetHeaderHeight() const { return m_HeaderHeight; }
  void SetHeaderHeight(float rows) { m_HeaderHeight = rows; }
  float GetLabelColumnWidth() const { return m_LabelColumnWidth; }
  void SetLabelColumnWidth(float fraction) { m_LabelColumnWidth = fraction; }

  float GetLineWidth(int32_t line) const;
  void SetLineWidth(int32_t line, float width);
  RColor GetLineColor(int32_t line) const;
  void SetLineColor(int32_t line, const RColor& color);

  // Fills of items 1, 11, 12 and 10 (by cell); no colour for any other item.
  RColor GetItemFill(int32_t item, int32_t index) const;
  void SetItemFill(int32_t item, int32_t index, const RColor& color);

  // Black lines (the reserved one light grey), no fills.
  void SetupDefaultColors();

 private:
  RRealRect CellAreaRect(const RRealSize& size) const;
  float RowHeight(const RRealSize& size) const;
  void DrawLine(RDrawingSurface& surface, const R2dTransform& transform, const RRealPoint& from,
                const RRealPoint& to) const;

  int32_t m_Columns = 1;
  int32_t m_Rows = 1;
  float m_TitleHeight = 0;
  float m_HeaderHeight = 0;
  float m_LabelColumnWidth = 0;
  float m_LineWidths[kGridLineCount] = {};
  RColor m_LineColors[kGridLineCount];
  RColor m_GridFill;
  RColor m_TitleFill;
  RColor m_HeaderFill;
  std::vector<RColor> m_CellFills;
};
