/*
 * Wraps a Win32 trackbar control by sending it TBM_ messages. The control holds the range,
 * position, selection and tick marks, and nothing is cached here. Setters that change a pair of
 * values send two messages and leave any repainting to the second.
 */
#include "mfc/CSliderCtrl.h"

IMPLEMENT_DYNAMIC(CSliderCtrl, CWnd)

BOOL CSliderCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  // TRACKBAR_CLASS exists only once the common controls library has registered it, so that must
  // happen before this call.
  return CWnd::Create(TRACKBAR_CLASS, nullptr, style, rect, parent, id);
}

int CSliderCtrl::GetLineSize() const { return static_cast<int>(SendMessage(TBM_GETLINESIZE)); }

// Returns the previous line size, as SetPageSize does for the page, so a caller can restore it.
int CSliderCtrl::SetLineSize(int size) {
  return static_cast<int>(SendMessage(TBM_SETLINESIZE, 0, static_cast<LPARAM>(size)));
}

int CSliderCtrl::GetPageSize() const { return static_cast<int>(SendMessage(TBM_GETPAGESIZE)); }

int CSliderCtrl::SetPageSize(int size) {
  return static_cast<int>(SendMessage(TBM_SETPAGESIZE, 0, static_cast<LPARAM>(size)));
}

int CSliderCtrl::GetRangeMin() const { return static_cast<int>(SendMessage(TBM_GETRANGEMIN)); }

int CSliderCtrl::GetRangeMax() const { return static_cast<int>(SendMessage(TBM_GETRANGEMAX)); }

void CSliderCtrl::GetRange(int& minimum, int& maximum) const {
  minimum = GetRangeMin();
  maximum = GetRangeMax();
}

void CSliderCtrl::SetRangeMin(int minimum, BOOL redraw) {
  SendMessage(TBM_SETRANGEMIN, static_cast<WPARAM>(redraw), static_cast<LPARAM>(minimum));
}

void CSliderCtrl::SetRangeMax(int maximum, BOOL redraw) {
  SendMessage(TBM_SETRANGEMAX, static_cast<WPARAM>(redraw), static_cast<LPARAM>(maximum));
}

void CSliderCtrl::SetRange(int minimum, int maximum, BOOL redraw) {
  // FALSE here keeps the control from being drawn with the new minimum and the old maximum; redraw
  // applies to the second message alone.
  SetRangeMin(minimum, FALSE);
  SetRangeMax(maximum, redraw);
}

void CSliderCtrl::GetSelection(int& minimum, int& maximum) const {
  minimum = static_cast<int>(SendMessage(TBM_GETSELSTART));
  maximum = static_cast<int>(SendMessage(TBM_GETSELEND));
}

void CSliderCtrl::SetSelection(int minimum, int maximum) {
  // Repainting waits until the end is set too, so a half-changed selection isn't shown.
  SendMessage(TBM_SETSELSTART, FALSE, static_cast<LPARAM>(minimum));
  SendMessage(TBM_SETSELEND, TRUE, static_cast<LPARAM>(maximum));
}

void CSliderCtrl::ClearSel(BOOL redraw) { SendMessage(TBM_CLEARSEL, static_cast<WPARAM>(redraw)); }

void CSliderCtrl::GetChannelRect(LPRECT rect) const { SendMessage(TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(rect)); }

void CSliderCtrl::GetThumbRect(LPRECT rect) const { SendMessage(TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(rect)); }

int CSliderCtrl::GetPos() const { return static_cast<int>(SendMessage(TBM_GETPOS)); }

// The control limits a position outside its range to the nearer end, so set the range first.
void CSliderCtrl::SetPos(int position) { SendMessage(TBM_SETPOS, TRUE, static_cast<LPARAM>(position)); }

UINT CSliderCtrl::GetNumTics() const { return static_cast<UINT>(SendMessage(TBM_GETNUMTICS)); }

// Yields -1 when index names no tick.
int CSliderCtrl::GetTic(int index) const { return static_cast<int>(SendMessage(TBM_GETTIC, static_cast<WPARAM>(index))); }

BOOL CSliderCtrl::SetTic(int position) {
  return static_cast<BOOL>(SendMessage(TBM_SETTIC, 0, static_cast<LPARAM>(position)));
}

// Takes effect only if the control was created with the TBS_AUTOTICKS style.
void CSliderCtrl::SetTicFreq(int frequency) { SendMessage(TBM_SETTICFREQ, static_cast<WPARAM>(frequency)); }

void CSliderCtrl::ClearTics(BOOL redraw) { SendMessage(TBM_CLEARTICS, static_cast<WPARAM>(redraw)); }
