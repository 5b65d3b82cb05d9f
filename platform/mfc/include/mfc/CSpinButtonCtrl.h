// The up-down control as a window object; each member is its message.
#pragma once

#include "mfc/CWnd.h"
#include "win/commctrl/bars.h"

class CSpinButtonCtrl : public CWnd {
  DECLARE_DYNAMIC(CSpinButtonCtrl)
 public:
  using CWnd::Create;
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  BOOL SetAccel(int count, UDACCEL* accel);
  UINT GetAccel(int count, UDACCEL* accel) const;  // the number of steps the control has
  int SetBase(int base);  // 10 or 16; returns the previous base, 0 for another
  UINT GetBase() const;
  CWnd* SetBuddy(CWnd* buddy);  // returns the previous buddy
  CWnd* GetBuddy() const;
  int SetPos(int position);  // returns the previous position
  // The position; with a buddy whose text is not a number the high word is set.
  int GetPos() const;
  void SetRange(short lower, short upper);
  void SetRange32(int lower, int upper);
  void GetRange(int& lower, int& upper) const;
  void GetRange32(int& lower, int& upper) const;
};
