/*
 * Reads and sets one of a window's two standard scroll bars. The window itself holds range, page
 * and position, so every method asks it afresh and no copy can go stale. SetRange and SetPosition
 * both hold the position within the last place where a full page still fits.
 */
#include "RScrollBar.h"

#include <algorithm>

#include "win/controls/control_messages.h"

int RScrollBar::Bar() const { return m_Orientation == kHorizontal ? SB_HORZ : SB_VERT; }

void RScrollBar::GetValues(int32_t& minimum, int32_t& maximum, int32_t& position) const {
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = SIF_RANGE | SIF_POS | SIF_PAGE;
  // When the call fails, all three values become 0.
  if (!::GetScrollInfo(m_hWindow, Bar(), &info)) {
    minimum = maximum = position = 0;
    return;
  }
  minimum = info.nMin;
  maximum = info.nMax;
  position = info.nPos;
}

void RScrollBar::SetRange(int32_t minimum, int32_t maximum, int32_t page, bool redraw) {
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  int32_t oldMinimum = 0, oldMaximum = 0, position = 0;
  // The present position is read before the range changes, so it survives if it still fits.
  GetValues(oldMinimum, oldMaximum, position);
  info.nMin = minimum;
  info.nMax = std::max(minimum, maximum);
  info.nPage = static_cast<UINT>(std::max(0, page));
  // With a range of 0 to 99 and a page of 10 the last position is 99 - 9 = 90. A page larger than
  // the range leaves only the minimum.
  const int32_t last = std::max(minimum, info.nMax - std::max(0, page - 1));
  info.nPos = std::clamp(position, minimum, last);
  ::SetScrollInfo(m_hWindow, Bar(), &info, redraw ? TRUE : FALSE);
}

void RScrollBar::SetPosition(int32_t position) {
  int32_t minimum = 0, maximum = 0, current = 0;
  GetValues(minimum, maximum, current);
  // The same limit as in SetRange; a page of 0, also the answer when GetPage fails, allows the
  // full maximum.
  const int32_t last = std::max(minimum, maximum - std::max(0, GetPage() - 1));
  position = std::clamp(position, minimum, last);
  if (position == current) return;
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = SIF_POS;
  info.nPos = position;
  ::SetScrollInfo(m_hWindow, Bar(), &info, TRUE);
}

int32_t RScrollBar::GetPosition() const {
  int32_t minimum = 0, maximum = 0, position = 0;
  GetValues(minimum, maximum, position);
  return position;
}

int32_t RScrollBar::GetPage() const {
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = SIF_PAGE;
  if (!::GetScrollInfo(m_hWindow, Bar(), &info)) return 0;
  return static_cast<int32_t>(info.nPage);
}
