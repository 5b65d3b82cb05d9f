// Where a folded card's front, back and inside lie on the sheet, by project type, and
// how far each keeps clear of the printer's unprintable margins. Local units.
#pragma once

#include <cstdint>
#include <optional>

#include "RRect.h"

class RIntRectList;

// Built for one layout pass from the printable area and the paper rectangle.
struct RFoldMargins {
  int32_t frontInset = 0;
  int32_t backInset = 0;
  int32_t insideInset = 0;
  int32_t verticalMargin = 0;
  int32_t horizontalMargin = 0;
  int32_t rightBottomMargin = 0;
  int32_t leftVerticalMargin = 0;
  int32_t topHorizontalMargin = 0;
  int32_t bottomHorizontalMargin = 0;
  int32_t largestMargin = 0;

  int32_t InsetOf(int32_t panelIndex) const;
};

// Margins of `printable` (clipped to `paper`) inside `paper`.
RFoldMargins MakeFoldMargins(const RIntRect& printable, const RIntRect& paper);

// `rects` holds the four quarters Q0..Q3 of the paper in that order; afterwards
// rects[0..2] are the front, back and inside, and the margins carry their insets.
void ArrangeCardPanelRects(int32_t type, RFoldMargins& margins, RIntRectList& rects);
void AdjustCardPanelRects(int32_t type, int32_t orientation, RFoldMargins& margins, RIntRectList& rects);

// The type with the other use of the inside (whole spread or default half); none for
// a type that has no such twin.
std::optional<int32_t> GetSpreadInsidePair(int32_t type);

namespace greeting_card {

bool IsSpreadInsideType(int32_t type);
bool IsFoldLineType(int32_t type);
bool IsDoubledStepType(int32_t type);
bool IsSpecialCardType(int32_t type);
bool IsStockBorderedType(int32_t type);
bool IsPictureType(int32_t type);
bool IsMiniFoldType(int32_t type);
// Types whose second copy sits at the record's copy offset, not mirrored.
bool HasCopyOffset(int32_t type);

}  // namespace greeting_card
