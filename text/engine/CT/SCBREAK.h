// The line breaker: how many characters of a paragraph go on one line,
// where hyphens go, and how the line is aligned and justified.
#pragma once

#include <cstdint>

#include "CT/SCTEXTLI.h"

// Break kinds.
enum : int32_t {
  eEndOfPara = 1,
  eColumnBreak = 2,
  eHyphenBreak = 3,
  eWordBreak = 4,
  eLineBreak = 6,
  eHardHyphenBreak = 7,
};

// Breaks the line of para that starts at line.startIndex; the records are
// the paragraph's locked character records. Writes count, width, origin
// (moved by indent and alignment), letter spacing, ink box and lead spec
// into the line record and answers the break kind. hyphenatedLines counts
// consecutive hyphenated lines in and out.
int32_t BRKLineBreak(scContUnit* para, CharRecord* records, scLineData& line, int16_t& hyphenatedLines,
                     scDropCap& dropCap);
