// The shape operations: plain, shear, alternation, distort and warp shapes.
#include <algorithm>
#include <cmath>

#include "HeadlineMath.h"
#include "PathResources.h"
#include "RHeadlineGraphic.h"

using headline::kPi;

namespace {

// The shape id is added to this: id 8 loads resource 14108 and id 99 loads 14199.
constexpr uint32_t kShapeResourceBase = 14100;

std::vector<EPathOperator> Operators(const RArray<EPathOperator>& list) {
  return std::vector<EPathOperator>(list.begin(), list.end());
}
std::vector<RIntPoint> Points(const RArray<RPoint<int32_t>>& list) {
  return std::vector<RIntPoint>(list.begin(), list.end());
}

}  // namespace

void RHeadlineGraphic::DropShapePaths() {
  m_pFirstPath.reset();
  m_pSecondPath.reset();
  m_pEnvelope.reset();
}

// Needs m_PathRect set beforehand. If the rectangle gives no path the envelope stays as it was,
// which is null after DropShapePaths, so users of the envelope test the pointer.
void RHeadlineGraphic::DefineEnvelopeFromPathRect() {
  auto envelope = std::make_unique<RPath>();
  if (envelope->Define(m_PathRect)) m_pEnvelope = std::move(envelope);
}

// The reciprocal tangent of the complement equals the tangent of the angle: 45 degrees gives 1 and
// -30 gives about -0.577. The angle has to stay inside plus or minus 90, where the divisor reaches
// 0.
void RHeadlineGraphic::SetShearFactor() {
  // Handled apart so that the factor is exactly 0 and not the tiny remainder the floating-point
  // tangent would leave.
  if (m_ShearAngle == 0) {
    m_ShearFactor = 0;
    return;
  }
  const double sign = m_ShearAngle < 0 ? -1.0 : 1.0;
  m_ShearFactor = float(sign / std::tan((90.0 - std::fabs(double(m_ShearAngle))) * kPi / 180.0));
}

// Unlike the shear and alternation setters, this one also replaces the layout size. The path
// rectangle must be in place before the envelope is built from it.
bool RHeadlineGraphic::SetPlainShape(const RPoint<int32_t>& size) {
  DropShapePaths();
  m_PathRect = RIntRect(0, 0, size.x, size.y);
  m_LayoutSize = size;
  m_LayoutSizeF = RRealSize(float(size.x), float(size.y));
  m_ShapeType = kNonDistortShape;
  m_ShapeId = 1;
  Invalidate();
  m_Distort = false;
  DefineEnvelopeFromPathRect();
  return true;
}

bool RHeadlineGraphic::SetShearShape(float angle) {
  DropShapePaths();
  m_PathRect = RIntRect(0, 0, m_LayoutSize.x, m_LayoutSize.y);
  // Without a layout size yet, the default headline size serves for the path rectangle; the layout
  // size itself stays unchanged.
  if (m_PathRect.IsEmpty()) {
    const RPoint<int32_t> size = GetDefaultHeadlineSize(IsHorizontal());
    m_PathRect = RIntRect(0, 0, size.x, size.y);
  }
  m_ShearRotation = 0;
  m_ShapeType = kShearShape;
  m_ShearAngle = angle;
  Invalidate();
  m_Distort = false;
  SetShearFactor();
  DefineEnvelopeFromPathRect();
  return true;
}

bool RHeadlineGraphic::SetAlternateShearRotateShape(float angle, float rotation) {
  // Must come first: it sets the plain shear type and clears the rotation, both of which are
  // overwritten afterwards.
  SetShearShape(angle);
  m_ShapeType = kAlternateShearRotateShape;
  m_ShearRotation = rotation;
  return true;
}

bool RHeadlineGraphic::SetAlternateShearShape(float angle) {
  SetShearShape(angle);
  m_ShapeType = kAlternateShearShearShape;
  return true;
}

bool RHeadlineGraphic::SetAlternateBaselineShape(float amount) {
  DropShapePaths();
  m_PathRect = RIntRect(0, 0, m_LayoutSize.x, m_LayoutSize.y);
  if (m_PathRect.IsEmpty()) {
    const RPoint<int32_t> size = GetDefaultHeadlineSize(IsHorizontal());
    m_PathRect = RIntRect(0, 0, size.x, size.y);
  }
  m_ShapeType = kAlternateBaselineShape;
  m_AlternationAmount = amount;
  Invalidate();
  m_Distort = false;
  DefineEnvelopeFromPathRect();
  return true;
}

// Returns whether the headline ends up in the requested state. Text on a path cannot be distorted
// and a warp shape always is, so those two answer without changing anything. Switching off clears
// the flag but keeps the envelope and the text placement.
bool RHeadlineGraphic::SetDistort(bool on) {
  if (m_ShapeType == kFollowPathShape) return !on;
  if (m_ShapeType == kWarpShape) return on;
  if (on && m_Distort) return true;
  if (on) {
    DropShapePaths();
    const RPoint<int32_t> size = GetDefaultHeadlineSize(IsHorizontal());
    m_PathRect = RIntRect(0, 0, size.x, size.y);
    Invalidate();
    m_TextPlacement = 2;
    m_Distort = true;
    DefineEnvelopeFromPathRect();
    return true;
  }
  if (m_Distort) {
    Invalidate();
    m_Distort = false;
  }
  return true;
}

// Both paths are built aside and stored only if both succeed, so a failure leaves the old pair in
// place.
bool RHeadlineGraphic::DefineWarpPaths(const std::vector<EPathOperator>& firstOperators,
                                       const std::vector<RIntPoint>& firstPoints,
                                       const std::vector<EPathOperator>& secondOperators,
                                       const std::vector<RIntPoint>& secondPoints) {
  auto first = std::make_unique<RPath>();
  auto second = std::make_unique<RPath>();
  if (!first->Define(firstOperators, firstPoints) || !second->Define(secondOperators, secondPoints)) return false;
  m_pFirstPath = std::move(first);
  m_pSecondPath = std::move(second);
  return true;
}

// Id 1 is the plain shape, 2 to 7 are the plain shape with distortion, and 8 to 99 come from
// resources. Other ids, and resources that fail to load or to define the two paths, return false
// with the current shape untouched.
bool RHeadlineGraphic::SetWarpShape(int32_t id) {
  if (id == 1) {
    SetPlainShape(GetDefaultHeadlineSize(IsHorizontal()));
    m_ShapeId = 1;
    return true;
  }
  if (id >= 2 && id <= 7) {
    SetPlainShape(GetDefaultHeadlineSize(IsHorizontal()));
    SetDistort(true);
    // Set after SetPlainShape, which writes 1 here.
    m_ShapeId = int16_t(id);
    return true;
  }
  if (id < 8 || id > 99) return false;
  RArray<RPoint<int32_t>> outlinePoints, firstPoints, secondPoints;
  RArray<EPathOperator> outlineOperators, firstOperators, secondOperators;
  uint16_t ignored = 0, placement = 0;
  if (!LoadWarpPathData(kShapeResourceBase + uint32_t(id), &outlinePoints, &outlineOperators, &firstPoints,
                        &firstOperators, &secondPoints, &secondOperators, &ignored, &placement))
    return false;
  auto first = std::make_unique<RPath>();
  auto second = std::make_unique<RPath>();
  if (!first->Define(Operators(firstOperators), Points(firstPoints)) ||
      !second->Define(Operators(secondOperators), Points(secondPoints)))
    return false;
  // The resources grow y downwards: turned up, a horizontal warp's lower edge (the
  // text's baseline side, at the smaller y) is the resource's second path.
  const R2dTransform up = R2dTransform::Scaling(1, -1);
  first->ApplyTransform(up);
  second->ApplyTransform(up);
  // Both paths move by the same amount, which keeps their distance: tops at -800 and -300 become 0
  // and 500.
  const float top = std::min(first->CalcBoundingRect().top, second->CalcBoundingRect().top);
  first->ApplyTransform(R2dTransform::Translation(0, -top));
  second->ApplyTransform(R2dTransform::Translation(0, -top));
  if (IsHorizontalWarp(id)) std::swap(first, second);
  DropShapePaths();
  m_pFirstPath = std::move(first);
  m_pSecondPath = std::move(second);
  m_ShapeId = int16_t(id);
  m_ShapeType = kWarpShape;
  // The warp walks from a path's start by adding positive steps, so each path has to run towards
  // larger x, or larger y for a vertical warp.
  for (RPath* path : {m_pFirstPath.get(), m_pSecondPath.get()}) {
    const RRealPoint start = path->PointOnPath(0.0f), end = path->PointOnPath(1.0f);
    if (IsHorizontalWarp(id) ? end.x < start.x : end.y < start.y) path->Reverse();
  }
  // Values 1 and 2 of the resource trade places, 3 to 5 are taken as they are, and others leave
  // the present placement alone.
  switch (placement) {
    case 1: m_TextPlacement = 2; break;
    case 2: m_TextPlacement = 1; break;
    case 3:
    case 4:
    case 5: m_TextPlacement = placement; break;
    default: break;
  }
  // The outline is optional: if it cannot be defined the envelope stays null and the shape is
  // still accepted. It is moved to y = 0 by its own top, apart from the two paths.
  auto envelope = std::make_unique<RPath>();
  if (envelope->Define(Operators(outlineOperators), Points(outlinePoints))) {
    envelope->ApplyTransform(up);
    envelope->ApplyTransform(R2dTransform::Translation(0, -envelope->CalcBoundingRect().top));
    m_pEnvelope = std::move(envelope);
  }
  m_Distort = true;
  Invalidate();
  return true;
}
