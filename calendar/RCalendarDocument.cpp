/*
 * Holds what the calendar kinds have in common: storage, selection, cell contents, date changes
 * and drawing. The grid comes from the derived class through GetGrid, while the contents live here
 * in an array that refers to cells by index. A cell's circle is kept as a grid flag and copied to
 * and from the contents, so the two must be brought into step whenever cells change or move. A
 * date change first shifts contents, fills and selection, and only then gives the grid its new
 * date.
 */
#include "RCalendarDocument.h"

#include <algorithm>
#include <vector>

#include "FrameworkErrors.h"
#include "RAlert.h"
#include "RCalendarActions.h"
#include "RCalendarView.h"
#include "RChunkStorage.h"
#include "RComponentView.h"
#include "RDrawingSurface.h"
#include "RSelectedChunkScope.h"
#include "StringIds.h"

namespace {

constexpr YChunkTag kGridTag = MakeChunkTag("Calb");
constexpr YChunkTag kCellTag = MakeChunkTag("CeLL");
constexpr RComponentAttributes::YUniqueId kCalendarUniqueId = 4000;
constexpr uint32_t kContentsMovedAlert = kStrContentsMovedAlert;

}  // namespace

RCalendarDocument::RCalendarDocument(RApplication* application, const RComponentAttributes& attributes,
                                     const RMBCString& type, uint8_t flag, YChunkTag kindTag, bool hasContents)
    : RComponentDocument(application, attributes, type, flag), m_KindTag(kindTag) {
  // The array's presence marks a kind with cell contents. Without it the content operations do
  // nothing or return null, and no cell chunks are read or written.
  if (hasContents) m_pContents = std::make_unique<RCellContentArray>();
}

RCalendarDocument::~RCalendarDocument() = default;

RComponentView* RCalendarDocument::ActiveComponentView() { return dynamic_cast<RComponentView*>(GetActiveView()); }

void RCalendarDocument::RefreshViews() {
  XUpdateAllViews(kUpdateContents, nullptr);
  InvalidateAllViews(true);
  if (RComponentView* view = ActiveComponentView()) view->InvalidateRenderCache();
}

// ---- Storage ------------------------------------------------------------------------

void RCalendarDocument::Read(RChunkStorage& storage, EReadReason reason) {
  // Follows the order of Write: base data, fonts, grid, cells, kind chunk. The grid has to come
  // before the cells, because its cell count decides which cell indexes are valid.
  RComponentDocument::Read(storage, reason);
  RComponentAttributes attributes = GetComponentAttributes();
  attributes.SetUniqueId(kCalendarUniqueId);
  SetComponentAttributes(attributes);
  GetFontList().ReadFontList(storage);

  // Remembers the component's chunk. Start goes down into a found chunk, so each Restore is needed
  // before the next tag is looked up beside it.
  const RSelectedChunkScope level(storage);
  if (storage.Start(kGridTag).AtEnd()) throw YException(kErrChunkNotFound);
  GetGrid().ReadGrid(storage);
  level.Restore();
  if (m_pContents != nullptr) ReadContents(storage);
  // The kind's chunk must be present even though its four words are read and dropped. A document
  // stored by another kind therefore fails here.
  if (storage.Start(m_KindTag).AtEnd()) throw YException(kErrChunkNotFound);
  uint32_t reserved[4] = {};
  for (uint32_t& word : reserved) storage >> word;
  level.Restore();
  // The old selection may name a cell that the grid just read does not have.
  m_SelectedKind = kSelectNothing;
  m_SelectedIndex = 0;
}

// Builds a new array and puts it in place only after every cell chunk has passed, so a throw
// leaves the previous contents array as it was.
void RCalendarDocument::ReadContents(RChunkStorage& storage) {
  auto read = std::make_unique<RCellContentArray>();
  std::vector<bool> used(static_cast<size_t>(GetGrid().GetCellCount()), false);
  {
    const RSelectedChunkScope level(storage);
    for (RChunkStorage::RChunkSearcher searcher = storage.Start(kCellTag); !searcher.AtEnd(); ++searcher) {
      auto contents = std::make_unique<RCellContents>();
      contents->Read(storage);
      // Puts the selection back on this cell's chunk before the search moves on, whatever Read
      // left selected.
      storage.SetSelectedChunk(searcher.GetChunk());
      const int32_t cell = contents->GetCellIndex();
      // A cell may appear once. If two chunks both name cell 5, the second finds used[5] set and
      // the read fails, as it does for an index below zero or equal to the cell count.
      if (!IsCellIndex(cell) || used[static_cast<size_t>(cell)]) throw YException(kErrDamagedFile);
      used[static_cast<size_t>(cell)] = true;
      read->Append(contents.release());
    }
  }
  m_pContents = std::move(read);
}

void RCalendarDocument::Write(RChunkStorage& storage, EWriteReason reason) {
  RComponentDocument::Write(storage, reason);
  GetFontList().WriteFontList(storage);
  const RSelectedChunkScope level(storage);
  storage.AddChunk(kGridTag);
  GetGrid().WriteGrid(storage);
  level.Restore();
  if (m_pContents != nullptr) {
    for (const RCellContents* contents : *m_pContents) {
      storage.AddChunk(kCellTag);
      contents->Write(storage);
      level.Restore();
    }
  }
  storage.AddChunk(m_KindTag);
  for (int word = 0; word < 4; ++word) storage << uint32_t(0);
}

// ---- Selection and hit testing ------------------------------------------------------

// A calendar read from a file keeps the fonts it was stored with.
void RCalendarDocument::OnCalendarViewCreated(RView*, RCalendarView*, const RRealVectorRect& bounds) {
  // Fonts are laid out only when the view has a real size and no text item has a valid font yet.
  // One valid font is enough to keep the present set.
  const RRealSize size = bounds.GetTransformedSize();
  if (size.width <= 0 || size.height <= 0) return;
  int32_t count = 0;
  const RGridTextItem* items = GetGrid().GetTextItems(count);
  for (int32_t item = 0; item < count; ++item) {
    if (GetGrid().GetFontList().IsValidIndex(items[item].fontIndex)) return;
  }
  LayoutFonts(size);
}

void RCalendarDocument::SetSelection(const RRealSize& size, int32_t kind, int32_t index) {
  if (kind == m_SelectedKind && index == m_SelectedIndex) return;
  RComponentView* view = ActiveComponentView();
  // Marks one item's area for redrawing. Anything but a cell counts as the whole grid. With no
  // active component view nothing is redrawn, but the selection below still changes.
  auto invalidate = [&](int32_t itemKind, int32_t itemIndex) {
    if (view == nullptr || itemKind == kSelectNothing) return;
    const RRealRect rect = GetGrid().GetItemRect(size, itemKind == kSelectCell ? kGridCell : kGridWhole,
                                                 itemKind == kSelectCell ? itemIndex : 0);
    view->InvalidateVectorRect(RRealVectorRect(rect), true);
    view->InvalidateRenderCache();
  };
  // Both areas are needed: the old one to remove its frame, the new one to show it.
  invalidate(m_SelectedKind, m_SelectedIndex);
  invalidate(kind, index);
  m_SelectedKind = kind;
  m_SelectedIndex = index;
}

int32_t RCalendarDocument::HitTest(const RRealSize& size, const R2dTransform& transform, const RRealPoint& point,
                                   int32_t& index) {
  const int32_t item = GetGrid().HitTestGrid(size, transform, point, index);
  if (item == kGridCell) return kSelectCell;
  // These codes are parts of the grid other than a cell, so a hit on 12, for instance, selects the
  // grid as a whole. The index then stays as HitTestGrid set it and is zeroed only on a miss.
  if ((item >= 1 && item <= 9) || (item >= 11 && item <= 13)) return kSelectGrid;
  index = 0;
  return kSelectNothing;
}

bool RCalendarDocument::EditGridAttributes(const RRealSize&) { return false; }

bool RCalendarDocument::ReservedGridOperation(int32_t, int32_t, int32_t) { return false; }

// ---- Cell contents ------------------------------------------------------------------

RCellContents* RCalendarDocument::GetCellContents(int32_t cell) {
  if (m_pContents == nullptr) return nullptr;
  RCellContents* contents = m_pContents->GetCellContents(cell);
  // The grid's flag is the one that counts, so the contents' own mark is refreshed each time they
  // are handed out.
  if (contents != nullptr) contents->SetCircled(GetGrid().TestCellFlag(cell, kCellCircled));
  return contents;
}

// Ownership passes in on every path, which is why contents that cannot be placed are deleted here.
// The caller must not use them after a refusal.
RCellContents* RCalendarDocument::SetCellContents(int32_t cell, RCellContents* contents) {
  if (m_pContents == nullptr || !IsCellIndex(cell)) {
    delete contents;
    return nullptr;
  }
  RCellContents* previous = m_pContents->SetCellContents(cell, contents);
  GetGrid().SetCellFlag(cell, kCellCircled, contents != nullptr && contents->IsCircled());
  RefreshViews();
  return previous;
}

void RCalendarDocument::SwapCellContents(RCellContentArray& other) {
  if (m_pContents != nullptr) m_pContents->Swap(other);
}

// ---- Dates --------------------------------------------------------------------------

RDateTime& RCalendarDocument::GetDateTime(RDateTime& dateTime) const {
  dateTime = GetGrid().GetDateTime();
  return dateTime;
}

// Zero makes MoveContents return at once, so a kind without its own version keeps everything in
// place.
int32_t RCalendarDocument::GetCellOffset(const RDateTime&, const RDateTime&) const { return 0; }

RDateTime RCalendarDocument::SetDateTime(const RDateTime& dateTime, int32_t mode) {
  // This must run before the grid takes the new date, since the old date is read from the grid.
  // With kMoveKeepCells neither branch runs and only the date changes.
  if (mode == kMoveKeepDates) {
    MoveContents(GetGrid().GetDateTime(), dateTime);
  } else if (mode == kMoveDeleteContents && m_pContents != nullptr) {
    // The indexes are collected first because the actions empty cells of the very array being
    // walked.
    std::vector<int32_t> cells;
    for (const RCellContents* contents : *m_pContents) cells.push_back(contents->GetCellIndex());
    for (int32_t cell : cells) SendAction(new RChangeCellContentsAction(this, cell, nullptr));
  }
  GetGrid().SetDateTime(dateTime);
  RefreshViews();
  return GetGrid().GetDateTime();
}

// Rotates contents, circles, fills and the selected cell by the same offset. With 42 cells and an
// offset of 3, cell 40 gives 43, which is outside the grid and wraps to cell 1.
void RCalendarDocument::MoveContents(const RDateTime& before, const RDateTime& after) {
  RCalendarGrid& grid = GetGrid();
  const int32_t count = grid.GetCellCount();
  const int32_t offset = GetCellOffset(before, after);
  if (offset == 0 || count <= 0) return;
  if (m_pContents != nullptr) {
    for (const RCellContents* contents : *m_pContents) {
      const int64_t moved = int64_t(contents->GetCellIndex()) + offset;
      if (moved < 0 || moved >= count) {
        // One alert is enough for all cells that wrap. It does not stop the move.
        RAlert().AlertUser(kContentsMovedAlert);
        break;
      }
    }
    // Saves the circles in the contents before ClearCellFlags wipes them. The last loop sets them
    // again at the new indexes.
    for (RCellContents* contents : *m_pContents) contents->SetCircled(grid.TestCellFlag(contents->GetCellIndex(), kCellCircled));
  }
  // The fills are gathered in a separate list, since writing them straight into the grid would
  // overwrite fills not yet moved.
  std::vector<RColor> fills(static_cast<size_t>(count));
  for (int32_t cell = count - 1; cell >= 0; --cell)
    fills[static_cast<size_t>(WrapIndex(int64_t(cell) + offset, count))] = grid.GetItemFill(kGridCell, cell);
  for (int32_t cell = 0; cell < count; ++cell) grid.SetItemFill(kGridCell, cell, fills[static_cast<size_t>(cell)]);
  grid.ClearCellFlags();
  if (m_pContents != nullptr) {
    for (RCellContents* contents : *m_pContents) {
      contents->SetCellIndex(WrapIndex(int64_t(contents->GetCellIndex()) + offset, count));
      grid.SetCellFlag(contents->GetCellIndex(), kCellCircled, contents->IsCircled());
    }
  }
  if (m_SelectedKind == kSelectCell) m_SelectedIndex = WrapIndex(int64_t(m_SelectedIndex) + offset, count);
}

// ---- Drawing ------------------------------------------------------------------------

void RCalendarDocument::LayoutFonts(const RRealSize&) {}

void RCalendarDocument::Render(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& clip,
                               const RRealSize& size) {
  // The order sets the layers: grid at the bottom, then contents, then the selection frame on top.
  surface.RestoreDefaults();
  RenderGrid(surface, size, transform, clip);
  RenderCellContents(surface, size, transform, clip);
  RenderSelection(surface, size, transform, clip);
}

void RCalendarDocument::RenderGrid(RDrawingSurface&, const RRealSize&, const R2dTransform&, const RIntRect&) {}

void RCalendarDocument::RenderCellContents(RDrawingSurface& surface, const RRealSize& size,
                                           const R2dTransform& transform, const RIntRect&) {
  if (m_pContents == nullptr) return;
  const RCalendarGrid& grid = GetGrid();
  for (const RCellContents* contents : *m_pContents) {
    const RRealRect cell = grid.GetItemRect(size, kGridCell, contents->GetCellIndex());
    if (cell.IsEmpty() || !surface.IsVisible(RIntRect(cell * transform))) continue;
    contents->Render(surface, transform, grid, size, cell);
  }
}

void RCalendarDocument::RenderSelection(RDrawingSurface& surface, const RRealSize& size,
                                        const R2dTransform& transform, const RIntRect&) {
  // The frame belongs to editing, so it is left out when the document is inactive or the surface
  // suppresses selections.
  if (!IsActive() || surface.IsSelectionSuppressed() || m_SelectedKind == kSelectNothing) return;
  const RCalendarGrid& grid = GetGrid();
  RRealRect rect;
  float width = 0;
  if (m_SelectedKind == kSelectGrid) {
    rect = grid.GetItemRect(size, kGridWhole, 0);
    width = grid.GetLineWidth(kGridOuterFrame) / 2;
  } else if (m_SelectedKind == kSelectCell) {
    rect = grid.GetItemRect(size, kGridCell, m_SelectedIndex);
    width = std::max(grid.GetLineWidth(kGridCellRows), grid.GetLineWidth(kGridCellColumns)) / 2;
  }
  if (rect.IsEmpty()) return;
  surface.SetPenColor(RColor(kRed));
  surface.SetPenStyle(kSolidPen);
  // The 2 is added after the transform, so this part of the frame's width does not grow or shrink
  // with the scale.
  surface.SetPenWidth(TransformedPenWidth(width, transform) + 2);
  surface.FrameRectangleInside(rect, transform);
}
