/*
 * Adds to the basic grid what a calendar needs: a date, one flag word per cell, and text items
 * whose fonts are indexes into a font list. Items and list must stay in step, so fonts are changed
 * through SetItemFont, and a reset clears both. The derived grid supplies the text items and the
 * cell count, which also fix the length of the stored record. WriteCommon and ReadCommon must
 * agree on order, including the backward order of flags and items.
 */
#include "RCalendarGrid.h"

#include <algorithm>
#include <cmath>

#include "FrameworkErrors.h"
#include "FrameworkUIHelpers.h"
#include "RBufferStream.h"
#include "RChunkStorage.h"
#include "RFont.h"
#include "RStorage.h"
#include "RTextPlacement.h"

namespace {

void Require(bool condition) {
  if (!condition) throw YException(kErrDamagedFile);
}

// Copies by writing the list to a memory buffer and reading it back. The seek to 0 is needed
// because writing leaves the position at the end.
void CopyFontList(const RFontList& from, RFontList& to) {
  RBufferStream buffer;
  RStorage storage(&buffer);
  from.WriteFontList(storage);
  buffer.SeekAbsolute(0);
  to.ReadFontList(storage);
}

}  // namespace

RCalendarGrid::RCalendarGrid() : m_DateTime(RDate::CurrentDate(), RTime()) {
  m_CellFlags.assign(static_cast<size_t>(GetCellCount()), 0);
}

// The copy gets a font list of its own but goes on referring to the same outside list as the
// original.
RCalendarGrid::RCalendarGrid(const RCalendarGrid& other)
    : RGrid(other),
      m_DateTime(other.m_DateTime),
      m_pOutsideFontList(other.m_pOutsideFontList),
      m_CellFlags(other.m_CellFlags) {
  CopyFontList(other.m_FontList, m_FontList);
}

RCalendarGrid::~RCalendarGrid() = default;

// Changes only the bits in the mask: flags 5 with mask 4 switched off become 1. A cell out of
// range is ignored.
void RCalendarGrid::SetCellFlag(int32_t cell, uint32_t mask, bool on) {
  if (cell < 0 || cell >= static_cast<int32_t>(m_CellFlags.size())) return;
  uint32_t& flags = m_CellFlags[static_cast<size_t>(cell)];
  flags = on ? (flags | mask) : (flags & ~mask);
}

bool RCalendarGrid::TestCellFlag(int32_t cell, uint32_t mask) const {
  if (cell < 0 || cell >= static_cast<int32_t>(m_CellFlags.size())) return false;
  return (m_CellFlags[static_cast<size_t>(cell)] & mask) != 0;
}

// Also brings the list to the present cell count, not just to zero.
void RCalendarGrid::ClearCellFlags() { m_CellFlags.assign(static_cast<size_t>(GetCellCount()), 0); }

RRealRect RCalendarGrid::GetItemRect(const RRealSize& size, int32_t item, int32_t index) const {
  switch (item) {
    case kGridTextArea: return GetTextAreaRect(size, index);
    case kGridIllustrationArea: return GetIllustrationAreaRect(size, index);
    case kGridCellWithLabel: return GetCellAreaRect(size, index);
    default: return RGrid::GetItemRect(size, item, index);
  }
}

RRealRect RCalendarGrid::GetTextAreaRect(const RRealSize&, int32_t) const { return RRealRect(); }

RRealRect RCalendarGrid::GetIllustrationAreaRect(const RRealSize&, int32_t) const { return RRealRect(); }

RRealRect RCalendarGrid::GetCellAreaRect(const RRealSize& size, int32_t cell) const {
  // Names the base class so that the call does not come back through this class's GetItemRect.
  return RGrid::GetItemRect(size, kGridCell, cell);
}

// Returns the font's index, or -1 with `font` left untouched when the item or its font does not
// exist.
int32_t RCalendarGrid::GetItemFont(int32_t item, YFont& font) const {
  int32_t count = 0;
  const RGridTextItem* items = GetTextItems(count);
  if (item < 0 || item >= count) return -1;
  const YFont* found = GetFontList().GetFontDescriptor(items[item].fontIndex);
  if (found == nullptr) return -1;
  font = *found;
  return items[item].fontIndex;
}

void RCalendarGrid::SetItemFont(int32_t item, const YFont* font) {
  int32_t count = 0;
  RGridTextItem* items = GetTextItems(count);
  if (item < 0 || item >= count) return;
  // The old index is saved because the next line overwrites it. It is removed only after the new
  // font is in the list. A null font leaves the item at -1, meaning no font.
  const int32_t previous = items[item].fontIndex;
  items[item].fontIndex = font != nullptr ? GetFontList().AddFont(*font) : -1;
  if (previous >= 0) GetFontList().RemoveFont(previous);
}

const YFont* RCalendarGrid::GetItemFontDescriptor(int32_t item) const {
  int32_t count = 0;
  const RGridTextItem* items = GetTextItems(count);
  if (item < 0 || item >= count) return nullptr;
  return GetFontList().GetFontDescriptor(items[item].fontIndex);
}

RFont* RCalendarGrid::GetItemRFont(int32_t item) const {
  int32_t count = 0;
  const RGridTextItem* items = GetTextItems(count);
  if (item < 0 || item >= count || !GetFontList().IsValidIndex(items[item].fontIndex)) return nullptr;
  return GetFontList().GetRFont(items[item].fontIndex);
}

// Shrinks a font whose text is too wide and never enlarges one. With a margin of 0.1 and an item
// 100 wide, 80 remain after both margins; text 160 wide then takes a height of 20 down to 10. The
// height does not fall below 1.
void RCalendarGrid::FitItemFont(const RRealSize& size, int32_t item, int32_t gridItem, int32_t textWidth) {
  int32_t count = 0;
  const RGridTextItem* items = GetTextItems(count);
  YFont font;
  if (item < 0 || item >= count || GetItemFont(item, font) < 0) return;
  const float available = (1.0f - 2.0f * items[item].margin) * GetItemDimensions(size, gridItem, 0).width;
  if (textWidth <= 0 || static_cast<float>(textWidth) <= available) return;
  font.info.height = std::max<int32_t>(1, static_cast<int32_t>(std::lround(font.info.height * available / textWidth)));
  // Cleared so that the old width is not kept beside the new height.
  font.info.width = 0;
  SetItemFont(item, &font);
}

// Gives each row's item a font measured on its own grid or, without one, on this grid, and fits
// the fonts once all are set. On any failure every listed item loses its font and the exception
// goes on, so no half-finished layout remains.
void RCalendarGrid::LayoutFontRows(const RRealSize& size, const FontRow* rows, int32_t count) {
  const RMBCString face = GetDefaultFont();
  try {
    for (int32_t i = 0; i < count; ++i) {
      YFont font;
      const RGrid& measure = rows[i].measure != nullptr ? *rows[i].measure : *this;
      measure.CreateFontSpec(size, rows[i].gridItem, font, face, rows[i].color, rows[i].factor);
      if (font.info.height <= 0 || font.info.sbName[0] == 0) throw YException(kErrUnsupportedFormat);
      SetItemFont(rows[i].item, &font);
    }
    FitFonts(size);
  } catch (...) {
    for (int32_t i = 0; i < count; ++i) SetItemFont(rows[i].item, nullptr);
    throw;
  }
}

RRealRect RCalendarGrid::DrawItemText(RDrawingSurface& surface, const R2dTransform& transform, int32_t item,
                                      const RMBCString& text, const RRealRect& rect) const {
  int32_t count = 0;
  const RGridTextItem* items = GetTextItems(count);
  RFont* font = GetItemRFont(item);
  // Also covers an item number out of range, so items[item] below is valid.
  if (font == nullptr) return RRealRect();
  return PlaceTextInRect(surface, text, *font, GetFontList().GetFontColor(items[item].fontIndex), rect,
                         items[item].flags, transform);
}

void RCalendarGrid::ResetCommon() {
  m_FontList.ClearFontList();
  ClearCellFlags();
  int32_t count = 0;
  RGridTextItem* items = GetTextItems(count);
  // The font list was just emptied, so the items' old indexes would point at nothing.
  for (int32_t i = 0; i < count; ++i) items[i] = RGridTextItem();
}

void RCalendarGrid::Reset() { ResetCommon(); }

void RCalendarGrid::WriteGrid(RChunkStorage& storage) const { WriteCommon(storage); }

void RCalendarGrid::ReadGrid(RChunkStorage& storage) { ReadCommon(storage); }

void RCalendarGrid::WriteCommon(RChunkStorage& storage) const {
  RGrid::Write(storage);
  m_DateTime.Write(storage);
  // Writes exactly one word per cell, with 0 where the list is shorter, because the reader expects
  // GetCellCount words.
  for (int32_t cell = GetCellCount() - 1; cell >= 0; --cell)
    storage << (cell < static_cast<int32_t>(m_CellFlags.size()) ? m_CellFlags[static_cast<size_t>(cell)] : 0u);
  int32_t count = 0;
  const RGridTextItem* items = GetTextItems(count);
  for (int32_t i = count - 1; i >= 0; --i) storage << items[i].margin << items[i].flags << items[i].fontIndex;
  m_FontList.WriteFontList(storage);
}

// Date, flags and text items wait in locals until the last check has passed. The base grid and the
// font list are read directly into the object.
void RCalendarGrid::ReadCommon(RChunkStorage& storage) {
  RGrid::Read(storage);
  RDateTime dateTime;
  dateTime.Read(storage);
  std::vector<uint32_t> flags(static_cast<size_t>(GetCellCount()));
  // Checked before the loop: 42 cells, for example, need 168 bytes still unread.
  Require(storage.GetSize() - storage.GetPosition() >= flags.size() * 4);
  for (auto flag = flags.rbegin(); flag != flags.rend(); ++flag) storage >> *flag;
  int32_t count = 0;
  RGridTextItem* items = GetTextItems(count);
  std::vector<RGridTextItem> read(static_cast<size_t>(count));
  for (int32_t i = count - 1; i >= 0; --i) {
    RGridTextItem& item = read[static_cast<size_t>(i)];
    storage >> item.margin >> item.flags >> item.fontIndex;
    // The margin is taken from both sides, so 0.5 would leave 1 - 2 * 0.5 = 0 of the width for
    // text.
    Require(std::isfinite(item.margin) && item.margin >= 0.0f && item.margin < 0.5f);
  }
  m_FontList.ClearFontList();
  m_FontList.ReadFontList(storage);
  // Can only be checked now, as the fonts are stored after the items that refer to them.
  for (const RGridTextItem& item : read) Require(item.fontIndex == -1 || GetFontList().IsValidIndex(item.fontIndex));
  m_DateTime = dateTime;
  m_CellFlags = std::move(flags);
  std::copy(read.begin(), read.end(), items);
}
