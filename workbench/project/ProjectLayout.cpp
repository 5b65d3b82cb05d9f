/*
 * Holds three independent helpers without shared state: one cuts a sheet into panel rectangles,
 * one ranks paper codes, and one reconciles a project type with a paper size. The last works from
 * small swap tables first and then from the paper that a type requires.
 */
#include "ProjectLayout.h"

namespace {

bool IsIn(int32_t type, int32_t first, int32_t last) { return type >= first && type <= last; }

// A type that requires one paper gives it; -1 for a type that takes any.
int32_t RequiredPaperSize(int32_t type) {
  // The ranges don't overlap, so the order of these tests doesn't matter. Type 20 is in none of
  // them and takes any paper.
  if (IsIn(type, 22, 26) || type == 30 || IsIn(type, 43, 59) || type == 74 || IsIn(type, 76, 80) ||
      IsIn(type, 107, 137) || IsIn(type, 144, 147) || type == 149)
    return 0;
  if (IsIn(type, 60, 73) || IsIn(type, 81, 98) || IsIn(type, 100, 106) || IsIn(type, 150, 162)) return 2;
  if (IsIn(type, 31, 42)) return 4;
  if (type == 99) return 5;
  return -1;
}

struct TypeSwap {
  int32_t from;
  int32_t to;
};

// Letter kinds that become their A4 twins, and back.
constexpr TypeSwap kToA4TwinWithLetter[] = {{22, 83}, {30, 96}, {76, 82}, {77, 102}, {79, 104}, {80, 105}};
// Not an exact inverse of the table above: 76 becomes 82, but 82 becomes 20.
constexpr TypeSwap kToLetterTwinWithA4[] = {{82, 20}, {83, 22}, {96, 30}, {102, 77}, {104, 79}, {105, 80}};
// These rows change only the type; the paper is settled by the lookup at the end of
// ValidateProjectTypeAndPaperSize.
constexpr TypeSwap kToLetterTwinThenPaper[] = {{81, 20}, {103, 78}, {106, 20}};

}  // namespace

void DividePanelRects(const RIntRect& sheet, int32_t count, bool splitAcross, RArray<RIntRect>& out) {
  const int32_t left = sheet.left, top = sheet.top, right = sheet.right, bottom = sheet.bottom;
  int32_t w = sheet.Width(), h = sheet.Height();
  switch (count) {
    case 1:
      out.InsertAtEnd(sheet);
      break;
    case 2:
      if (splitAcross) w /= 2; else h /= 2;
      out.InsertAtEnd(RIntRect(left, top, left + w, top + h));
      // Measured back from the far edges, so both panels have the same size and an odd unit falls
      // between them: a width of 101 gives 0..50 and 51..101.
      out.InsertAtEnd(RIntRect(right - w, bottom - h, right, bottom));
      break;
    case 3:
      if (splitAcross) w /= 3; else h /= 3;
      out.InsertAtEnd(RIntRect(left, top, left + w, top + h));
      // The middle panel is measured from the near edge, so the remainder lies before the last
      // one: a width of 100 gives 0..33, 33..66 and 67..100.
      out.InsertAtEnd(splitAcross ? RIntRect(left + w, top, left + 2 * w, bottom)
                                  : RIntRect(left, top + h, right, top + 2 * h));
      out.InsertAtEnd(RIntRect(right - w, bottom - h, right, bottom));
      break;
    case 4: {
      // Four panels form a two by two grid whatever splitAcross says, in the quarter order that
      // ArrangeCardPanelRects expects.
      const int32_t w2 = w / 2, h2 = h / 2;
      out.InsertAtEnd(RIntRect(left, top, left + w2, top + h2));
      out.InsertAtEnd(RIntRect(right - w2, top, right, top + h2));
      out.InsertAtEnd(RIntRect(left, bottom - h2, left + w2, bottom));
      out.InsertAtEnd(RIntRect(right - w2, bottom - h2, right, bottom));
      break;
    }
    default:
      break;
  }
}

int32_t GetPaperSizeRank(int32_t paperSize) {
  switch (paperSize) {
    case 0: return 2;
    case 1: return 4;
    case 2: return 3;
    case 3: return 1;
    case 4: return 6;
    case 5: return 5;
    default: return 0;
  }
}

void ValidateProjectTypeAndPaperSize(int32_t& type, int32_t& paperSize) {
  // Kept because `type` may change below while the required paper is looked up for the type passed
  // in. Type 78 with paper 2 comes out as type 103 with paper 0.
  const int32_t passedType = type;
  if (paperSize == 2) {
    if (type == 20) {
      type = 81;
      return;
    }
    for (const TypeSwap& swap : kToA4TwinWithLetter)
      if (type == swap.from) {
        type = swap.to;
        paperSize = 0;
        return;
      }
    if (type == 78) type = 103;
  } else if (paperSize == 0) {
    for (const TypeSwap& swap : kToLetterTwinWithA4)
      if (type == swap.from) {
        type = swap.to;
        paperSize = 2;
        return;
      }
    // Running on after a match is harmless, because no result in this table is also a source in
    // it.
    for (const TypeSwap& swap : kToLetterTwinThenPaper)
      if (type == swap.from) type = swap.to;
  }
  // Papers other than 0 and 2 skip the twins and come straight here: type 31 with paper 1 keeps
  // its type and gets paper 4.
  const int32_t required = RequiredPaperSize(passedType);
  if (required >= 0) paperSize = required;
}
