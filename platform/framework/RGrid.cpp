/*
 * Lays out, hit-tests, paints and archives a grid of cells with an optional title, header row and
 * label column. No rectangles are stored: RowHeight and CellAreaRect derive the layout from the
 * size passed in, and drawing and hit testing share them, so the two agree. Title and header
 * heights are counted in rows, the label column as a fraction of the width. Cell fills form one
 * row-major array whose length must equal the cell count. Render paints the fills, then the inner
 * lines, then the outer frame.
 */
#include "RGrid.h"

#include <algorithm>
#include <cmath>

#include "FrameworkErrors.h"
#include "RArchive.h"
#include "RDrawingSurface.h"

namespace {

constexpr float kMaximumRowsHigh = 64.0f;       // title or header height in rows
constexpr float kMaximumLineWidth = 1440.0f;    // an inch

// Both bounds are inclusive; NaN and infinities are refused.
bool InRange(float value, float low, float high) { return std::isfinite(value) && value >= low && value <= high; }

// A failed check leaves Read by exception, before its final assignment has touched the grid.
void Require(bool condition) {
  if (!condition) throw YException(kErrDamagedFile);
}

}  // namespace

RGrid::RGrid() {
  SetupDefaultColors();
  m_CellFills.resize(1);
}

RGrid::~RGrid() = default;

// Counts out of range are clamped, not refused. The cell fills are reset even when the size stays
// the same; a row-major index would mean another cell once the column count changed.
void RGrid::SetDimensions(int32_t columns, int32_t rows) {
  m_Columns = std::clamp(columns, 1, kGridMaximumColumns);
  m_Rows = std::clamp(rows, 1, kGridMaximumRows);
  m_CellFills.assign(static_cast<size_t>(GetCellCount()), RColor());
}

float RGrid::GetLineWidth(int32_t line) const {
  return line >= 0 && line < kGridLineCount ? m_LineWidths[line] : 0.0f;
}

// An unknown line is ignored. A negative width becomes 0, which RenderLine and RenderFrame take as
// no line.
void RGrid::SetLineWidth(int32_t line, float width) {
  if (line >= 0 && line < kGridLineCount) m_LineWidths[line] = std::max(0.0f, width);
}

RColor RGrid::GetLineColor(int32_t line) const {
  return line >= 0 && line < kGridLineCount ? m_LineColors[line] : RColor();
}

void RGrid::SetLineColor(int32_t line, const RColor& color) {
  if (line >= 0 && line < kGridLineCount) m_LineColors[line] = color;
}

// The index counts only for kGridCell. An unknown item or a cell out of range gives a default
// color instead of failing.
RColor RGrid::GetItemFill(int32_t item, int32_t index) const {
  switch (item) {
    case kGridWhole: return m_GridFill;
    case kGridTitle: return m_TitleFill;
    case kGridHeader: return m_HeaderFill;
    case kGridCell:
      return index >= 0 && index < static_cast<int32_t>(m_CellFills.size()) ? m_CellFills[size_t(index)] : RColor();
    default: return RColor();
  }
}

void RGrid::SetItemFill(int32_t item, int32_t index, const RColor& color) {
  switch (item) {
    case kGridWhole: m_GridFill = color; break;
    case kGridTitle: m_TitleFill = color; break;
    case kGridHeader: m_HeaderFill = color; break;
    case kGridCell:
      if (index >= 0 && index < static_cast<int32_t>(m_CellFills.size())) m_CellFills[size_t(index)] = color;
      break;
    default: break;
  }
}

void RGrid::SetupDefaultColors() {
  for (int32_t line = 0; line < kGridLineCount; ++line)
    m_LineColors[line] = RColor(line == kGridReservedLine ? kLightGray : kBlack);
}

void RGrid::SetCellFlag(int32_t, uint32_t, bool) {}

bool RGrid::TestCellFlag(int32_t, uint32_t) const { return false; }

// The height is shared out in row units: 3 rows with a title of 1 and a header of 0.5 in a height
// of 90 give 90 / 4.5 = 20 a row. SetDimensions and Read keep m_Rows at 1 or more.
float RGrid::RowHeight(const RRealSize& size) const {
  return size.height / (static_cast<float>(m_Rows) + m_TitleHeight + m_HeaderHeight);
}

// The cells take what the title, header and label column leave, down to the bottom right corner.
// With a width of 200 and a label column of 0.25 they start at x = 50.
RRealRect RGrid::CellAreaRect(const RRealSize& size) const {
  const float row = RowHeight(size);
  return RRealRect(size.width * m_LabelColumnWidth, (m_TitleHeight + m_HeaderHeight) * row, size.width,
                   size.height);
}

// Parts with no size, and indexes out of range, give a default rectangle. The title spans the full
// width but the header starts at the cells' left edge, so the corner above the row labels belongs
// to neither.
RRealRect RGrid::GetItemRect(const RRealSize& size, int32_t item, int32_t index) const {
  const float row = RowHeight(size);
  const RRealRect cells = CellAreaRect(size);
  const float column = cells.Width() / static_cast<float>(m_Columns);
  switch (item) {
    case kGridWhole: return RRealRect(0, 0, size.width, size.height);
    case kGridCellArea: return cells;
    case kGridTitle:
      return m_TitleHeight > 0 ? RRealRect(0, 0, size.width, m_TitleHeight * row) : RRealRect();
    case kGridHeader:
      if (m_HeaderHeight <= 0 || index < 0 || index >= m_Columns) return RRealRect();
      return RRealRect(cells.left + column * float(index), m_TitleHeight * row, cells.left + column * float(index + 1),
                       cells.top);
    case kGridRowLabel:
      if (m_LabelColumnWidth <= 0 || index < 0 || index >= m_Rows) return RRealRect();
      return RRealRect(0, cells.top + row * float(index), cells.left, cells.top + row * float(index + 1));
    case kGridCell: {
      if (index < 0 || index >= GetCellCount()) return RRealRect();
      // Row-major: with 4 columns, index 9 is column 1 of row 2.
      const int32_t c = index % m_Columns, r = index / m_Columns;
      return RRealRect(cells.left + column * float(c), cells.top + row * float(r), cells.left + column * float(c + 1),
                       cells.top + row * float(r + 1));
    }
    default: return RRealRect();
  }
}

// The point is taken back through the transform and tested in the grid's own space. The index is a
// column for the header, a row for a row label and a cell number for a cell; for the other results
// it stays 0.
int32_t RGrid::HitTestGrid(const RRealSize& size, const R2dTransform& transform, const RRealPoint& point,
                           int32_t& index) const {
  index = 0;
  R2dTransform inverse = transform;
  if (!inverse.Invert()) return kGridNoItem;
  float x = point.x, y = point.y;
  inverse.Transform(x, y);
  const RRealPoint local(x, y);
  if (!GetItemRect(size, kGridWhole, 0).PointInRect(local)) return kGridNoItem;
  if (GetItemRect(size, kGridTitle, 0).PointInRect(local)) return kGridTitle;
  const RRealRect cells = CellAreaRect(size);
  const float row = RowHeight(size);
  const float column = cells.Width() / static_cast<float>(m_Columns);
  // The title was ruled out above, so a point over the cells lies in the header band. The corner
  // above the row labels counts as the whole grid.
  if (local.y < cells.top) {
    if (column <= 0 || local.x < cells.left) return kGridWhole;
    index = std::clamp(static_cast<int32_t>((local.x - cells.left) / column), 0, m_Columns - 1);
    return m_HeaderHeight > 0 ? kGridHeader : kGridWhole;
  }
  // The clamp matters at the far edge, where the division can give m_Rows itself, one past the
  // last row. Columns are clamped for the same reason.
  const int32_t r = std::clamp(static_cast<int32_t>((local.y - cells.top) / row), 0, m_Rows - 1);
  if (local.x < cells.left) {
    index = r;
    return kGridRowLabel;
  }
  // A label column that takes the full width leaves cells without width, and the division below
  // would be by zero.
  if (column <= 0) return kGridCellArea;
  const int32_t c = std::clamp(static_cast<int32_t>((local.x - cells.left) / column), 0, m_Columns - 1);
  index = r * m_Columns + c;
  return kGridCell;
}

// The font is rebuilt from scratch, so earlier settings in it are lost. Its height is the item's
// height times the factor, cut to an integer: 21 * 0.75 = 15.75 becomes 15.
void RGrid::CreateFontSpec(const RRealSize& size, int32_t item, YFont& font, const char* face, EColors color,
                           float factor) const {
  font = YFont();
  font.info.SetName(face);
  font.info.height = static_cast<int32_t>(GetItemDimensions(size, item, 0).height * factor);
  font.color = RSolidColor(color);
}

// The order is the stacking: lines go over fills and the frame over the ends of the lines.
// RenderLine draws nothing for the outer frame, so only RenderFrame does.
void RGrid::Render(RDrawingSurface& surface, const RRealSize& size, const R2dTransform& transform) {
  RenderFill(surface, size, transform);
  for (int32_t line = kGridCellRows; line < kGridLineCount; ++line)
    RenderLine(surface, size, transform, static_cast<EGridLine>(line));
  RenderFrame(surface, size, transform);
}

void RGrid::RenderFill(RDrawingSurface& surface, const RRealSize& size, const R2dTransform& transform) {
  auto fill = [&](const RColor& color, const RRealRect& rect) {
    if (color.IsTransparent() || rect.IsEmpty()) return;
    surface.SetFillColor(color.FittedTo(rect));
    surface.FillRectangle(rect, transform);
  };
  // Later fills cover earlier ones, so the whole grid's fill shows only where the title, header or
  // cell on top is transparent, and behind the row labels.
  fill(m_GridFill, GetItemRect(size, kGridWhole, 0));
  fill(m_TitleFill, GetItemRect(size, kGridTitle, 0));
  if (m_HeaderHeight > 0) {
    const RRealRect cells = CellAreaRect(size);
    // The header is filled as one band, not column by column, so the color is fitted to its full
    // width.
    fill(m_HeaderFill, RRealRect(cells.left, m_TitleHeight * RowHeight(size), cells.right, cells.top));
  }
  // One fill is read for each cell without a bounds check, so m_CellFills must be resized whenever
  // the dimensions change.
  for (int32_t cell = 0; cell < GetCellCount(); ++cell) fill(m_CellFills[size_t(cell)], GetItemRect(size, kGridCell, cell));
}

void RGrid::DrawLine(RDrawingSurface& surface, const R2dTransform& transform, const RRealPoint& from,
                     const RRealPoint& to) const {
  surface.MoveTo(from, transform);
  surface.LineTo(to, transform);
}

// Sets the pen once and then draws every line of one kind. A line with no width, a transparent
// color or the reserved slot is skipped before the surface is touched.
void RGrid::RenderLine(RDrawingSurface& surface, const RRealSize& size, const R2dTransform& transform,
                       EGridLine line) {
  const float width = GetLineWidth(line);
  if (width <= 0 || line == kGridReservedLine || m_LineColors[line].IsTransparent()) return;
  surface.SetPenColor(m_LineColors[line]);
  surface.SetPenWidth(TransformedPenWidth(width, transform));
  surface.SetPenStyle(kSolidPen);
  const RRealRect cells = CellAreaRect(size);
  const float row = RowHeight(size);
  const float column = cells.Width() / static_cast<float>(m_Columns);
  switch (line) {
    case kGridCellRows:
      // Separators run between rows only, so counting starts at 1: three rows get two lines. The
      // column and label loops work the same way.
      for (int32_t r = 1; r < m_Rows; ++r)
        DrawLine(surface, transform, RRealPoint(cells.left, cells.top + row * float(r)),
                 RRealPoint(cells.right, cells.top + row * float(r)));
      break;
    case kGridCellColumns:
      for (int32_t c = 1; c < m_Columns; ++c)
        DrawLine(surface, transform, RRealPoint(cells.left + column * float(c), cells.top),
                 RRealPoint(cells.left + column * float(c), cells.bottom));
      break;
    case kGridTitleLine:
      // A title that reaches the bottom needs no line under it; there it would fall on the outer
      // edge.
      if (m_TitleHeight > 0 && m_TitleHeight * row < size.height)
        DrawLine(surface, transform, RRealPoint(0, m_TitleHeight * row),
                 RRealPoint(size.width, m_TitleHeight * row));
      break;
    case kGridHeaderLine:
      // Starts at x = 0, not at the cells, so the line also closes the top of the label column.
      if (m_HeaderHeight > 0) DrawLine(surface, transform, RRealPoint(0, cells.top), RRealPoint(size.width, cells.top));
      break;
    case kGridLabelColumn:
      if (m_LabelColumnWidth > 0)
        DrawLine(surface, transform, RRealPoint(cells.left, cells.top), RRealPoint(cells.left, cells.bottom));
      break;
    case kGridLabelRows:
      if (m_LabelColumnWidth > 0)
        for (int32_t r = 1; r < m_Rows; ++r)
          DrawLine(surface, transform, RRealPoint(0, cells.top + row * float(r)),
                   RRealPoint(cells.left, cells.top + row * float(r)));
      break;
    case kGridHeaderColumns:
      if (m_HeaderHeight > 0)
        for (int32_t c = 1; c < m_Columns; ++c)
          DrawLine(surface, transform, RRealPoint(cells.left + column * float(c), m_TitleHeight * row),
                   RRealPoint(cells.left + column * float(c), cells.top));
      break;
    default: break;
  }
}

void RGrid::RenderFrame(RDrawingSurface& surface, const RRealSize& size, const R2dTransform& transform) {
  const float width = GetLineWidth(kGridOuterFrame);
  if (width <= 0 || m_LineColors[kGridOuterFrame].IsTransparent()) return;
  surface.SetPenColor(m_LineColors[kGridOuterFrame]);
  surface.SetPenWidth(TransformedPenWidth(width, transform));
  surface.SetPenStyle(kSolidPen);
  surface.FrameRectangleInside(GetItemRect(size, kGridWhole, 0), transform);
}

// The order here is the archive format and must match Read. The cell fills go out without a count
// of their own, because Read works it out from the columns and rows.
void RGrid::Write(RArchive& archive) const {
  archive << static_cast<uint32_t>(m_Columns) << static_cast<uint32_t>(m_Rows) << m_TitleHeight << m_HeaderHeight
          << m_LabelColumnWidth;
  for (int32_t line = 0; line < kGridLineCount; ++line) {
    archive << m_LineWidths[line];
    m_LineColors[line].Write(archive);
  }
  m_GridFill.Write(archive);
  m_TitleFill.Write(archive);
  m_HeaderFill.Write(archive);
  for (const RColor& fill : m_CellFills) fill.Write(archive);
}

void RGrid::Read(RArchive& archive) {
  // Everything is read into a separate grid, so a damaged archive throws without leaving this one
  // half changed.
  RGrid read;
  uint32_t columns = 0, rows = 0;
  archive >> columns >> rows >> read.m_TitleHeight >> read.m_HeaderHeight >> read.m_LabelColumnWidth;
  // The counts are checked while still unsigned, before the cast and before they set the size of
  // the fill array. A huge value can thus neither turn negative nor cause a huge allocation.
  Require(columns >= 1 && columns <= uint32_t(kGridMaximumColumns) && rows >= 1 && rows <= uint32_t(kGridMaximumRows));
  Require(InRange(read.m_TitleHeight, 0, kMaximumRowsHigh) && InRange(read.m_HeaderHeight, 0, kMaximumRowsHigh));
  // The limit of 0.9 leaves at least a tenth of the width to the cells.
  Require(InRange(read.m_LabelColumnWidth, 0, 0.9f));
  read.m_Columns = int32_t(columns);
  read.m_Rows = int32_t(rows);
  for (int32_t line = 0; line < kGridLineCount; ++line) {
    archive >> read.m_LineWidths[line];
    Require(InRange(read.m_LineWidths[line], 0, kMaximumLineWidth));
    read.m_LineColors[line].Read(archive);
  }
  read.m_GridFill.Read(archive);
  read.m_TitleFill.Read(archive);
  read.m_HeaderFill.Read(archive);
  read.m_CellFills.assign(size_t(read.GetCellCount()), RColor());
  for (RColor& fill : read.m_CellFills) fill.Read(archive);
  // The qualified call assigns the RGrid part only, so the fields a derived class adds keep their
  // values.
  RGrid::operator=(read);
}
