/*
 * Checks rectangle, point and size arithmetic against worked coordinates, with results compared as
 * whole objects.
 */
#include "mfc/Geometry.h"

#include <gtest/gtest.h>

namespace {

// Catches rectangle set operations that differ from the Windows rules.
TEST(GeometryTest, RectangleOperationsAsTable) {
  struct Case {
    const char* name;
    CRect got;
    CRect expected;
  };
  CRect a(0, 0, 10, 10), b(5, 5, 15, 15), far(20, 20, 30, 30), empty;
  auto sub = [](CRect x, CRect y) {
    CRect r;
    r.SubtractRect(&x, &y);
    return r;
  };
  // Cutting away x from 5 on across a's full height leaves a rectangle, 0 to 5. A hole in the
  // middle would not, so a comes back whole.
  const Case cases[] = {
      {"intersect", a & b, CRect(5, 5, 10, 10)},
      {"disjoint", a & far, CRect(0, 0, 0, 0)},
      {"union", a | b, CRect(0, 0, 15, 15)},
      {"union with empty", a | empty, a},
      {"subtract right part", sub(a, CRect(5, -1, 11, 11)), CRect(0, 0, 5, 10)},
      {"subtract middle leaves all", sub(a, CRect(3, 3, 6, 6)), a},
      {"offset", a + CPoint(2, 3), CRect(2, 3, 12, 13)},
      {"from point and size", CRect(CPoint(1, 2), CSize(3, 4)), CRect(1, 2, 4, 6)},
  };
  for (const Case& c : cases) EXPECT_TRUE(c.got == c.expected) << c.name;

  // Right and bottom are smaller than left and top, so the rectangle counts as empty until
  // NormalizeRect swaps the sides.
  CRect r(10, 10, 0, 0);
  EXPECT_TRUE(r.IsRectEmpty());
  r.NormalizeRect();
  EXPECT_EQ(r, a);
  r.InflateRect(1, 2);
  EXPECT_EQ(r, CRect(-1, -2, 11, 12));
  r.DeflateRect(1, 2, 3, 4);
  EXPECT_EQ(r, CRect(0, 0, 8, 8));
  EXPECT_TRUE(a.PtInRect(CPoint(0, 0)));
  EXPECT_FALSE(a.PtInRect(CPoint(10, 5)));  // right and bottom edges are outside
  EXPECT_EQ(a.CenterPoint(), CPoint(5, 5));
  // TopLeft gives access to the corner itself: the bottom right stays put and the size shrinks to
  // 8 by 8.
  a.TopLeft() = CPoint(2, 2);
  EXPECT_EQ(a, CRect(2, 2, 10, 10));
  EXPECT_EQ(a.Size(), CSize(8, 8));
}

// Catches packed coordinates read without their sign.
TEST(GeometryTest, PointsAndSizes) {
  // The low word is 0xFFFD, which must be read as -3 and not 65533.
  CPoint p(static_cast<DWORD>(MAKELONG(-3, 7)));
  EXPECT_EQ(p, CPoint(-3, 7));
  EXPECT_EQ(p - CPoint(1, 1), CSize(-4, 6));
  EXPECT_EQ(p + CSize(3, -7), CPoint(0, 0));
  p += CSize(1, 1);
  EXPECT_EQ(p, CPoint(-2, 8));
  const RECT raw = {1, 1, 2, 2};
  EXPECT_EQ(CPoint(1, 1) + &raw, CRect(2, 2, 3, 3));
}

}  // namespace
