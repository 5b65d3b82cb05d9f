// The grid every calendar document owns: the framework's table plus the calendar's
// date, its own fonts (or an outside list's), one flag word per cell (bit 31: the
// date is circled) and the kind's text items. Stored record: grid-records.md in the
// framework, "Calendar grids".
#pragma once

#include <cstdint>
#include <vector>

#include "RCellContents.h"
#include "RDate.h"
#include "RFontList.h"
#include "RGrid.h"

class RChunkStorage;
class RFont;

// One text item of a kind: which font, the side margin (a fraction of the item's
// width) and the placement flags of its text.
struct RGridTextItem {
  int32_t fontIndex = -1;
  float margin = 0.05f;
  uint16_t flags = 15;
};

class RCalendarGrid : public RGrid {
 public:
  RCalendarGrid();
  RCalendarGrid(const RCalendarGrid& other);
  RCalendarGrid& operator=(const RCalendarGrid&) = delete;
  ~RCalendarGrid() override;

  void SetCellFlag(int32_t cell, uint32_t mask, bool on) override;
  // Items 16, 17 and 18 are the calendar's areas; the others are the table's.
  RRealRect GetItemRect(const RRealSize& size, int32_t item, int32_t index) const override;
  bool TestCellFlag(int32_t cell, uint32_t mask) const override;

  // The calendar's own operations, in this order.
  virtual RRealRect GetTextAreaRect(const RRealSize& size, int32_t cell) const;
  virtual RRealRect GetIllustrationAreaRect(const RRealSize& size, int32_t cell) const;
  virtual RRealRect GetCellAreaRect(const RRealSize& size, int32_t cell) const;
  virtual void FitFonts(const RRealSize& size) = 0;
  // The record inside the document's 'Calb' chunk; damaged values throw kErrDamagedFile.
  virtual void ReadGrid(RChunkStorage& storage);
  virtual void WriteGrid(RChunkStorage& storage) const;
  virtual void Reset();
  virtual RGridTextItem* GetTextItems(int32_t& count) = 0;
  virtual const RGridTextItem* GetTextItems(int32_t& count) const = 0;
  // A new copy of the same kind.
  virtual RCalendarGrid* Clone() const = 0;

  const RDateTime& GetDateTime() const { return m_DateTime; }
  void SetDateTime(const RDateTime& dateTime) { m_DateTime = dateTime; }

  // The list fonts are looked up in: the outside one when set.
  RFontList& GetFontList() { return m_pOutsideFontList != nullptr ? *m_pOutsideFontList : m_FontList; }
  const RFontList& GetFontList() const { return m_pOutsideFontList != nullptr ? *m_pOutsideFontList : m_FontList; }
  RFontList& GetOwnFontList() { return m_FontList; }
  void SetOutsideFontList(RFontList* list) { m_pOutsideFontList = list; }

  // The item's font into `font` and its index; -1 (and `font` left alone) without one.
  int32_t GetItemFont(int32_t item, YFont& font) const;
  // Null gives the item no font.
  void SetItemFont(int32_t item, const YFont* font);
  const YFont* GetItemFontDescriptor(int32_t item) const;
  RFont* GetItemRFont(int32_t item) const;
  // Scales the item's font down when `textWidth` is wider than the grid item's width
  // less the item's margins.
  void FitItemFont(const RRealSize& size, int32_t item, int32_t gridItem, int32_t textWidth);
  // Sets every text item's font from (grid item, colour, factor) rows through
  // CreateFontSpec in the default face, then fits the fonts. A font that cannot be
  // made leaves every item without one and throws.
  struct FontRow {
    int32_t item;
    int32_t gridItem;
    EColors color;
    float factor;
    const RGrid* measure;  // the grid whose item is measured; null for this one
  };
  void LayoutFontRows(const RRealSize& size, const FontRow* rows, int32_t count);

  // Draws one text item's text into a rectangle with the item's font and flags; the
  // drawn bounds, empty when the item has no font.
  RRealRect DrawItemText(RDrawingSurface& surface, const R2dTransform& transform, int32_t item,
                         const RMBCString& text, const RRealRect& rect) const;

  // The whole cell-flag array (columns × rows words).
  const std::vector<uint32_t>& GetCellFlags() const { return m_CellFlags; }
  void ClearCellFlags();

 protected:
  // The common part of the record (everything after the kind's prefix).
  void ReadCommon(RChunkStorage& storage);
  void WriteCommon(RChunkStorage& storage) const;
  // The reset common to every kind.
  void ResetCommon();

 private:
  RFontList m_FontList;
  RDateTime m_DateTime;
  RFontList* m_pOutsideFontList = nullptr;
  std::vector<uint32_t> m_CellFlags;
};

// Weekday of a date, 1 Sunday to 7 Saturday, and how many cells of a week-row come
// before `date` when weeks start on `firstDay`.
inline int32_t LeadingDays(const RDate& date, int32_t firstDay) {
  return ((date.GetDayOfWeek() - firstDay) % 7 + 7) % 7;
}
