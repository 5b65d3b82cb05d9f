// Regions: a flow area as a stack of horizontal slivers. Every band of the
// sliver height lists the x intervals [x1, x2) that belong to the area.
#pragma once

#include <cstdint>
#include <vector>

#include "CT/SCFILEIO.h"
#include "CT/SCGEOMET.h"

struct scSliver {
  int32_t fSLx1 = 0;  // left, relative to the origin
  int32_t fSLx2 = 0;  // right (exclusive)
  int32_t fSLTop = 0;  // row top, relative to the origin
  bool operator==(const scSliver&) const = default;
};

// Polygon vertex kinds.
enum eVertexType : int32_t { eStartPoint = 1, eStopPoint = 2, eCornerPoint = 3, eBezControlPoint = 5, eFinalPoint = -1 };

struct scVertex {
  int32_t x = 0;
  int32_t y = 0;
  int32_t fPointType = eCornerPoint;
};

// The region record in the engine stream, integers little-endian:
//   0  16  nominal bounds (left, top, right, bottom, int32)
//  16  16  sliver bounds
//  32   8  origin (x, y)
//  40   4  sliver height
//  44   2  sliver count (u16)
//  46   2  capacity (u16)
//  48  12 x count: slivers (left, right, top, int32)
constexpr int32_t kRegionHeaderSize = 48;

class scRgn {
 public:
  // A sliver height of 0 or less has no bands: -7.
  explicit scRgn(int32_t sliverHeight);

  void Clear();
  void SetRect(const scRect& rect);
  // -7 for a contour of zero width or height, -6 for an odd crossing count.
  void SetPolygon(const scVertex* vertices, int32_t maxCount);
  void Copy(const scRgn& source);
  void Translate(int32_t dx, int32_t dy);
  void Inset(int32_t dx, int32_t dy, bool roundCorners = false);

  bool PtIn(const scPoint& p) const;
  bool RectIn(const scRect& r) const;  // every band of r lies within one sliver
  bool MeetsRect(const scRect& r) const;
  bool Equal(const scRgn& other) const;
  bool IsEmpty() const { return fSlivers.empty(); }
  const scRect& Bounds() const { return fOrgBounds; }
  const scRect& SliverBounds() const { return fSlBounds; }
  const scPoint& Origin() const { return fOrg; }
  int32_t Bottom() const { return fOrgBounds.bottom; }
  int32_t SliverHeight() const { return vertInt; }
  int32_t NumSlivers() const { return static_cast<int32_t>(fSlivers.size()); }
  int32_t Capacity() const { return fCapacity; }
  // Absolute sliver i.
  scSliver SliverAt(int32_t i) const;

  // A slot at least minWidth wide and height high from (x, y) downwards,
  // stepping by step (0: the first band only); empty when nothing fits.
  scRect FindSlot(int32_t minWidth, int32_t height, int32_t y, int32_t x, int32_t step) const;
  // The first baseline of a column in this region for the ascent and leading.
  int32_t FirstBaseline(int32_t ascent, int32_t leading) const;

  void Write(void* context, scWriteFunc write) const;
  // A damaged record (count above capacity, no bands, bounds out of order)
  // is -2.
  static scRgn* Read(void* context, scReadFunc read);

  // Result = a op b; the heights must agree (-7). The result may be a or b.
  enum Op { kSect, kUnion, kXor, kDiff };
  static void Combine(const scRgn& a, const scRgn& b, scRgn& result, Op op);

 private:
  void Append(int32_t x1, int32_t x2, int32_t top);  // absolute row top
  void FixBounds();
  void InsetHorizontal(int32_t d);
  void InsetVertical(int32_t d);

  scRect fOrgBounds{0, 0, 0, 0};
  scRect fSlBounds{0, 0, 0, 0};
  scPoint fOrg;
  int32_t vertInt;
  int32_t fCapacity = 64;
  std::vector<scSliver> fSlivers;  // absolute coordinates, sorted by top, then left
};

typedef scRgn* HRgnHandle;

// Half away from zero.
int32_t scRoundDiv(int64_t numerator, int64_t denominator);
