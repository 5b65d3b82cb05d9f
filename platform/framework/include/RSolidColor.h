// RSolidColor: one RGB value, with the predefined colours by number. Its operations
// are built with RColor's (RColor.cpp).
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

  // `fraction` (clamped to 0 .. 1) of the way from this colour to `other`, per component.
  RSolidColor Blend(const RSolidColor& other, double fraction) const;
  // This colour laid over `background` with `opacity` 0 (background) to 1 (this colour).
  RSolidColor AlphaBlend(const RSolidColor& background, double opacity) const {
    return background.Blend(*this, opacity);
  }
  // The grey of the same brightness (0.299 R + 0.587 G + 0.114 B).
  RSolidColor GetGray() const;
  uint8_t GetLuminance() const;
  // Tint in percent: 100 the colour, 0 white.
  RSolidColor Tinted(int tintPercent) const;

  bool operator==(const RSolidColor& other) const { return fValue == other.fValue; }
  bool operator!=(const RSolidColor& other) const { return fValue != other.fValue; }

 private:
  COLORREF fValue = 0;
};

// Stored form: the COLORREF value (0x00BBGGRR) as a little-endian uint32.
RArchive& operator<<(RArchive& archive, const RSolidColor& color);
RArchive& operator>>(RArchive& archive, RSolidColor& color);
