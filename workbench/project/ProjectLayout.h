// How a sheet is shared among panels and how a project type goes with a paper size.
#pragma once

#include <cstdint>

#include "RArray.h"
#include "RRect.h"

// Appends the rectangles of `count` panels (1 to 4) on one sheet; any other count
// appends nothing. Halves and thirds truncate toward zero; the last panel always ends
// at the sheet's right and bottom edges.
void DividePanelRects(const RIntRect& sheet, int32_t count, bool splitAcross, RArray<RIntRect>& out);

// Letter 2, Legal 4, A4 3, B5 1, Tabloid 6, A3 5, anything else 0.
int32_t GetPaperSizeRank(int32_t paperSize);

// Moves a type to its twin for the paper (Letter and A4 kinds) and a paper to the one
// the type requires.
void ValidateProjectTypeAndPaperSize(int32_t& type, int32_t& paperSize);
