// The view of a calendar component: a click selects the grid or a cell, a double
// click on a cell opens the cell's editor (the main view answers CallEditComponent),
// the edit commands work on the selected cell, and it hands out the date (5), the
// calendar (100) and the spell check (3) interfaces.
#pragma once

#include "RComponentView.h"

class RCalendarDocument;

class RCalendarView : public RComponentView {
 public:
  RCalendarView(const RVectorRect<float>& bounds, RComponentDocument* document, RView* parent);
  ~RCalendarView() override;

  RCommandMapBase* GetRCommandMap() override;
  void OnXLButtonDown(const RRealPoint& point, YModifierKey modifiers) override;
  void OnXLButtonDoubleClick(const RRealPoint& point, YModifierKey modifiers) override;
  void OnXSetCursor(const RRealPoint& point, YModifierKey modifiers) override;
  void OnXContextMenu(const RRealPoint& point) override;
  RPopupMenu* GetContextMenu() override;
  // By double click (or from the cell's edit command): select, then edit the cell;
  // single click: select; menu or keyboard: the grid style.
  void OnEditComponent(EActivationMethod method, const RRealPoint& point) override;
  void ActivateComponent() override;
  void DeactivateComponent() override;
  // Never the tint interface.
  bool GetInterfaceId(YCommandID commandId, uint32_t& interfaceId) const override;
  RInterface* GetInterface(uint32_t interfaceId) const override;
  bool CanSingleClickActivate(const RRealPoint& point) const override;

  // Draws through the component view's rendering.
  virtual void RenderCalendar(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& clip);

  RCalendarDocument& GetCalendarDocument() const;
  // The selected cell, or -1 when no cell is selected.
  int32_t GetSelectedCellIndex() const;

  static RCommandMap<RCalendarView, RComponentView> m_CommandMap;

 protected:
  // Ends the constructor of every kind: the document lays out its fonts for the view.
  void FinishConstruction(const RVectorRect<float>& bounds);

 private:
  static void BuildCommandMap(RCommandMap<RCalendarView, RComponentView>& map);
  // Hands a click that is not the calendar's to the parent, leaving in-place editing
  // first so that the parent does not hand it back.
  void PassClickToParent(const RRealPoint& point, YModifierKey modifiers);
  void EditSelectedCell(const RRealPoint& point);
  void RunGridStyle();

  void OnCut();
  void OnCopy();
  void OnPaste();
  void OnDelete();
  void OnEditCell();
  void OnColor();
  void UpdateCellWithContents(RMFCCommandUI& commandUI);
  void UpdatePaste(RMFCCommandUI& commandUI);
  void UpdateEditCell(RMFCCommandUI& commandUI);

  // Set while this view asks its parent to edit a cell: an answer that comes back to
  // OnEditComponent (no cell editor for the kind) only selects.
  bool m_fEditingCell = false;
};

class RYearlyCalendarView : public RCalendarView {
 public:
  RYearlyCalendarView(const RVectorRect<float>& bounds, RComponentDocument* document, RView* parent);
  // Runs the grid style; selects nothing.
  void OnEditComponent(EActivationMethod method, const RRealPoint& point) override;
  bool CanSingleClickActivate(const RRealPoint& point) const override;
  // 4 × 3 months when wider than high, else 3 × 4; the line colours stay the user's.
  void SetBoundingRect(const RRealVectorRect& rect) override;
};

class RMonthlyCalendarView : public RCalendarView {
 public:
  RMonthlyCalendarView(const RVectorRect<float>& bounds, RComponentDocument* document, RView* parent);
};

class RWeeklyCalendarView : public RCalendarView {
 public:
  RWeeklyCalendarView(const RVectorRect<float>& bounds, RComponentDocument* document, RView* parent);
};

class RDailyCalendarView : public RCalendarView {
 public:
  RDailyCalendarView(const RVectorRect<float>& bounds, RComponentDocument* document, RView* parent);
};
