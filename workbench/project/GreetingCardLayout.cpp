/*
 * Translates project type numbers into the geometry of a folded card. MakeFoldMargins measures the
 * unprintable borders, ArrangeCardPanelRects turns four paper quarters into front, back and inside
 * with an inset for each, and AdjustCardPanelRects then reworks those same rectangles and insets.
 * The adjusting step reads what the arranging step wrote, so it has to come second. The small type
 * tests and the pair lookup are pure functions of the type number.
 */
#include "GreetingCardLayout.h"

#include <algorithm>
#include <initializer_list>

#include "RPanel.h"

namespace greeting_card {
namespace {

bool IsOneOf(int32_t type, std::initializer_list<int32_t> types) {
  return std::find(types.begin(), types.end(), type) != types.end();
}
bool IsIn(int32_t type, int32_t first, int32_t last) { return type >= first && type <= last; }

}  // namespace

// Each test keeps its own list of numbers and the lists overlap only in part: 78 is a fold line
// type but not a spread inside type, and 136 is the reverse. A new type has to be entered in every
// list that applies to it.
bool IsSpreadInsideType(int32_t type) { return IsOneOf(type, {8, 10, 12, 14, 16, 18, 136, 137, 141, 143}); }
bool IsFoldLineType(int32_t type) { return IsOneOf(type, {8, 10, 12, 14, 16, 18, 78, 80, 103, 105}); }
bool IsDoubledStepType(int32_t type) { return IsIn(type, 77, 80) || IsIn(type, 102, 105) || type == 109 || type == 110; }
// Covers exactly the types of the four tests below taken together. A number added to one of those
// must be added here too for that to stay true.
bool IsSpecialCardType(int32_t type) {
  return IsIn(type, 102, 105) || IsIn(type, 107, 112) || type == 115 || type == 116 || IsIn(type, 128, 131) ||
         type == 136 || type == 137;
}
bool IsStockBorderedType(int32_t type) { return IsIn(type, 109, 112); }
bool IsPictureType(int32_t type) { return type == 107 || type == 108 || IsIn(type, 128, 131); }
bool IsMiniFoldType(int32_t type) { return type == 115 || type == 116 || type == 136 || type == 137; }
// A subset of the doubled step types: 77 to 80 are doubled without a copy offset.
bool HasCopyOffset(int32_t type) { return IsIn(type, 102, 105) || type == 109 || type == 110; }

}  // namespace greeting_card

using greeting_card::IsOneOf;

// An index other than 0 or 1, even one out of range, gives the inside inset.
int32_t RFoldMargins::InsetOf(int32_t panelIndex) const {
  switch (panelIndex) {
    case 0:
      return frontInset;
    case 1:
      return backInset;
    default:
      return insideInset;
  }
}

// The insets stay 0 here, since they depend on the type and are filled in by
// ArrangeCardPanelRects.
RFoldMargins MakeFoldMargins(const RIntRect& printable, const RIntRect& paper) {
  RIntRect area;
  area.IntersectRect(printable, paper);
  // Left and top are used as border widths without subtracting the paper's own origin, so the
  // paper has to start at 0,0. With borders of left 360, top 240, right 360 and bottom 720,
  // verticalMargin is 720, horizontalMargin 360, topHorizontalMargin 360 and
  // bottomHorizontalMargin 720.
  const int32_t left = area.left, top = area.top;
  const int32_t right = paper.right - area.right, bottom = paper.bottom - area.bottom;
  RFoldMargins margins;
  margins.verticalMargin = std::max(top, bottom);
  margins.horizontalMargin = std::max(left, right);
  margins.rightBottomMargin = std::max(right, bottom);
  margins.leftVerticalMargin = std::max(margins.verticalMargin, left);
  margins.topHorizontalMargin = std::max(margins.horizontalMargin, top);
  margins.bottomHorizontalMargin = std::max(margins.horizontalMargin, bottom);
  margins.largestMargin = std::max(margins.verticalMargin, margins.horizontalMargin);
  return margins;
}

namespace {

RIntRect Union(const RIntRect& a, const RIntRect& b) {
  RIntRect result;
  result.UnionRect(a, b);
  return result;
}

void SetInsets(RFoldMargins& margins, int32_t front, int32_t back, int32_t inside) {
  margins.frontInset = front;
  margins.backInset = back;
  margins.insideInset = inside;
}

}  // namespace

void ArrangeCardPanelRects(int32_t type, RFoldMargins& margins, RIntRectList& rects) {
  // Copies are needed because `place` overwrites the list entries the quarters come from. The list
  // must hold at least four entries, and the fourth is left as it was. The unions below rely on
  // the order top left, top right, bottom left, bottom right.
  const RIntRect q0 = *rects.GetAt(0), q1 = *rects.GetAt(1), q2 = *rects.GetAt(2), q3 = *rects.GetAt(3);
  const RIntRect left = Union(q0, q2), right = Union(q1, q3), top = Union(q0, q1), bottom = Union(q2, q3);
  const RIntRect whole = Union(top, bottom);
  const int32_t largest = margins.largestMargin;
  auto place = [&](const RIntRect& front, const RIntRect& back, const RIntRect& inside) {
    *rects.GetAt(0) = front;
    *rects.GetAt(1) = back;
    *rects.GetAt(2) = inside;
  };
  if (IsOneOf(type, {7, 107, 111, 128, 130})) {
    place(right, left, right);
    SetInsets(margins, largest, largest, largest);
  } else if (type == 8) {
    place(right, left, whole);
    SetInsets(margins, largest, largest, largest);
  } else if (IsOneOf(type, {9, 108, 112, 129, 131})) {
    place(bottom, top, bottom);
    SetInsets(margins, largest, largest, largest);
  } else if (type == 10) {
    place(bottom, top, whole);
    SetInsets(margins, largest, largest, largest);
  } else if (IsOneOf(type, {11, 140, 12, 141})) {
    place(q1, q0, (type == 11 || type == 140) ? q3 : bottom);
    // Front and back lie side by side along the top edge, so they share the widest of the left,
    // right and top borders. The inside lies along the bottom and takes the bottom border in place
    // of the top one.
    SetInsets(margins, margins.topHorizontalMargin, margins.topHorizontalMargin, margins.bottomHorizontalMargin);
  } else if (IsOneOf(type, {13, 142, 14, 143})) {
    place(q0, q2, (type == 13 || type == 142) ? q3 : right);
    // Front and back are stacked in the left column here, so their shared inset covers the left,
    // top and bottom borders.
    SetInsets(margins, margins.leftVerticalMargin, margins.leftVerticalMargin, margins.rightBottomMargin);
  } else if (IsOneOf(type, {15, 77, 102, 109, 115})) {
    place(q1, q0, q3);
    SetInsets(margins, largest, largest, largest);
  } else if (IsOneOf(type, {16, 78, 103, 136})) {
    place(q1, q0, top);
    SetInsets(margins, largest, largest, largest);
  } else if (IsOneOf(type, {17, 79, 104, 110, 116})) {
    place(q0, q2, q3);
    SetInsets(margins, largest, largest, largest);
  } else if (IsOneOf(type, {18, 80, 105, 137})) {
    place(q0, q2, left);
    SetInsets(margins, largest, largest, largest);
  } else {
    // An unlisted type gets the first three quarters in order and keeps the insets it came with.
    place(q0, q1, q2);
  }
}

void AdjustCardPanelRects(int32_t type, int32_t orientation, RFoldMargins& margins, RIntRectList& rects) {
  // These are references into the list, so each assignment below changes the caller's rectangles
  // at once and the order of statements counts.
  RIntRect& front = *rects.GetAt(0);
  RIntRect& back = *rects.GetAt(1);
  RIntRect& inside = *rects.GetAt(2);
  auto insideOnBack = [&] {
    inside = back;
    margins.insideInset = margins.backInset;
  };
  auto equalise = [&] {
    const int32_t largest = std::max({margins.frontInset, margins.backInset, margins.insideInset});
    SetInsets(margins, largest, largest, largest);
  };
  if (IsOneOf(type, {11, 12, 140, 141})) {
    // After arranging type 11 the front is Q1 and the back Q0; the swap makes the front Q0 and the
    // back Q1. Their insets are equal after arranging and need no swap.
    std::swap(front, back);
  } else if (type == 78 || type == 103) {
    inside = Union(front, back);
    margins.insideInset = margins.backInset;
  } else if (IsOneOf(type, {77, 79, 102, 104})) {
    if (orientation == 0) {
      // Equalising comes first so that the inside's own inset still counts towards the largest
      // before insideOnBack overwrites it.
      equalise();
      insideOnBack();
    } else if (type == 79) {
      insideOnBack();
    } else {
      equalise();
    }
  } else if (IsOneOf(type, {15, 109, 115})) {
    if (orientation == 0) {
      insideOnBack();
    } else {
      // The back moves onto the inside before the front copies its left and right edges, so the
      // front lines up with the back's new column and keeps its own top and bottom.
      back = inside;
      front.left = back.left;
      front.right = back.right;
      margins.insideInset = margins.backInset;
    }
  } else if (IsOneOf(type, {17, 110, 116})) {
    insideOnBack();
  }
}

std::optional<int32_t> GetSpreadInsidePair(int32_t type) {
  // Each row is read one way only, so both directions need a row of their own. They need not
  // mirror each other: 102 gives 103, but 103 gives 77.
  static constexpr int32_t kPairs[][2] = {{7, 8},     {8, 7},     {9, 10},    {10, 9},    {11, 12},   {12, 11},
                                          {13, 14},   {14, 13},   {15, 16},   {16, 15},   {17, 18},   {18, 17},
                                          {77, 78},   {78, 77},   {79, 80},   {80, 79},   {102, 103}, {103, 77},
                                          {104, 105}, {105, 79},  {115, 136}, {136, 115}, {116, 137}, {137, 116},
                                          {140, 141}, {141, 140}, {142, 143}, {143, 142}};
  for (const auto& pair : kPairs)
    if (pair[0] == type) return pair[1];
  return std::nullopt;
}
