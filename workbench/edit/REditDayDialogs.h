// The day editors of the three calendar kinds that have cells: monthly (template 1536,
// with the circle box 1021), weekly (1537) and daily (1538), each with its own label
// font and bitmap OK and Cancel buttons.
#pragma once

#include <cstdint>
#include <memory>

#include "RBitmapButton.h"
#include "REditGenericDayDialog.h"
#include "mfc/CGdiObject.h"

class RComponentView;
class RDocument;
class RMBCString;
class RView;

// Labels, OK and Cancel as every kind's template has them.
class REditDayDialogFrame {
 public:
  void Attach(CDialog& dialog);

 private:
  RBitmapButton m_OK;
  RBitmapButton m_Cancel;
  CFont m_LabelFont;
};

class REditMonthlyDayDialog : public REditGenericDayDialog {
 public:
  static constexpr UINT kTemplate = 1536, kCircle = 1021;
  REditMonthlyDayDialog() : REditGenericDayDialog(kTemplate) {}

 protected:
  BOOL OnInitDialog() override;
  afx_msg void OnCircle();
  DECLARE_MESSAGE_MAP()

 private:
  REditDayDialogFrame m_Frame;
  int32_t m_CellIndex = 0;
};

class REditWeeklyDayDialog : public REditGenericDayDialog {
 public:
  static constexpr UINT kTemplate = 1537;
  REditWeeklyDayDialog() : REditGenericDayDialog(kTemplate) {}

 protected:
  BOOL OnInitDialog() override;

 private:
  REditDayDialogFrame m_Frame;
};

class REditDailyDayDialog : public REditGenericDayDialog {
 public:
  static constexpr UINT kTemplate = 1538;
  REditDailyDayDialog() : REditGenericDayDialog(kTemplate) {}

 protected:
  BOOL OnInitDialog() override;

 private:
  REditDayDialogFrame m_Frame;
};

// The day editor of a calendar component type; null for a type without cells.
std::unique_ptr<REditGenericDayDialog> CreateDayDialog(const RMBCString& componentType);

// Edits the selected cell of `calendarView` in its kind's day editor and records a
// confirmed edit as one undoable change. Nothing happens without the calendar interface
// or a selected cell. `projectDocument` and `artChooser` may be null. True when the
// cell was changed.
bool EditCalendarDay(RComponentView& calendarView, RDocument* projectDocument, RView* artChooser);
