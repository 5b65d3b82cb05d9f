// A month calendar that can be kept from choosing a month through its title: with
// month selection off, clicks on the title (but not on its arrows) are swallowed, so
// the calendar only moves by its month step.
#pragma once

#include "mfc/CMonthCalCtrl.h"

class RMonthYearCtrl : public CMonthCalCtrl {
 public:
  RMonthYearCtrl() = default;

  void EnableMonthSelection(bool enable) { m_fMonthSelection = enable; }
  bool IsMonthSelectionEnabled() const { return m_fMonthSelection; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  bool m_fMonthSelection = true;
};
