// Puts a drawing surface's foreground mode, pen and fill back as they were when the
// scope began.
#pragma once

#include "RDrawingSurface.h"

class RSurfaceStateSaver {
 public:
  explicit RSurfaceStateSaver(RDrawingSurface& surface)
      : m_Surface(surface),
        m_Mode(surface.GetForegroundMode()),
        m_PenColor(surface.GetPenColor()),
        m_PenStyle(surface.GetPenStyle()),
        m_FillColor(surface.GetFillColor()) {}
  ~RSurfaceStateSaver() {
    m_Surface.SetForegroundMode(m_Mode);
    m_Surface.SetPenColor(m_PenColor);
    m_Surface.SetPenStyle(m_PenStyle);
    m_Surface.SetFillColor(m_FillColor);
  }
  RSurfaceStateSaver(const RSurfaceStateSaver&) = delete;
  RSurfaceStateSaver& operator=(const RSurfaceStateSaver&) = delete;

  YDrawMode GetSavedMode() const { return m_Mode; }

 private:
  RDrawingSurface& m_Surface;
  YDrawMode m_Mode;
  RColor m_PenColor;
  YPenStyle m_PenStyle;
  RColor m_FillColor;
};
