// The trackbar as a window object; each member is its message. Moves reach the
// parent as WM_HSCROLL or WM_VSCROLL.
#pragma once

#include "mfc/CWnd.h"
#include "win/commctrl/bars.h"

class CSliderCtrl : public CWnd {
  DECLARE_DYNAMIC(CSliderCtrl)
 public:
  using CWnd::Create;
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  int GetLineSize() const;
  int SetLineSize(int size);  // returns the previous size
  int GetPageSize() const;
  int SetPageSize(int size);
  int GetRangeMin() const;
  int GetRangeMax() const;
  void GetRange(int& minimum, int& maximum) const;
  void SetRangeMin(int minimum, BOOL redraw = FALSE);
  void SetRangeMax(int maximum, BOOL redraw = FALSE);
  void SetRange(int minimum, int maximum, BOOL redraw = FALSE);
  void GetSelection(int& minimum, int& maximum) const;
  void SetSelection(int minimum, int maximum);
  void ClearSel(BOOL redraw = FALSE);
  void GetChannelRect(LPRECT rect) const;
  void GetThumbRect(LPRECT rect) const;
  int GetPos() const;
  void SetPos(int position);
  UINT GetNumTics() const;
  int GetTic(int index) const;  // -1 for a bad index
  BOOL SetTic(int position);
  void SetTicFreq(int frequency);
  void ClearTics(BOOL redraw = FALSE);
};
