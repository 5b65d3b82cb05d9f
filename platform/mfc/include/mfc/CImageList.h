// An image list as an object. Like the drawing objects, the object and its list
// are tied in a per-thread map: FromHandle returns the attached object, or a
// temporary one for a list nobody attached (deleted when the thread next idles,
// never destroying the list). An attached list belongs to its object, which
// destroys it in DeleteImageList and in its destructor; Detach hands it back.
#pragma once

#include "mfc/CObject.h"
#include "mfc/Geometry.h"
#include "win/commctrl/common.h"
#include "win/commctrl/image_list.h"

class CBitmap;
class CDC;

class CImageList : public CObject {
  DECLARE_DYNCREATE(CImageList)
 public:
  CImageList() = default;
  ~CImageList() override;
  CImageList(const CImageList&) = delete;
  CImageList& operator=(const CImageList&) = delete;

  HIMAGELIST m_hImageList = nullptr;
  operator HIMAGELIST() const { return m_hImageList; }
  // Null for a null object too.
  HIMAGELIST GetSafeHandle() const;

  static CImageList* PASCAL FromHandle(HIMAGELIST list);
  static CImageList* PASCAL FromHandlePermanent(HIMAGELIST list);
  static void PASCAL DeleteTempMap();
  // FALSE for a null list, when this object holds one already or another object
  // holds this one.
  BOOL Attach(HIMAGELIST list);
  HIMAGELIST Detach();
  // Destroys the attached list; FALSE when there is none.
  BOOL DeleteImageList();

  // Each Create is FALSE when this object holds a list already or the list cannot
  // be made.
  BOOL Create(int cx, int cy, UINT flags, int initial, int grow);
  // A bitmap resource of the resource module cut into cells `cx` wide; pixels of
  // `mask` become transparent (CLR_NONE: none).
  BOOL Create(UINT bitmapId, int cx, int grow, COLORREF mask);
  BOOL Create(LPCSTR bitmapName, int cx, int grow, COLORREF mask);

  int GetImageCount() const;
  BOOL SetImageCount(UINT count);
  BOOL GetImageInfo(int image, IMAGEINFO* info) const;
  BOOL GetIconSize(int* cx, int* cy) const;
  COLORREF GetBkColor() const;
  COLORREF SetBkColor(COLORREF color);

  // Each returns the first new index, or -1.
  int Add(CBitmap* bitmap, CBitmap* mask);
  int Add(CBitmap* bitmap, COLORREF maskColor);
  int Add(HICON icon);
  BOOL Replace(int image, CBitmap* bitmap, CBitmap* mask);
  // image -1 appends; returns the index used or -1.
  int Replace(int image, HICON icon);
  BOOL Remove(int image);
  BOOL RemoveAll();

  BOOL Draw(CDC* dc, int image, POINT point, UINT style) const;
  BOOL DrawEx(CDC* dc, int image, POINT point, SIZE size, COLORREF background, COLORREF foreground,
              UINT style) const;

 private:
  BOOL AttachCreated(HIMAGELIST list);
};
