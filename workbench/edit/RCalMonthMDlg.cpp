/*
 * Runs two modal pickers along the same route: a pointer to the caller's record is stored, the
 * controls are attached and set from it, and OK writes the calendar's selection back. Changing the
 * selection alters only what is displayed, so the record keeps its values until OK. As only a
 * pointer is held, the record must outlive the modal run. Dialog set-up and later picture loads
 * each switch MFC's resource module for just as long as they need it.
 */
#include "RCalMonthMDlg.h"

#include <cstdio>

#include "PickerModule.h"
#include "RCalendarStartDate.h"
#include "RResourceManager.h"
#include "StringIds.h"
#include "mfc/ModuleState.h"

namespace {

constexpr uint32_t kYearFaceString = kStrLabelFace;
constexpr int kYearPointTenths = 320;

// The picker library is MFC's resource module while the dialog is built.
class PickerResourceScope {
 public:
  // The current module is saved before any change, so the destructor can put it back even when the
  // picker library is absent or the set-up throws.
  PickerResourceScope() : m_Previous(AfxGetResourceHandle()) {
    if (HMODULE picker = PickerModule()) AfxSetResourceHandle(picker);
  }
  ~PickerResourceScope() { AfxSetResourceHandle(m_Previous); }
  PickerResourceScope(const PickerResourceScope&) = delete;
  PickerResourceScope& operator=(const PickerResourceScope&) = delete;

 private:
  HINSTANCE m_Previous;
};

void LoadButtons(CDialog& dialog, RBitmapButton& ok, RBitmapButton& cancel) {
  ok.SubclassDlgItem(IDOK, &dialog);
  ok.LoadBitmaps(22206, 22204, 22205);
  cancel.SubclassDlgItem(IDCANCEL, &dialog);
  cancel.LoadBitmaps(22212, 22210, 22211);
}

// 1 January 1753 to 31 December 9999, the 1st of the record's month selected.
void SetUpCalendar(CMonthCalCtrl& calendar, const RCalendarStartDate& date) {
  SYSTEMTIME first{}, last{};
  first.wYear = 1753;
  first.wMonth = 1;
  first.wDay = 1;
  last.wYear = 9999;
  last.wMonth = 12;
  last.wDay = 31;
  calendar.SetRange(&first, &last);
  int year = 0;
  std::sscanf(date.fYearText, "%d", &year);
  SYSTEMTIME shown{};
  // Text without a number leaves 0, and a year too large for a WORD also becomes 0 instead of
  // wrapping: 65537 would otherwise turn into 1.
  shown.wYear = static_cast<WORD>(year > 0 && year <= 0xFFFF ? year : 0);
  // The record counts months from 0 and SYSTEMTIME from 1, so December goes in as 11 + 1 = 12;
  // StoreSelection takes the 1 off again.
  shown.wMonth = static_cast<WORD>(date.fMonth + 1);
  shown.wDay = 1;
  calendar.SetCurSel(&shown);
}

// The calendar's selection into the record; false when there is none.
bool StoreSelection(CMonthCalCtrl& calendar, RCalendarStartDate* date) {
  SYSTEMTIME chosen{};
  // The record pointer is null when the dialog was not started through DoModalForDate.
  if (date == nullptr || !calendar.GetCurSel(&chosen)) return false;
  std::snprintf(date->fYearText, sizeof date->fYearText, "%d", chosen.wYear);
  date->fMonth = static_cast<uint16_t>(chosen.wMonth - 1);
  return true;
}

}  // namespace

// ---- Month ------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(RCalMonthMDlg, RBitmapBackDlg)
  ON_NOTIFY(MCN_SELCHANGE, kCalendar, &RCalMonthMDlg::OnSelectionChanged)
END_MESSAGE_MAP()

INT_PTR RCalMonthMDlg::DoModalForDate(RCalendarStartDate& date) {
  m_pDate = &date;
  // The remainder keeps the number within twelve consecutive pictures: month 2 gives 25902, and so
  // would 14.
  m_PictureId = kFirstMonthPicture + (date.fMonth % 12);
  m_Picture.SetCaptureBackground(true);
  m_Picture.SetBitmap(m_PictureId);
  return DoModal();
}

BOOL RCalMonthMDlg::OnInitDialog() {
  {
    PickerResourceScope picker;
    RBitmapBackDlg::OnInitDialog();
    LoadButtons(*this, m_OK, m_Cancel);
  }
  m_Picture.SubclassDlgItem(kPicture, this);
  m_Calendar.SubclassDlgItem(kCalendar, this);
  if (m_pDate != nullptr) SetUpCalendar(m_Calendar, *m_pDate);
  return TRUE;
}

void RCalMonthMDlg::OnSelectionChanged(NMHDR*, LRESULT* result) {
  SYSTEMTIME chosen{};
  // The month is checked before it is used as an offset, so an odd selection leaves the present
  // picture in place.
  if (m_Calendar.GetCurSel(&chosen) && chosen.wMonth >= 1 && chosen.wMonth <= 12) {
    m_PictureId = kFirstMonthPicture + (chosen.wMonth - 1u);
    // The load has its own scope, so it finds the picture whichever resource module is current
    // when the notification arrives.
    PickerResourceScope picker;
    m_Picture.SetBitmap(m_PictureId);
    m_Picture.Invalidate();
  }
  if (result != nullptr) *result = 0;
}

void RCalMonthMDlg::OnOK() {
  StoreSelection(m_Calendar, m_pDate);
  EndDialog(IDOK);
}

// ---- Year -------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(RCalYearMDlg, RBitmapBackDlg)
  ON_NOTIFY(MCN_SELCHANGE, kCalendar, &RCalYearMDlg::OnSelectionChanged)
END_MESSAGE_MAP()

INT_PTR RCalYearMDlg::DoModalForDate(RCalendarStartDate& date) {
  m_pDate = &date;
  return DoModal();
}

BOOL RCalYearMDlg::OnInitDialog() {
  {
    PickerResourceScope picker;
    RBitmapBackDlg::OnInitDialog();
    LoadButtons(*this, m_OK, m_Cancel);
  }
  m_Year.SubclassDlgItem(kYear, this);
  m_Calendar.SubclassDlgItem(kCalendar, this);
  const RMBCString face = RResourceManager::GetResourceManager().GetResourceString(kYearFaceString);
  // The font is a member because WM_SETFONT does not pass ownership: the control goes on using it
  // for as long as it draws.
  if (m_YearFont.CreatePointFont(kYearPointTenths, face.GetBuffer())) m_Year.SetFont(&m_YearFont);
  // A delta of 12 makes the calendar's arrows move a whole year at a time.
  m_Calendar.SetMonthDelta(12);
  m_Calendar.EnableMonthSelection(false);
  if (m_pDate != nullptr) {
    m_Year.SetText(m_pDate->fYearText);
    SetUpCalendar(m_Calendar, *m_pDate);
  }
  return TRUE;
}

void RCalYearMDlg::OnSelectionChanged(NMHDR*, LRESULT* result) {
  SYSTEMTIME chosen{};
  if (m_Calendar.GetCurSel(&chosen)) {
    // Eight bytes are enough for the largest WORD, 65535, and its terminator.
    char text[8];
    std::snprintf(text, sizeof text, "%d", chosen.wYear);
    // Hiding and showing again repaints the dialog behind the control as well as the control with
    // its new text.
    m_Year.ShowWindow(SW_HIDE);
    m_Year.SetText(text);
    m_Year.ShowWindow(SW_SHOW);
  }
  if (result != nullptr) *result = 0;
}

void RCalYearMDlg::OnOK() {
  // This stores the calendar's month along with the year, so the year picker writes both fields of
  // the record.
  StoreSelection(m_Calendar, m_pDate);
  EndDialog(IDOK);
}
