// The progress bar as a window object; each member is its message.
#pragma once

#include "mfc/CWnd.h"
#include "win/commctrl/bars.h"

class CProgressCtrl : public CWnd {
  DECLARE_DYNAMIC(CProgressCtrl)
 public:
  using CWnd::Create;
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  void SetRange(short lower, short upper);
  void SetRange32(int lower, int upper);
  void GetRange(int& lower, int& upper) const;
  int GetPos() const;
  // Each returns the previous position.
  int SetPos(int position);
  int OffsetPos(int delta);
  int SetStep(int step);
  int StepIt();
  // Each returns the previous colour.
  COLORREF SetBarColor(COLORREF color);
  COLORREF SetBkColor(COLORREF color);
};
