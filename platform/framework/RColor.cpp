/*
 * Works on colours at two levels: RSolidColor does arithmetic on single RGB values, while RColor
 * is transparent, one solid colour or a gradient fill with an optional transform. A gradient whose
 * fill has a length of its own is measured by the fill; one without is spread over fBounds, which
 * FittedTo can supply. GetColorAt tries GetLinearPosition first and handles radial and square
 * ramps itself. GetRingFrame describes those same ramps by a centre and two axes, so the geometry
 * of both must be changed together.
 */
#include "RColor.h"

#include <algorithm>
#include <cmath>

#include "FrameworkErrors.h"
#include "RArchive.h"

namespace {

// Indexed by EColors, so the order has to follow that enum.
constexpr COLORREF kPredefined[kPredefinedColorCount] = {
    RGB(0, 0, 0),     RGB(255, 255, 255), RGB(255, 255, 0), RGB(255, 0, 255),
    RGB(255, 0, 0),   RGB(0, 255, 255),   RGB(0, 255, 0),   RGB(0, 0, 255),
    RGB(128, 128, 128), RGB(192, 192, 192), RGB(64, 64, 64)};

// Clamps the amount and rounds to the nearest step: from 10 to 255 by 0.5 is 132.5, stored as 133.
uint8_t Towards(uint8_t from, uint8_t to, double amount) {
  if (amount < 0) amount = 0;
  if (amount > 1) amount = 1;
  const double value = from + (to - from) * amount;
  return static_cast<uint8_t>(value + 0.5);
}

}  // namespace

// A value outside the table becomes black.
RSolidColor::RSolidColor(EColors color)
    : fValue(color >= 0 && color < kPredefinedColorCount ? kPredefined[color] : 0) {}

void RSolidColor::DarkenBy(double amount) {
  fValue = RGB(Towards(GetRed(), 0, amount), Towards(GetGreen(), 0, amount), Towards(GetBlue(), 0, amount));
}

void RSolidColor::LightenBy(double amount) {
  fValue = RGB(Towards(GetRed(), 255, amount), Towards(GetGreen(), 255, amount), Towards(GetBlue(), 255, amount));
}

RArchive& operator<<(RArchive& archive, const RSolidColor& color) {
  return archive << static_cast<uint32_t>(static_cast<COLORREF>(color));
}

RArchive& operator>>(RArchive& archive, RSolidColor& color) {
  uint32_t value = 0;
  archive >> value;
  color = RSolidColor(static_cast<COLORREF>(value));
  return archive;
}

RSolidColor RSolidColor::Blend(const RSolidColor& other, double fraction) const {
  return RSolidColor(Towards(GetRed(), other.GetRed(), fraction), Towards(GetGreen(), other.GetGreen(), fraction),
                     Towards(GetBlue(), other.GetBlue(), fraction));
}

// The weights add up to 1, so white stays 255; pure red gives 76.245 and thus 76.
uint8_t RSolidColor::GetLuminance() const {
  return static_cast<uint8_t>(std::lround(0.299 * GetRed() + 0.587 * GetGreen() + 0.114 * GetBlue()));
}

RSolidColor RSolidColor::GetGray() const {
  const uint8_t gray = GetLuminance();
  return RSolidColor(gray, gray, gray);
}

// 100 keeps the colour and 0 gives white; black at 25 percent becomes 191 in each channel.
RSolidColor RSolidColor::Tinted(int tintPercent) const {
  return RSolidColor(kWhite).Blend(*this, std::clamp(tintPercent, 0, 100) / 100.0);
}

RColor::RColor(const RSolidColor* colors, int count, float angle) {
  if (count < 1) return;
  fType = kGradient;
  RGradientRamp ramp(colors, count);
  ramp.SetType(kLinearGradient);
  fFill = RGradientFill(ramp, angle);
}

RSolidColor RColor::GetSolidColor(int position) const {
  if (fType == kSolid) return fSolid;
  if (IsGradient()) return fFill.GetRamp().GetColor(static_cast<float>(position), 100.0f);
  return RSolidColor();
}

RSolidColor RColor::GetColorAt(const RRealPoint& point) const {
  if (!IsGradient()) return GetSolidColor();
  double linear = 0.0;
  if (GetLinearPosition(point, linear)) return fFill.GetRamp().GetColor(static_cast<float>(std::clamp(linear, 0.0, 1.0)));
  RRealPoint p = point;
  // The inverse brings the point back to the space in which the fill and fBounds are defined.
  if (fType == kTransformedGradient) p = point * fTransform.GetInverse();
  if (fFill.GetGradientLength() > 0.0f || fBounds.IsEmpty()) return fFill.GetColorAt(p);
  // Spread the ramp over the bounding rectangle.
  const double cx = (fBounds.left + fBounds.right) * 0.5, cy = (fBounds.top + fBounds.bottom) * 0.5;
  const double hw = fBounds.Width() * 0.5, hh = fBounds.Height() * 0.5;
  double t = 0.0;
  if (fFill.GetType() == kRadialGradient) {
    // The centre moved towards the highlight; the ramp reaches the farthest corner.
    const double value = fFill.GetHilightValue(), angle = fFill.GetHilightAngle();
    const double hx = cx + value * hw * std::cos(angle), hy = cy - value * hh * std::sin(angle);
    // For bounds of 200 by 100, value 0.5 and angle 0, the highlight lies at (150, 50) from the
    // top left; the reaches are 150 and 50, so the corner (0, 0) is 158.1 away and gets exactly 1.
    const double reachX = std::fabs(hx - cx) + hw, reachY = std::fabs(hy - cy) + hh;
    const double dx = p.x - hx, dy = p.y - hy;
    t = std::sqrt(dx * dx + dy * dy) / std::sqrt(reachX * reachX + reachY * reachY);
  } else {
    // 0 at the centre and 1 on every edge of the bounds, whatever their proportions.
    t = std::max(std::fabs(p.x - cx) / hw, std::fabs(p.y - cy) / hh);
  }
  return fFill.GetRamp().GetColor(static_cast<float>(std::clamp(t, 0.0, 1.0)));
}

// False for radial and square ramps, which have no single direction. The position may lie outside
// 0 to 1 for points beyond the bounds, so GetColorAt clamps it.
bool RColor::GetLinearPosition(const RRealPoint& point, double& position) const {
  if (!IsGradient() || fFill.GetType() == kRadialGradient || fFill.GetType() == kSquareGradient) return false;
  RRealPoint p = point;
  if (fType == kTransformedGradient) p = point * fTransform.GetInverse();
  if (fFill.GetGradientLength() > 0.0f || fBounds.IsEmpty()) {
    position = fFill.GetLinearPosition(p);
    return true;
  }
  const double cx = (fBounds.left + fBounds.right) * 0.5, cy = (fBounds.top + fBounds.bottom) * 0.5;
  const double ux = std::cos(fFill.GetGradientAngle()), uy = -std::sin(fFill.GetGradientAngle());
  // Half the extent of the bounds along the gradient direction, which puts the outermost corners
  // at 0 and 1. With a width of 200 and angle 0 the reach is 100, and a point 50 from the left
  // edge gets (-50 + 100) / 200 = 0.25.
  const double reach = std::fabs(ux) * fBounds.Width() * 0.5 + std::fabs(uy) * fBounds.Height() * 0.5;
  position = ((p.x - cx) * ux + (p.y - cy) * uy + reach) / (2 * reach);
  return true;
}

namespace {

// For directions, not points: the translation of the transform is left out.
RRealPoint Turned(const RRealPoint& vector, const R2dTransform& t) {
  return RRealPoint(vector.x * t.m0 + vector.y * t.m2, vector.x * t.m1 + vector.y * t.m3);
}

}  // namespace

// Over the bounds, a point centre + u * axisU + v * axisV has the ramp position sqrt(u*u + v*v)
// when radial and max(|u|, |v|) when square. The outputs are untouched when the answer is false.
bool RColor::GetRingFrame(RRealPoint& centre, RRealPoint& axisU, RRealPoint& axisV) const {
  const EGradientType kind = fFill.GetType();
  if (!IsGradient() || (kind != kRadialGradient && kind != kSquareGradient)) return false;
  double cx = 0, cy = 0, ux = 0, uy = 0, vx = 0, vy = 0;
  // Frame space into the space the colour is drawn in.
  R2dTransform toSpace;
  if (fFill.GetGradientLength() > 0.0f || fBounds.IsEmpty()) {
    const double length = fFill.GetRampLength();
    cx = fFill.GetOrigin().x;
    cy = fFill.GetOrigin().y;
    if (kind == kRadialGradient) {
      cx += fFill.GetHilightValue() * length * std::cos(fFill.GetHilightAngle());
      cy -= fFill.GetHilightValue() * length * std::sin(fFill.GetHilightAngle());
      ux = vy = length;
    } else {
      ux = length * std::cos(fFill.GetGradientAngle());
      uy = -length * std::sin(fFill.GetGradientAngle());
      // The second axis is the first turned by a quarter: a length of 10 at angle 0 gives (10, 0)
      // and (0, 10).
      vx = -uy;
      vy = ux;
    }
    toSpace = fFill.GetTransform();
  } else {
    cx = (fBounds.left + fBounds.right) * 0.5;
    cy = (fBounds.top + fBounds.bottom) * 0.5;
    const double hw = fBounds.Width() * 0.5, hh = fBounds.Height() * 0.5;
    if (kind == kRadialGradient) {
      const double value = fFill.GetHilightValue(), angle = fFill.GetHilightAngle();
      const double hx = cx + value * hw * std::cos(angle), hy = cy - value * hh * std::sin(angle);
      const double reachX = std::fabs(hx - cx) + hw, reachY = std::fabs(hy - cy) + hh;
      cx = hx;
      cy = hy;
      ux = vy = std::sqrt(reachX * reachX + reachY * reachY);
    } else {
      ux = hw;
      vy = hh;
    }
  }
  // The fill's own transform comes first and the colour's last, the reverse of how GetColorAt
  // undoes them.
  if (fType == kTransformedGradient) toSpace = toSpace * fTransform;
  const float determinant = toSpace.Determinant();
  // A transform that flattens the plane leaves no two independent axes to describe rings with.
  if (determinant == 0.0f || !std::isfinite(determinant)) return false;
  centre = RRealPoint(static_cast<float>(cx), static_cast<float>(cy)) * toSpace;
  axisU = Turned(RRealPoint(static_cast<float>(ux), static_cast<float>(uy)), toSpace);
  axisV = Turned(RRealPoint(static_cast<float>(vx), static_cast<float>(vy)), toSpace);
  return true;
}

// A length or non-empty bounds already present win, so fitting a second time does not move the
// ramp.
RColor RColor::FittedTo(const RRect<float>& rect) const {
  if (!IsGradient() || fFill.GetGradientLength() > 0.0f || !fBounds.IsEmpty()) return *this;
  RColor fitted = *this;
  fitted.fBounds = rect;
  return fitted;
}

bool RColor::operator==(const RColor& other) const {
  if (fType != other.fType) return false;
  if (fType == kSolid) return fSolid == other.fSolid;
  if (!IsGradient()) return true;
  return fFill == other.fFill && fBounds == other.fBounds &&
         (fType != kTransformedGradient || fTransform == other.fTransform);
}

// Read takes the fields in this same order. The type goes out as its number, which makes the
// values of EColorType part of the stored form.
void RColor::Write(RArchive& archive) const {
  archive << static_cast<uint8_t>(fType);
  if (fType == kSolid) archive << fSolid;
  if (IsGradient()) {
    fFill.Write(archive);
    archive << fBounds.left << fBounds.top << fBounds.right << fBounds.bottom;
  }
  if (fType == kTransformedGradient) archive << fTransform;
}

void RColor::Read(RArchive& archive) {
  uint8_t type = 0;
  archive >> type;
  // Filled separately and assigned at the end, so a failed read leaves this colour as it was.
  RColor color;
  switch (type) {
    case kTransparent:
      break;
    case kSolid:
      color.fType = kSolid;
      archive >> color.fSolid;
      break;
    case kGradient:
    case kTransformedGradient:
      color.fType = static_cast<EColorType>(type);
      color.fFill.Read(archive);
      archive >> color.fBounds.left >> color.fBounds.top >> color.fBounds.right >> color.fBounds.bottom;
      if (type == kTransformedGradient) archive >> color.fTransform;
      break;
    default:
      throw YException(kErrUnsupportedFormat);
  }
  *this = color;
}
