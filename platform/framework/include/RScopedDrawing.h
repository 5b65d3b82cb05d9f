// Drawing state held for one scope: what these select is selected back out however the
// scope ends, so no drawing code pairs the calls by hand.
#pragma once

#include "win/gdi.h"

// Selects a drawing object (pen, brush, font, bitmap) into a context; the object it
// replaced goes back at the end of the scope. A null context or object selects nothing.
class RSelectObject {
 public:
  RSelectObject(HDC dc, HGDIOBJ object)
      : m_DC(dc), m_Previous(dc != nullptr && object != nullptr ? ::SelectObject(dc, object) : nullptr) {}
  ~RSelectObject() {
    if (m_Previous != nullptr) ::SelectObject(m_DC, m_Previous);
  }
  RSelectObject(const RSelectObject&) = delete;
  RSelectObject& operator=(const RSelectObject&) = delete;

 private:
  HDC m_DC;
  HGDIOBJ m_Previous;
};

// A memory context compatible with `like` (null: the screen), with `bitmap` selected
// into it when one is given; at the end of the scope the bitmap is selected out, then
// the context deleted. Get() is null when no context could be made.
class RBitmapDC {
 public:
  explicit RBitmapDC(HDC like, HGDIOBJ bitmap = nullptr) : m_DC{::CreateCompatibleDC(like)}, m_Bitmap(m_DC.dc, bitmap) {}
  RBitmapDC(const RBitmapDC&) = delete;
  RBitmapDC& operator=(const RBitmapDC&) = delete;

  HDC Get() const { return m_DC.dc; }

 private:
  struct OwnedDC {
    HDC dc;
    ~OwnedDC() {
      if (dc != nullptr) ::DeleteDC(dc);
    }
  };
  // Declared first, so destroyed last: the bitmap leaves the context before it goes.
  OwnedDC m_DC;
  RSelectObject m_Bitmap;
};
