/*
 * Draws cells from bitmap resources through three kinds of image list and a grid control, then
 * reads single pixels back to judge the result. Each list test loads test bitmaps, and those that
 * draw paint onto a canvas prefilled with a flat colour, so an untouched pixel can be told from a
 * painted one. Wiping the canvas between draws keeps an earlier cell from passing for a later one.
 * The last test puts a list behind a real child window and reads the window's own pixels.
 */
#include <gtest/gtest.h>

#include "RBitmapImageList.h"
#include "RDcDrawingSurface.h"
#include "RImageGridCtrl.h"
#include "RWindowsImage.h"
#include "RWindowsImageList.h"
#include "canvas.h"
#include "host_window.h"
#include "mfc/Geometry.h"
#include "mfc/Exceptions.h"
#include "shell_test_ids.h"

namespace {

constexpr COLORREF kMagenta = RGB(255, 0, 255);
// Differs from magenta and from each grid colour, so finding it after a draw means that pixel was
// left alone.
constexpr COLORREF kBackground = RGB(200, 200, 200);

// Cell k of the grid fixture is filled with colour k + 1 of this table.
const COLORREF kGridColors[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255),
                                RGB(255, 255, 0), RGB(0, 255, 255), RGB(128, 0, 0)};

TEST(RBitmapImageListTest, CellsOfAGridAndIndexPastTheEndRefused) {
  RBitmapImageList list;
  ASSERT_TRUE(list.Create(IDB_GRID, 32, 32));
  EXPECT_EQ(list.GetCellCount(), 6);
  int32_t x = 0, y = 0;
  // Six cells with cell 4 at (32, 32) means three columns: 4 % 3 = 1 gives x = 32, and 4 / 3 = 1
  // gives y = 32.
  ASSERT_TRUE(list.GetCellOrigin(4, x, y));
  EXPECT_EQ(x, 32);
  EXPECT_EQ(y, 32);

  Canvas canvas(40, 40, kBackground);
  RDcDrawingSurface surface;
  surface.Initialize(*canvas.dc());
  for (int index = 0; index < 6; ++index) {
    ASSERT_TRUE(list.DrawCell(surface, index, RRect<int32_t>(0, 0, 32, 32), RBitmapImageList::kOpaque));
    EXPECT_EQ(canvas.At(16, 16), kGridColors[index]) << "cell " << index;
  }
  // Cell 5 is still on the canvas here; without the wipe, the last check could not show that the
  // refused draws painted nothing.
  canvas.dc()->FillSolidRect(0, 0, 40, 40, kBackground);
  EXPECT_FALSE(list.DrawCell(surface, 6, RRect<int32_t>(0, 0, 32, 32), RBitmapImageList::kOpaque));
  EXPECT_FALSE(list.DrawCell(surface, -1, RRect<int32_t>(0, 0, 32, 32), RBitmapImageList::kOpaque));
  EXPECT_EQ(canvas.At(16, 16), kBackground);
  surface.DetachDCs();
}

TEST(RBitmapImageListTest, MaskLeavesTheTransparentColourOut) {
  RBitmapImageList list;
  ASSERT_TRUE(list.Create(IDB_GRID, 32, 32, static_cast<int32_t>(kMagenta)));
  ASSERT_TRUE(list.HasMask());
  Canvas canvas(32, 32, kBackground);
  RDcDrawingSurface surface;
  surface.Initialize(*canvas.dc());
  ASSERT_TRUE(list.DrawCell(surface, 1, RRect<int32_t>(0, 0, 32, 32), RBitmapImageList::kThroughMask));
  EXPECT_EQ(canvas.At(1, 1), kBackground);  // the magenta corner
  EXPECT_EQ(canvas.At(16, 16), kGridColors[1]);
  // The mask takes effect by draw mode: the same list, drawn opaque, paints its magenta corner.
  ASSERT_TRUE(list.DrawCell(surface, 1, RRect<int32_t>(0, 0, 32, 32), RBitmapImageList::kOpaque));
  EXPECT_EQ(canvas.At(1, 1), kMagenta);
  surface.DetachDCs();
}

// Here failure is a false return, and the list stays empty after it.
TEST(RBitmapImageListTest, MissingBitmapAndBadCellSizesFail) {
  RBitmapImageList list;
  EXPECT_FALSE(list.Create(IDB_GRID + 100, 32, 32));
  EXPECT_FALSE(list.Create(IDB_GRID, 0, 32));
  EXPECT_EQ(list.GetCellCount(), 0);
}

TEST(RWindowsImageListTest, OpaqueTransparentAndDisabledCells) {
  RWindowsImageList list;
  ASSERT_TRUE(list.Create(IDB_STRIP, 32, kMagenta));
  EXPECT_EQ(list.GetCellCount(), 2);
  Canvas canvas(40, 20, kBackground);

  // The fourth argument picks the cell and the fifth the style; the result is 1 for a drawn cell
  // and 0 for an index past the end.
  ASSERT_EQ(list.DrawCell(canvas.dc(), 0, 0, 1, 0), 1);
  EXPECT_EQ(canvas.At(0, 0), kMagenta);
  EXPECT_EQ(canvas.At(16, 8), RGB(0, 0, 255));

  canvas.dc()->FillSolidRect(0, 0, 40, 20, kBackground);
  ASSERT_EQ(list.DrawCell(canvas.dc(), 0, 0, 0, RWindowsImageList::kTransparent), 1);
  EXPECT_EQ(canvas.At(0, 0), kBackground);
  EXPECT_EQ(canvas.At(16, 8), RGB(255, 0, 0));

  // Embossed: the shape in the shadow colour, its copy one pixel down-right in the highlight.
  canvas.dc()->FillSolidRect(0, 0, 40, 20, kBackground);
  ASSERT_EQ(list.DrawCell(canvas.dc(), 0, 0, 0, RWindowsImageList::kDisabled), 1);
  EXPECT_EQ(canvas.At(0, 0), kBackground);
  EXPECT_EQ(canvas.At(8, 4), ::GetSysColor(COLOR_3DSHADOW));
  // The shape's pixel (23, 11) moved by (1, 1) lands on (24, 12), outside the shape, so the
  // highlight is not covered by the shadow there.
  EXPECT_EQ(canvas.At(24, 12), ::GetSysColor(COLOR_3DHILIGHT));

  EXPECT_EQ(list.DrawCell(canvas.dc(), 0, 0, 2, 0), 0);
}

// No pixel checked has the colour RGB(1, 2, 3), so nothing is left out: the magenta corner is
// painted and the draw still succeeds.
TEST(RWindowsImageListTest, TransparentColourAbsentDrawsOpaque) {
  RWindowsImageList list;
  ASSERT_TRUE(list.Create(IDB_STRIP, 32, RGB(1, 2, 3)));
  Canvas canvas(32, 16, kBackground);
  ASSERT_EQ(list.DrawCell(canvas.dc(), 0, 0, 0, RWindowsImageList::kTransparent), 1);
  EXPECT_EQ(canvas.At(0, 0), kMagenta);
}

TEST(RWindowsImageListTest, MissingBitmapThrowsTheResourceException) {
  RWindowsImageList list;
  bool thrown = false;
  try {
    list.Create(IDB_STRIP + 100, 32);
  } catch (CResourceException* error) {
    thrown = true;
    // MFC throws its exceptions by pointer, so the handler that ends one must free it with Delete.
    error->Delete();
  }
  EXPECT_TRUE(thrown);
}

TEST(RWindowsImageTest, AddStopsAtTheCapacityAndCellsStretch) {
  RWindowsImage strip;
  // The bitmap given here sets the cell size but fills no cell: both places are still free for the
  // two Add calls, and the third is refused.
  ASSERT_EQ(strip.Create(2, IDB_GREEN), 1);
  int width = 0, height = 0;
  strip.GetCellSize(width, height);
  EXPECT_EQ(width, 32);
  EXPECT_EQ(height, 32);
  EXPECT_TRUE(strip.Add(IDB_YELLOW));
  EXPECT_TRUE(strip.Add(IDB_GREEN));
  EXPECT_FALSE(strip.Add(IDB_YELLOW));
  EXPECT_EQ(strip.GetCount(), 2);
  EXPECT_EQ(strip.GetCapacity(), 2);

  Canvas canvas(32, 32, kBackground);
  ASSERT_TRUE(strip.DrawCell(canvas.dc(), 0, 0, 0));
  EXPECT_EQ(canvas.At(31, 31), RGB(255, 255, 0));  // 16 x 16 stretched over the cell
  ASSERT_TRUE(strip.DrawCell(canvas.dc(), 0, 0, 1));
  EXPECT_EQ(canvas.At(0, 0), RGB(0, 255, 0));
  EXPECT_FALSE(strip.DrawCell(canvas.dc(), 0, 0, 2));
}

}  // namespace

namespace {

// Catches a grid that shows the wrong number of cells or draws a cell off-centre.
TEST(RImageGridCtrlTest, ShowsEveryCellOfTheListCentred) {
  HostWindow host(400, 200);
  RImageGridCtrl grid;
  ASSERT_TRUE(grid.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_NOTIFY, CRect(0, 0, 396, 120), &host, 60));
  RBitmapImageList list;
  ASSERT_TRUE(list.Create(IDB_GRID, 32, 32, static_cast<int32_t>(kMagenta)));
  // 396 / 11 = 36 and 120 / 3 = 40, which leaves a margin around a 32 x 32 picture.
  grid.SizeCellsToClient(11, 3);
  grid.SetImageList(&list);
  EXPECT_EQ(grid.GetCount(), 6);
  EXPECT_EQ(grid.GetNumCols(), 11);
  // The second argument caps the cells shown, here 4 of the list's 6.
  grid.SetImageList(&list, 4);
  EXPECT_EQ(grid.GetCount(), 4);
  // Painting arrives as window messages, so they must be handled before any pixel is read.
  win::headless::PumpMessages();
  const CRect cell = grid.GetCellRect(2);
  const CPoint centre = cell.CenterPoint();
  EXPECT_EQ(PixelAt(grid.m_hWnd, centre.x, centre.y), kGridColors[2]);
  EXPECT_EQ(PixelAt(grid.m_hWnd, cell.left, cell.top), ::GetSysColor(COLOR_3DSHADOW));
  EXPECT_TRUE(SaveLook(host.m_hWnd, "image_grid.png"));
}

}  // namespace
