#include "RColor.h"

#include "FrameworkErrors.h"
#include "RArchive.h"

namespace {

constexpr COLORREF kPredefined[kPredefinedColorCount] = {
    RGB(0, 0, 0),     RGB(255, 255, 255), RGB(255, 255, 0), RGB(255, 0, 255),
    RGB(255, 0, 0),   RGB(0, 255, 255),   RGB(0, 255, 0),   RGB(0, 0, 255),
    RGB(128, 128, 128), RGB(192, 192, 192), RGB(64, 64, 64)};

uint8_t Towards(uint8_t from, uint8_t to, double amount) {
  if (amount < 0) amount = 0;
  if (amount > 1) amount = 1;
  const double value = from + (to - from) * amount;
  return static_cast<uint8_t>(value + 0.5);
}

}  // namespace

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

RSolidColor RColor::GetSolidColor(int) const { return fType == kSolid ? fSolid : RSolidColor(); }

void RColor::Write(RArchive& archive) const {
  archive << static_cast<uint8_t>(fType);
  if (fType == kSolid) archive << fSolid;
}

void RColor::Read(RArchive& archive) {
  uint8_t type = 0;
  archive >> type;
  if (type == kTransparent) {
    *this = RColor();
  } else if (type == kSolid) {
    RSolidColor solid;
    archive >> solid;
    *this = RColor(solid);
  } else {
    throw YException(kErrUnsupportedFormat);
  }
}
