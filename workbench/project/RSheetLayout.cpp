/*
 * Holds the measurements of a sheet and checks, turns, compares and stores them. Write and Read
 * are mirror images over one fixed field order, each handling the ten plain values first and then
 * the two guides. Nothing checks the values on the way in, so a caller that reads a layout has to
 * ask IsValid itself.
 */
#include "RSheetLayout.h"

#include <utility>

#include "RArchive.h"

namespace {

// Limits the guide's extent, not its position.
bool GuideIsValid(const RRealRect& guide) { return guide.Width() < 20.0f && guide.Height() < 20.0f; }

void WriteRect(RArchive& archive, const RRealRect& rect) {
  archive << rect.left << rect.top << rect.right << rect.bottom;
}

void ReadRect(RArchive& archive, RRealRect& rect) {
  float left, top, right, bottom;
  archive >> left >> top >> right >> bottom;
  rect = RRealRect(left, top, right, bottom);
}

bool SameRect(const RRealRect& a, const RRealRect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

RSheetLayout::RSheetLayout(const RRealSize& itemSize, int32_t columns, int32_t rows, const RRealSize& itemPitch,
                           const RRealPoint& firstItemOffset, const RRealSize& itemCell, const RRealRect& firstGuide,
                           const RRealRect& secondGuide)
    : fItemSize(itemSize),
      fColumns(columns),
      fRows(rows),
      fItemPitch(itemPitch),
      fFirstItemOffset(firstItemOffset),
      fItemCell(itemCell),
      fFirstGuide(firstGuide),
      fSecondGuide(secondGuide) {}

// Lengths have only upper limits, while columns and rows must lie between 1 and 99. A NaN length
// fails, since every comparison with it is false. The limits differ by axis: an item pitch of 15
// by 5 passes, but after Turn its height of 15 breaks the limit of 11.
bool RSheetLayout::IsValid() const {
  return fItemSize.width < 20.0f && fItemSize.height < 20.0f && fColumns >= 1 && fColumns <= 99 && fRows >= 1 &&
         fRows <= 99 && fItemPitch.width < 20.0f && fItemPitch.height < 11.0f && fFirstItemOffset.x < 16.0f &&
         fFirstItemOffset.y < 10.0f && fItemCell.width < 20.0f && fItemCell.height < 20.0f &&
         GuideIsValid(fFirstGuide) && GuideIsValid(fSecondGuide);
}

// fItemSize and the guides keep their orientation. A second call restores the layout.
void RSheetLayout::Turn() {
  std::swap(fColumns, fRows);
  std::swap(fItemPitch.width, fItemPitch.height);
  std::swap(fFirstItemOffset.x, fFirstItemOffset.y);
  std::swap(fItemCell.width, fItemCell.height);
}

// Any change to the order or the types here must be made in Read too, or each later value lands in
// the wrong field.
void RSheetLayout::Write(RArchive& archive) const {
  archive << fItemSize.width << fItemSize.height << fColumns << fRows << fItemPitch.width << fItemPitch.height
          << fFirstItemOffset.x << fFirstItemOffset.y << fItemCell.width << fItemCell.height;
  WriteRect(archive, fFirstGuide);
  WriteRect(archive, fSecondGuide);
}

void RSheetLayout::Read(RArchive& archive) {
  archive >> fItemSize.width >> fItemSize.height >> fColumns >> fRows >> fItemPitch.width >> fItemPitch.height >>
      fFirstItemOffset.x >> fFirstItemOffset.y >> fItemCell.width >> fItemCell.height;
  ReadRect(archive, fFirstGuide);
  ReadRect(archive, fSecondGuide);
}

// Floats are compared exactly: a copied layout is equal, but one recomputed with a rounding
// difference is not.
bool RSheetLayout::operator==(const RSheetLayout& other) const {
  return fItemSize.width == other.fItemSize.width && fItemSize.height == other.fItemSize.height &&
         fColumns == other.fColumns && fRows == other.fRows && fItemPitch.width == other.fItemPitch.width &&
         fItemPitch.height == other.fItemPitch.height && fFirstItemOffset.x == other.fFirstItemOffset.x &&
         fFirstItemOffset.y == other.fFirstItemOffset.y && fItemCell.width == other.fItemCell.width &&
         fItemCell.height == other.fItemCell.height && SameRect(fFirstGuide, other.fFirstGuide) &&
         SameRect(fSecondGuide, other.fSecondGuide);
}
