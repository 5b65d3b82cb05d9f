// The four calendar kinds, each with its grid.
#pragma once

#include "RCalendarDocument.h"
#include "RDayGrid.h"
#include "RMonthGrid.h"
#include "RWeekGrid.h"
#include "RYearGrid.h"

class RYearlyCalendarDocument : public RCalendarDocument {
 public:
  RYearlyCalendarDocument(RApplication* application, const RComponentAttributes& attributes, const RMBCString& type,
                          uint8_t flag);
  ~RYearlyCalendarDocument() override;
  RComponentView* CreateView(const RVectorRect<float>& bounds, RView* parent) override;
  // Runs the kind's grid style dialog on a copy of the grid; OK sends the change.
  bool EditGridAttributes(const RRealSize& size) override;
  // Every grid item is the grid: a yearly calendar has no cells to select.
  int32_t HitTest(const RRealSize& size, const R2dTransform& transform, const RRealPoint& point,
                  int32_t& index) override;
  RCalendarGrid& GetGrid() override { return m_Grid; }
  const RCalendarGrid& GetGrid() const override { return m_Grid; }
  uint16_t GetDateFormatId() const override { return 7890; }
  void LayoutFonts(const RRealSize& size) override { m_Grid.LayoutFonts(size); }
  void RenderGrid(RDrawingSurface& surface, const RRealSize& size, const R2dTransform& transform,
                  const RIntRect& clip) override;
  RYearGrid& GetYearGrid() { return m_Grid; }

 private:
  RYearGrid m_Grid;
};

class RMonthlyCalendarDocument : public RCalendarDocument {
 public:
  RMonthlyCalendarDocument(RApplication* application, const RComponentAttributes& attributes, const RMBCString& type,
                           uint8_t flag);
  ~RMonthlyCalendarDocument() override;
  RComponentView* CreateView(const RVectorRect<float>& bounds, RView* parent) override;
  // Runs the kind's grid style dialog on a copy of the grid; OK sends the change.
  bool EditGridAttributes(const RRealSize& size) override;
  RCalendarGrid& GetGrid() override { return m_Grid; }
  const RCalendarGrid& GetGrid() const override { return m_Grid; }
  uint16_t GetDateFormatId() const override { return 7891; }
  // The new month's leading cells less the old month's, with weeks starting where
  // the calendar's weeks start.
  int32_t GetCellOffset(const RDateTime& before, const RDateTime& after) const override;
  void LayoutFonts(const RRealSize& size) override { m_Grid.LayoutFonts(size); }
  void RenderGrid(RDrawingSurface& surface, const RRealSize& size, const R2dTransform& transform,
                  const RIntRect& clip) override;

 private:
  RMonthGrid m_Grid;
};

class RWeeklyCalendarDocument : public RCalendarDocument {
 public:
  RWeeklyCalendarDocument(RApplication* application, const RComponentAttributes& attributes, const RMBCString& type,
                          uint8_t flag);
  ~RWeeklyCalendarDocument() override;
  RComponentView* CreateView(const RVectorRect<float>& bounds, RView* parent) override;
  // Runs the kind's grid style dialog on a copy of the grid; OK sends the change.
  bool EditGridAttributes(const RRealSize& size) override;
  RCalendarGrid& GetGrid() override { return m_Grid; }
  const RCalendarGrid& GetGrid() const override { return m_Grid; }
  uint16_t GetDateFormatId() const override { return 7892; }
  int32_t GetCellOffset(const RDateTime& before, const RDateTime& after) const override;
  void LayoutFonts(const RRealSize& size) override { m_Grid.LayoutFonts(size); }
  void RenderGrid(RDrawingSurface& surface, const RRealSize& size, const R2dTransform& transform,
                  const RIntRect& clip) override;

 private:
  RWeekGrid m_Grid;
};

class RDailyCalendarDocument : public RCalendarDocument {
 public:
  RDailyCalendarDocument(RApplication* application, const RComponentAttributes& attributes, const RMBCString& type,
                         uint8_t flag);
  ~RDailyCalendarDocument() override;
  RComponentView* CreateView(const RVectorRect<float>& bounds, RView* parent) override;
  // Runs the kind's grid style dialog on a copy of the grid; OK sends the change.
  bool EditGridAttributes(const RRealSize& size) override;
  RCalendarGrid& GetGrid() override { return m_Grid; }
  const RCalendarGrid& GetGrid() const override { return m_Grid; }
  uint16_t GetDateFormatId() const override { return 7893; }
  int32_t GetCellOffset(const RDateTime& before, const RDateTime& after) const override;
  void LayoutFonts(const RRealSize& size) override { m_Grid.LayoutFonts(size); }
  void RenderGrid(RDrawingSurface& surface, const RRealSize& size, const R2dTransform& transform,
                  const RIntRect& clip) override;

 private:
  RDayGrid m_Grid;
};
