// The picker page for calendars: yearly or monthly, vertical or horizontal, and the
// month the calendar starts at.
#pragma once

#include "RBitmapButton.h"
#include "RBitmapPPage.h"
#include "RCalendarStartDate.h"
#include "RPagePicture.h"
#include "mfc/CMonthCalCtrl.h"

class RTypeDlg : public RBitmapPPage {
 public:
  RTypeDlg();

  void SetGroup(int group);
  void SetConstruction(int construction) { fConstruction = construction; }
  // 1 yearly, 2 monthly.
  void SelectType(int type);
  // 1 vertical, 2 horizontal.
  void SelectOrientation(int orientation);
  int GetOrientation() const { return fOrientation; }
  const RCalendarStartDate& GetStartDate() const { return fStartDate; }
  void OnOK() override;
  void OnCancel() override;

 protected:
  BOOL OnInitDialog() override;
  afx_msg void OnYearly() { SelectType(1); }
  afx_msg void OnMonthly() { SelectType(2); }
  afx_msg void OnHorizontal() { SelectOrientation(2); }
  afx_msg void OnVertical() { SelectOrientation(1); }
  DECLARE_MESSAGE_MAP()

 private:
  // The picture of the chosen type and orientation.
  void UpdatePreview();

  RBitmapButton fOk, fBack, fYearly, fMonthly, fHorizontal, fVertical;
  CMonthCalCtrl fCalendar;
  RPagePicture fPreview;
  int fPreviewId = 0;
  RCalendarStartDate fStartDate;
  int fOrientation = 0;
  int fGroup = -1;
  int fConstruction = 1;
};
