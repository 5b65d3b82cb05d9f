// One scroll bar of a window view: the window's own horizontal or vertical bar. Values
// are device pixels of the view's content.
#pragma once

#include <cstdint>

#include "win/window.h"

class RScrollBar {
 public:
  enum EOrientation : int32_t { kHorizontal = 0, kVertical = 1 };

  RScrollBar(HWND window, EOrientation orientation) : m_hWindow(window), m_Orientation(orientation) {}

  // min = max means the content fits: the bar is hidden and nothing scrolls.
  void GetValues(int32_t& minimum, int32_t& maximum, int32_t& position) const;
  // The page is what one screenful shows; `redraw` repaints the bar. The position is
  // kept inside the new range.
  void SetRange(int32_t minimum, int32_t maximum, int32_t page, bool redraw);
  // Clamped to the range; a position that did not change is not set again.
  void SetPosition(int32_t position);
  int32_t GetPosition() const;
  int32_t GetPage() const;
  EOrientation GetOrientation() const { return m_Orientation; }

 private:
  int Bar() const;

  HWND m_hWindow;
  EOrientation m_Orientation;
};
