/*
 * Checks who owns an image list handle and how images move through a list. The first test passes
 * one raw handle between temporary and attached objects and ends by destroying it through its last
 * owner; the second builds a list from a painted strip and reads a drawn pixel back.
 */
#include "mfc/CImageList.h"

#include <gtest/gtest.h>

#include "mfc/CDC.h"
#include "mfc/CGdiObject.h"
#include "win/gdi.h"

namespace {

// Catches temporary objects that destroy lists they do not own, or FromHandle
// that does not find the attached object.
TEST(CImageListTest, HandleMapAndOwnership) {
  HIMAGELIST raw = ImageList_Create(16, 16, ILC_COLOR32, 0, 4);
  ASSERT_NE(raw, nullptr);
  CImageList* temporary = CImageList::FromHandle(raw);
  ASSERT_NE(temporary, nullptr);
  EXPECT_EQ(CImageList::FromHandle(raw), temporary);
  EXPECT_EQ(CImageList::FromHandlePermanent(raw), nullptr);
  // This destroys the wrapper, so the temporary pointer must not be used after it.
  CImageList::DeleteTempMap();
  EXPECT_EQ(ImageList_GetImageCount(raw), 0);  // still alive

  {
    CImageList owner;
    ASSERT_TRUE(owner.Attach(raw));
    EXPECT_EQ(CImageList::FromHandle(raw), &owner);
    CImageList other;
    // A handle with a permanent object is refused to a second one, as both would otherwise destroy
    // it.
    EXPECT_FALSE(other.Attach(raw));
    EXPECT_EQ(owner.Detach(), raw);
    EXPECT_EQ(CImageList::FromHandlePermanent(raw), nullptr);
  }
  EXPECT_EQ(ImageList_GetImageCount(raw), 0);  // a detached list survives its object

  CImageList owner;
  ASSERT_TRUE(owner.Attach(raw));
  EXPECT_TRUE(owner.DeleteImageList());
  EXPECT_EQ(owner.GetSafeHandle(), nullptr);
  EXPECT_EQ(CImageList::FromHandlePermanent(raw), nullptr);
}

// Catches Create overwriting a held list, or Add/Replace/Remove not reaching it.
TEST(CImageListTest, CreateAddReplaceRemoveDraw) {
  CImageList list;
  ASSERT_TRUE(list.Create(8, 8, ILC_COLOR32 | ILC_MASK, 0, 2));
  HIMAGELIST held = list.GetSafeHandle();
  EXPECT_FALSE(list.Create(4, 4, ILC_COLOR32, 0, 1));
  EXPECT_EQ(list.GetSafeHandle(), held);

  CBitmap strip;
  CDC screen;
  ASSERT_TRUE(screen.CreateCompatibleDC(nullptr));
  ASSERT_TRUE(strip.CreateBitmap(24, 8, 1, 32, nullptr));  // three cells
  CBitmap* old = screen.SelectObject(&strip);
  // Red fills the whole strip and blue then covers x 8 to 15, giving cells red, blue, red. With
  // red as the mask colour, only the middle cell has visible pixels.
  screen.FillSolidRect(CRect(0, 0, 24, 8), RGB(255, 0, 0));
  screen.FillSolidRect(CRect(8, 0, 16, 8), RGB(0, 0, 255));
  // A bitmap can be selected into only one device context at a time, so the strip is released
  // before the list reads it.
  screen.SelectObject(old);
  EXPECT_EQ(list.Add(&strip, RGB(255, 0, 0)), 0);
  EXPECT_EQ(list.GetImageCount(), 3);
  EXPECT_TRUE(list.Replace(2, &strip, nullptr));
  // Removing image 0 moves the blue cell from index 1 to 0, where Draw looks for it.
  EXPECT_TRUE(list.Remove(0));
  EXPECT_EQ(list.GetImageCount(), 2);

  CBitmap target;
  ASSERT_TRUE(target.CreateBitmap(8, 8, 1, 32, nullptr));
  screen.SelectObject(&target);
  screen.FillSolidRect(CRect(0, 0, 8, 8), RGB(0, 255, 0));
  EXPECT_TRUE(list.Draw(&screen, 0, CPoint(0, 0), ILD_TRANSPARENT));  // the blue cell
  EXPECT_EQ(screen.GetPixel(3, 3), RGB(0, 0, 255));
  // target is destroyed before screen, so it must be deselected first.
  screen.SelectObject(old);

  EXPECT_EQ(list.SetBkColor(RGB(1, 2, 3)), CLR_NONE);
  EXPECT_EQ(list.GetBkColor(), RGB(1, 2, 3));
  EXPECT_TRUE(list.RemoveAll());
  EXPECT_EQ(list.GetImageCount(), 0);
}

}  // namespace
