// RFont: one font at one size, measured in local units. The glyphs come from the
// drawing area's fonts (fontconfig and FreeType); face names the system does not have
// fall back to the drawing area's choice of a similar face.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "RPath.h"
#include "RRect.h"
#include "YFont.h"
#include "win/gdi.h"

class RFont {
 public:
  explicit RFont(const YFontInfo& info);
  ~RFont();
  RFont(const RFont&) = delete;
  RFont& operator=(const RFont&) = delete;

  const YFontInfo& GetInfo() const { return fInfo; }
  int32_t GetHeight() const { return fInfo.height; }
  YFontDimensions GetDimensions() const { return fDimensions; }
  // The advance of one character (Windows-1252).
  int32_t GetCharacterWidth(unsigned char character) const { return fWidths[character]; }
  // The pair kerning to add between two characters (usually negative).
  int32_t GetKernAmount(unsigned char first, unsigned char second) const;
  // The union of every glyph's ink, relative to the baseline origin (y down).
  RIntRect GetMaxCharBounds() const { return fMaxBounds; }
  // (0, -ascent) to (advance sum, descent); with kerning the pairs are added in.
  RIntRect GetStringBounds(const std::string& text, bool kerning = false) const;
  int32_t GetStringWidth(const std::string& text, bool kerning = false) const;
  // Underline offset below the baseline and its thickness.
  int32_t GetUnderlinePosition() const { return fUnderlinePosition; }
  int32_t GetUnderlineThickness() const { return fUnderlineThickness; }
  // How far ink reaches past a character's advance at most (italic overhang), so that
  // a caller can leave room after the last character.
  int32_t GetCompensationAmount() const { return fCompensation; }

  // The glyph's outline as a path with its origin on the baseline (y down); null for a
  // character without an outline (a blank has none).
  std::unique_ptr<RPath> GetGlyphPath(unsigned char character) const;

  // The LOGFONT that draws this font on a surface at `dpi` pixels per inch.
  LOGFONTA GetLogFont(int32_t dpi) const;

  // True when the system has a face of that name (case as stored by fontconfig).
  static bool IsFontOnSystem(const char* name);

 private:
  // Heights are made at most this many pixels and scaled up, to stay within the
  // rasteriser's sizes.
  static constexpr int32_t kMaximumMeasuredHeight = 2048;
  LOGFONTA MeasuredLogFont() const;

  YFontInfo fInfo;
  int32_t fScale = 1;
  HDC fDC = nullptr;
  HFONT fFont = nullptr;
  HGDIOBJ fOldFont = nullptr;
  int32_t fWidths[256] = {};
  std::vector<KERNINGPAIR> fKerning;  // by first, then second character
  uint32_t fKerningRows[257] = {};
  YFontDimensions fDimensions;
  RIntRect fMaxBounds;
  int32_t fUnderlinePosition = 0;
  int32_t fUnderlineThickness = 0;
  int32_t fCompensation = 0;
};

// The system's font faces, Windows-1252, names that fit a LOGFONT only.
std::vector<std::string> GetFontNames();
// Case-insensitive order, duplicates removed.
void SortFontNames(std::vector<std::string>& names);
// The sorted face names joined by "|", and their number.
std::string BuildFontList(int32_t& count);
