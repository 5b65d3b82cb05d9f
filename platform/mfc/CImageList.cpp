/*
 * Wraps a common controls image list and forwards editing and drawing to the ImageList_ functions.
 * Objects and handles are tied together in a map that each thread has for itself: a list created
 * or attached through an object is entered as permanent, while FromHandle can give temporary
 * wrappers. Only a permanent object destroys its list, in DeleteImageList, which the destructor
 * also calls. Because the map is per thread, attach, look up and delete a list on the same thread.
 */
#include "mfc/CImageList.h"

#include "handle_map.h"
#include "mfc/CDC.h"
#include "mfc/CGdiObject.h"
#include "mfc/ModuleState.h"
#include "safe_handle.h"

IMPLEMENT_DYNCREATE(CImageList, CObject)

namespace {

zyl::mfc::HandleMap<CImageList, HIMAGELIST>& ImageLists() {
  thread_local zyl::mfc::HandleMap<CImageList, HIMAGELIST> map(
      [](CImageList& object, HIMAGELIST list) { object.m_hImageList = list; });
  return map;
}

// Lets a mask be left out: a null pointer becomes the null handle that ImageList_Add takes as no
// mask.
HBITMAP BitmapOf(const CBitmap* bitmap) { return bitmap != nullptr ? static_cast<HBITMAP>(*bitmap) : nullptr; }

}  // namespace

CImageList::~CImageList() { DeleteImageList(); }

HIMAGELIST CImageList::GetSafeHandle() const { return zyl::mfc::SafeImageListOf(this); }

CImageList* PASCAL CImageList::FromHandle(HIMAGELIST list) { return ImageLists().FromHandle(list); }

CImageList* PASCAL CImageList::FromHandlePermanent(HIMAGELIST list) { return ImageLists().Permanent(list); }

void PASCAL CImageList::DeleteTempMap() { ImageLists().DeleteTemporaries(); }

BOOL CImageList::Attach(HIMAGELIST list) {
  if (list == nullptr || m_hImageList != nullptr) return FALSE;
  if (!ImageLists().Add(list, this)) return FALSE;
  m_hImageList = list;
  return TRUE;
}

HIMAGELIST CImageList::Detach() {
  HIMAGELIST list = m_hImageList;
  if (list != nullptr) ImageLists().Remove(list, this);
  m_hImageList = nullptr;
  return list;
}

BOOL CImageList::DeleteImageList() {
  if (m_hImageList == nullptr) return FALSE;
  // A temporary wrapper never owns its list.
  const bool permanent = FromHandlePermanent(m_hImageList) == this;
  // Detach takes the object out of the map, so the ownership test above has to come first.
  HIMAGELIST list = Detach();
  return permanent ? ImageList_Destroy(list) : FALSE;
}

BOOL CImageList::AttachCreated(HIMAGELIST list) {
  if (list == nullptr) return FALSE;
  if (Attach(list)) return TRUE;
  // Attach refused, so no object owns the new list and it would leak.
  ImageList_Destroy(list);
  return FALSE;
}

BOOL CImageList::Create(int cx, int cy, UINT flags, int initial, int grow) {
  // Checked before creating, so a list already held stays as it is and none is made in vain.
  if (m_hImageList != nullptr) return FALSE;
  return AttachCreated(ImageList_Create(cx, cy, flags, initial, grow));
}

BOOL CImageList::Create(UINT bitmapId, int cx, int grow, COLORREF mask) {
  return Create(MAKEINTRESOURCEA(bitmapId), cx, grow, mask);
}

BOOL CImageList::Create(LPCSTR bitmapName, int cx, int grow, COLORREF mask) {
  if (m_hImageList != nullptr) return FALSE;
  // cx is the width of one image; the count follows from the bitmap, so one 64 pixels wide with cx
  // 16 gives 4 images.
  return AttachCreated(ImageList_LoadImageA(AfxGetResourceHandle(), bitmapName, cx, grow, mask, IMAGE_BITMAP, 0));
}

int CImageList::GetImageCount() const { return ImageList_GetImageCount(m_hImageList); }

BOOL CImageList::SetImageCount(UINT count) { return ImageList_SetImageCount(m_hImageList, count); }

BOOL CImageList::GetImageInfo(int image, IMAGEINFO* info) const {
  return ImageList_GetImageInfo(m_hImageList, image, info);
}

BOOL CImageList::GetIconSize(int* cx, int* cy) const { return ImageList_GetIconSize(m_hImageList, cx, cy); }

COLORREF CImageList::GetBkColor() const { return ImageList_GetBkColor(m_hImageList); }

COLORREF CImageList::SetBkColor(COLORREF color) { return ImageList_SetBkColor(m_hImageList, color); }

int CImageList::Add(CBitmap* bitmap, CBitmap* mask) {
  return ImageList_Add(m_hImageList, BitmapOf(bitmap), BitmapOf(mask));
}

int CImageList::Add(CBitmap* bitmap, COLORREF maskColor) {
  return ImageList_AddMasked(m_hImageList, BitmapOf(bitmap), maskColor);
}

// Index -1 makes ImageList_ReplaceIcon append; the result is the new image's index, or -1 on
// failure.
int CImageList::Add(HICON icon) { return ImageList_ReplaceIcon(m_hImageList, -1, icon); }

BOOL CImageList::Replace(int image, CBitmap* bitmap, CBitmap* mask) {
  return ImageList_Replace(m_hImageList, image, BitmapOf(bitmap), BitmapOf(mask));
}

int CImageList::Replace(int image, HICON icon) { return ImageList_ReplaceIcon(m_hImageList, image, icon); }

// Later images move down by one, so go from the highest index to the lowest when removing several.
BOOL CImageList::Remove(int image) { return ImageList_Remove(m_hImageList, image); }

BOOL CImageList::RemoveAll() { return ImageList_Remove(m_hImageList, -1); }

BOOL CImageList::Draw(CDC* dc, int image, POINT point, UINT style) const {
  return dc != nullptr && ImageList_Draw(m_hImageList, image, dc->GetSafeHdc(), point.x, point.y, style);
}

BOOL CImageList::DrawEx(CDC* dc, int image, POINT point, SIZE size, COLORREF background, COLORREF foreground,
                        UINT style) const {
  return dc != nullptr && ImageList_DrawEx(m_hImageList, image, dc->GetSafeHdc(), point.x, point.y, size.cx, size.cy,
                                           background, foreground, style);
}
