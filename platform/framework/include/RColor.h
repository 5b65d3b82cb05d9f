// Colours as values: RSolidColor is one RGB value; RColor is no colour or a solid colour
// (gradients join with the drawing model and keep the same stored form by kind).
#pragma once

#include <cstdint>

#include "win/base.h"

class RArchive;

// The predefined solid colours, by number.
enum EColors {
  kBlack = 0,
  kWhite = 1,
  kYellow = 2,
  kMagenta = 3,
  kRed = 4,
  kCyan = 5,
  kGreen = 6,
  kBlue = 7,
  kGray = 8,
  kLightGray = 9,
  kDarkGray = 10,
  kPredefinedColorCount = 11
};

class RSolidColor {
 public:
  RSolidColor() = default;  // black
  RSolidColor(EColors color);  // a number outside the table gives black
  explicit RSolidColor(COLORREF value) : fValue(value & 0x00FFFFFF) {}
  RSolidColor(uint8_t red, uint8_t green, uint8_t blue) : fValue(RGB(red, green, blue)) {}

  uint8_t GetRed() const { return GetRValue(fValue); }
  uint8_t GetGreen() const { return GetGValue(fValue); }
  uint8_t GetBlue() const { return GetBValue(fValue); }
  operator COLORREF() const { return fValue; }

  // Moves each component towards black (DarkenBy) or white (LightenBy) by `amount`,
  // 0 (unchanged) to 1 (black or white); amounts outside are clamped.
  void DarkenBy(double amount);
  void LightenBy(double amount);

  bool operator==(const RSolidColor& other) const { return fValue == other.fValue; }
  bool operator!=(const RSolidColor& other) const { return fValue != other.fValue; }

 private:
  COLORREF fValue = 0;
};

// Stored form: the COLORREF value (0x00BBGGRR) as a little-endian uint32.
RArchive& operator<<(RArchive& archive, const RSolidColor& color);
RArchive& operator>>(RArchive& archive, RSolidColor& color);

class RColor {
 public:
  // Colour kinds. Numbers are stored; 2 is a gradient, 5 a kind a printer cannot draw
  // directly (both arrive with the drawing model).
  enum EColorType { kTransparent = 0, kSolid = 1, kGradient = 2, kBitmap = 5 };

  RColor() = default;  // no colour
  RColor(const RSolidColor& color) : fType(kSolid), fSolid(color) {}
  RColor(EColors color) : fType(kSolid), fSolid(color) {}

  EColorType GetColorType() const { return fType; }
  bool IsTransparent() const { return fType == kTransparent; }
  // The solid colour at `position` (0 to 100 along a gradient); black for no colour.
  RSolidColor GetSolidColor(int position = 0) const;

  // Stored form: one byte of kind, then for a solid colour its uint32 value. A kind
  // that this build does not know throws kErrUnsupportedFormat.
  void Write(RArchive& archive) const;
  void Read(RArchive& archive);

  bool operator==(const RColor& other) const { return fType == other.fType && fSolid == other.fSolid; }
  bool operator!=(const RColor& other) const { return !(*this == other); }

 private:
  EColorType fType = kTransparent;
  RSolidColor fSolid;
};
