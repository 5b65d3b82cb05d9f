// The animation control as a window object; each member is its message.
#pragma once

#include "mfc/CWnd.h"
#include "win/commctrl/animate.h"

class CAnimateCtrl : public CWnd {
  DECLARE_DYNAMIC(CAnimateCtrl)
 public:
  using CWnd::Create;
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  // A clip file, or an "AVI" resource of the resource module. FALSE when it does
  // not open.
  BOOL Open(LPCSTR fileName);
  BOOL Open(UINT resourceId);
  // Frames `from` to `to` (0xFFFF: the last), `repeat` times (-1: for ever).
  BOOL Play(UINT from, UINT to, UINT repeat);
  BOOL Stop();
  BOOL Close();
  BOOL Seek(UINT frame);
};
