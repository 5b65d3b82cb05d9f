#include "RGraphic.h"

#include <algorithm>
#include <cmath>

#include "RDrawingSurface.h"

namespace {

struct DrawState {
  RColor fill = RColor(kBlack);
  RColor pen = RColor(kBlack);
  float penWidth = 1.0f;
  int16_t lineFlags = 0;
};

RSolidColor Monochrome(const RSolidColor& color, const RSolidColor& mono) {
  return RSolidColor(kWhite).Blend(mono, 1.0 - color.GetLuminance() / 255.0);
}

RColor Monochrome(const RColor& color, const RColor& mono) {
  if (color.IsTransparent() || mono.IsTransparent()) return color;
  return RColor(Monochrome(color.GetSolidColor(50), mono.GetSolidColor(0)));
}

}  // namespace

template <class Visitor>
bool RSingleGraphic::Walk(Visitor&& shape) const {
  size_t colour = 0, longValue = 0, shortValue = 0, kind = 0, count = 0, op = 0, point = 0, selection = 0;
  DrawState state;
  for (const int32_t operation : fOperations) {
    switch (operation) {
      case kPenWidth:
        if (longValue >= fLongValues.size()) return false;
        state.penWidth = static_cast<float>(fLongValues[longValue++]);
        break;
      case kLineFlags:
        if (shortValue >= fShortValues.size()) return false;
        state.lineFlags = fShortValues[shortValue++];
        break;
      case kFillColor:
      case kPenColor:
        if (colour >= fColors.size()) return false;
        (operation == kFillColor ? state.fill : state.pen) = fColors[colour++];
        break;
      case kGradientFill: {
        if (selection >= fGradientSelections.size()) return false;
        const int32_t index = fGradientSelections[selection++];
        if (index >= 0 && static_cast<size_t>(index) < fFills.size())
          state.fill = RColor(fFills[static_cast<size_t>(index)]);
        break;
      }
      case kPolyline:
      case kPolygon:
      case kPathOperation: {
        int16_t method = kStroked;
        if (operation != kPolyline) {
          if (kind >= fKinds.size()) return false;
          method = fKinds[kind++];
        }
        if (count >= fCounts.size()) return false;
        const int32_t n = fCounts[count++];
        if (n < 0 || static_cast<size_t>(n) > fPoints.size() - point) return false;
        RPath path;
        if (operation == kPathOperation) {
          // The path's operators run to their end operator.
          const size_t first = op;
          while (op < fPathOperators.size() && fPathOperators[op] != kEnd) {
            const EPathOperator code = fPathOperators[op++];
            if ((code == kLine || code == kBezier || code == kSpline) && op < fPathOperators.size()) ++op;
          }
          if (op >= fPathOperators.size()) return false;
          ++op;
          path.Define(fPathOperators.data() + first, static_cast<int>(op - first), fPoints.data() + point, n);
        } else if (n >= 2) {
          std::vector<EPathOperator> ops{kMoveTo, kLine, EPathOperator(n - 1)};
          if (operation == kPolygon) ops.push_back(kClose);
          path.Define(ops.data(), static_cast<int>(ops.size()), fPoints.data() + point, n);
        }
        point += static_cast<size_t>(n);
        if (path.IsDefined()) shape(path, static_cast<YFillMethod>(std::clamp<int16_t>(method, 0, 2)), state);
        break;
      }
      case kEndGraphic:
        return true;
      default:
        return false;
    }
  }
  return true;
}

void RSingleGraphic::Render(RDrawingSurface& surface, const RRealSize& size, const R2dTransform& transform,
                            const RIntRect& clip, const RColor& monochromeColor, bool) {
  if (fGraphicSize.width <= 0 || fGraphicSize.height <= 0) return;
  R2dTransform toDevice = R2dTransform::Scaling(size.width / fGraphicSize.width, size.height / fGraphicSize.height);
  toDevice = toDevice * transform;
  // One graphic unit in device pixels, for pen widths.
  const float unit = std::sqrt(std::fabs(toDevice.Determinant()));
  const bool mono = fMonochrome && !monochromeColor.IsTransparent();
  Walk([&](const RPath& path, YFillMethod method, const DrawState& state) {
    RColor fill = state.fill, pen = state.pen;
    if (mono) {
      fill = Monochrome(fill, monochromeColor);
      pen = Monochrome(pen, monochromeColor);
    }
    const int32_t width = std::max<int32_t>(1, RoundToLong(state.penWidth * unit));
    path.Render(surface, toDevice, clip, method, pen, width, fill);
  });
}

bool RSingleGraphic::GetOutlinePath(RPath& path, const RRealSize& size, const R2dTransform& transform) {
  if (fGraphicSize.width <= 0 || fGraphicSize.height <= 0) return false;
  R2dTransform toTarget = R2dTransform::Scaling(size.width / fGraphicSize.width, size.height / fGraphicSize.height);
  toTarget = toTarget * transform;
  bool any = false;
  Walk([&](const RPath& shape, YFillMethod, const DrawState&) {
    path.Append(shape, toTarget);
    any = true;
  });
  return any;
}

float RSingleGraphic::GetAspectRatio() const {
  return fGraphicSize.height != 0 ? fGraphicSize.width / fGraphicSize.height : 1.0f;
}

void RSingleGraphic::Undefine() {
  fOperations.clear();
  fColors.clear();
  fLongValues.clear();
  fShortValues.clear();
  fKinds.clear();
  fCounts.clear();
  fPathOperators.clear();
  fPoints.clear();
  fFills.clear();
  fRamps.clear();
  fGradientSelections.clear();
  fHasFirstBox = false;
}

bool RSingleGraphic::GetFirstBox(RRealRect& box) const {
  if (fHasFirstBox) box = fFirstBox;
  return fHasFirstBox;
}

void RSingleGraphic::SetFirstBox(const RRealRect& box) {
  fFirstBox = box;
  fHasFirstBox = true;
}
