// The frame drawn around a component: a kind and the insets it takes from the
// component's rectangle (content stays inside the frame's line).
#pragma once

#include <cstdint>

#include "RPoint.h"

// The stored numbers; 0 is no frame.
enum EFrameType : uint32_t { kNoFrame = 0, kThinLineFrame = 1, kMediumLineFrame = 2, kThickLineFrame = 3, kDoubleLineFrame = 4 };

class RFrame {
 public:
  explicit RFrame(EFrameType type = kNoFrame) : m_Type(type) {}

  EFrameType GetType() const { return m_Type; }
  void SetType(EFrameType type) { m_Type = type; }
  // The line's width in local units (0 without a frame).
  float GetLineWidth() const;
  // The space the frame takes on each side, in local units.
  void GetInset(RRealSize& leftTop, RRealSize& rightBottom) const;

 private:
  EFrameType m_Type;
};
