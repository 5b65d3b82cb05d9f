// The document of a calendar component: its grid (each kind embeds its own), the
// selected item and the cells' contents. Stored form (inside the component's chunk):
// the base data and the document's fonts, 'Calb' with the grid record, one 'CeLL' per
// cell content (not yearly), then the kind's chunk 'Cald', 'Calm', 'Calw' or 'Caly'
// with four reserved words.
//
// Its own virtual operations follow RComponentDocument's in this order.
#pragma once

#include <cstdint>
#include <memory>

#include "RCalendarGrid.h"
#include "RCellContents.h"
#include "RChunkStorage.h"
#include "RComponentDocument.h"

class RCalendarView;

// Selected item kinds.
enum ECalendarSelection : int32_t { kSelectNothing = 0, kSelectGrid = 1, kSelectCell = 10 };

// How contents go when the start date changes.
enum EDateMoveMode : int32_t { kMoveKeepDates = 0, kMoveKeepCells = 1, kMoveDeleteContents = 2 };

class RCalendarDocument : public RComponentDocument {
 public:
  // `kindTag` names the kind's chunk; `hasContents` is false for the yearly kind,
  // which keeps no cell contents.
  RCalendarDocument(RApplication* application, const RComponentAttributes& attributes, const RMBCString& type,
                    uint8_t flag, YChunkTag kindTag, bool hasContents);
  ~RCalendarDocument() override;

  void Render(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& clip,
              const RRealSize& size) override;
  void Read(RChunkStorage& storage, EReadReason reason) override;
  void Write(RChunkStorage& storage, EWriteReason reason) override;

  // --- Own operations, in this order.
  virtual void OnCalendarViewCreated(RView* parent, RCalendarView* view, const RRealVectorRect& bounds);
  virtual void SetSelection(const RRealSize& size, int32_t kind, int32_t index);
  virtual int32_t HitTest(const RRealSize& size, const R2dTransform& transform, const RRealPoint& point,
                          int32_t& index);
  virtual RCalendarGrid& GetGrid() = 0;
  virtual const RCalendarGrid& GetGrid() const = 0;
  virtual RCellContentArray* GetCellContentArray() { return m_pContents.get(); }
  virtual const RCellContentArray* GetCellContentArray() const { return m_pContents.get(); }
  // Runs the kind's grid style dialog; false (nothing changed) until the dialogs exist.
  virtual bool EditGridAttributes(const RRealSize& size);
  virtual bool ReservedGridOperation(int32_t first, int32_t second, int32_t third);
  virtual RDateTime& GetDateTime(RDateTime& dateTime) const;
  // Moves the calendar to `dateTime` (EDateMoveMode); the grid's new date.
  virtual RDateTime SetDateTime(const RDateTime& dateTime, int32_t mode);
  virtual uint16_t GetDateFormatId() const = 0;
  // The cells the contents move by when the start date goes from `before` to `after`.
  virtual int32_t GetCellOffset(const RDateTime& before, const RDateTime& after) const;
  virtual void LayoutFonts(const RRealSize& size);
  virtual void RenderSelection(RDrawingSurface& surface, const RRealSize& size, const R2dTransform& transform,
                               const RIntRect& clip);
  virtual void RenderGrid(RDrawingSurface& surface, const RRealSize& size, const R2dTransform& transform,
                          const RIntRect& clip);
  virtual void RenderCellContents(RDrawingSurface& surface, const RRealSize& size, const R2dTransform& transform,
                                  const RIntRect& clip);

  int32_t GetSelection(int32_t& index) const {
    index = m_SelectedIndex;
    return m_SelectedKind;
  }
  // The cell's contents (the document's), with bit 31 of their flags set from the
  // grid's circle; null for an empty cell.
  RCellContents* GetCellContents(int32_t cell);
  // Puts contents in (taken; null empties the cell), circles the cell from bit 31 of
  // the new contents' flags and redraws; the previous contents go to the caller.
  RCellContents* SetCellContents(int32_t cell, RCellContents* contents);
  // Exchanges the content array with `other` (the date action's delete mode).
  void SwapCellContents(RCellContentArray& other);
  bool IsCellIndex(int32_t cell) const { return cell >= 0 && cell < GetGrid().GetCellCount(); }
  // The views of this document drop their render caches and redraw.
  void RefreshViews();

 private:
  void MoveContents(const RDateTime& before, const RDateTime& after);
  void ReadContents(RChunkStorage& storage);
  RComponentView* ActiveComponentView();

  YChunkTag m_KindTag;
  int32_t m_SelectedKind = kSelectNothing;
  int32_t m_SelectedIndex = 0;
  std::unique_ptr<RCellContentArray> m_pContents;
};

// The remainder of `value` by `count` that is never negative.
inline int32_t WrapIndex(int64_t value, int32_t count) {
  return count > 0 ? static_cast<int32_t>(((value % count) + count) % count) : 0;
}
