// The month and year pickers of calendar projects, on the picker library's templates
// 1001 and 1000: a month calendar limited to 1753 to 9999, with the month's picture
// (month picker) or the year in large type (year picker). OK writes the chosen year as
// text and the month into the start-date record; Cancel leaves it alone.
#pragma once

#include <cstdint>

#include "CPictureCtrl.h"
#include "RBitmapBackDlg.h"
#include "RBitmapButton.h"
#include "RBitmapStatic.h"
#include "RMonthYearCtrl.h"
#include "mfc/CGdiObject.h"
#include "mfc/CMonthCalCtrl.h"

struct RCalendarStartDate;

class RCalMonthMDlg : public RBitmapBackDlg {
 public:
  static constexpr UINT kTemplate = 1001, kCalendar = 1218, kPicture = 1253;
  static constexpr uint32_t kFirstMonthPicture = 25900;

  explicit RCalMonthMDlg(CWnd* parent = nullptr) : RBitmapBackDlg(kTemplate, 10004, parent) {}

  // Shows the record's month picture and runs the dialog; the DoModal result.
  INT_PTR DoModalForDate(RCalendarStartDate& date);
  uint32_t GetPictureId() const { return m_PictureId; }
  bool IsPictureShown() const { return m_Picture.HasBitmap() && m_Picture.GetBitmapId() == m_PictureId; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnSelectionChanged(NMHDR* note, LRESULT* result);
  DECLARE_MESSAGE_MAP()

 private:
  CMonthCalCtrl m_Calendar;
  CPictureCtrl m_Picture;
  RBitmapButton m_OK;
  RBitmapButton m_Cancel;
  uint32_t m_PictureId = kFirstMonthPicture;
  RCalendarStartDate* m_pDate = nullptr;
};

class RCalYearMDlg : public RBitmapBackDlg {
 public:
  static constexpr UINT kTemplate = 1000, kCalendar = 1218, kYear = 1248;

  explicit RCalYearMDlg(CWnd* parent = nullptr) : RBitmapBackDlg(kTemplate, 10004, parent) {}

  INT_PTR DoModalForDate(RCalendarStartDate& date);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnSelectionChanged(NMHDR* note, LRESULT* result);
  DECLARE_MESSAGE_MAP()

 private:
  RMonthYearCtrl m_Calendar;
  RBitmapStatic m_Year;
  RBitmapButton m_OK;
  RBitmapButton m_Cancel;
  CFont m_YearFont;
  RCalendarStartDate* m_pDate = nullptr;
};
