#include "RFrame.h"

namespace {

// Line widths in local units: a point is 20.
constexpr float kThinLine = 20.0f;
constexpr float kMediumLine = 40.0f;
constexpr float kThickLine = 80.0f;
// Two thin lines with a thin line's gap between them.
constexpr float kDoubleLine = 3.0f * kThinLine;

}  // namespace

float RFrame::GetLineWidth() const {
  switch (m_Type) {
    case kThinLineFrame: return kThinLine;
    case kMediumLineFrame: return kMediumLine;
    case kThickLineFrame: return kThickLine;
    case kDoubleLineFrame: return kDoubleLine;
    case kNoFrame: break;
  }
  return 0.0f;
}

void RFrame::GetInset(RRealSize& leftTop, RRealSize& rightBottom) const {
  const float width = GetLineWidth();
  leftTop = RRealSize(width, width);
  rightBottom = RRealSize(width, width);
}
