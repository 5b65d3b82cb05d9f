/*
 * Fills the grid with resource ids and reads the resource behind an item whenever its name, design
 * or picture is needed. FindReadyMade turns an index into resource bytes for both naming and
 * applying. An item holds only its id, so its type follows from its position relative to
 * m_FirstVertical, and the order of the items must not change after filling.
 */
#include "RHeadlineReadyMades.h"

#include "GridCellPicture.h"
#include "mfc/CDC.h"
#include "RBitmapImage.h"
#include "RComponentView.h"
#include "RHeadlineInterface.h"
#include "ReadyMadeResource.h"
#include "mfc/ModuleState.h"
#include "win/resource.h"

namespace {

constexpr char kHorizontalType[] = "HEADLINE";
constexpr char kVerticalType[] = "VERT_HEADLINE";

BOOL CALLBACK AddReadyMade(HMODULE, LPCSTR, LPSTR name, LONG_PTR grid) {
  // Resources named by a string are skipped, because an item can hold only a number. Returning
  // TRUE keeps the enumeration going.
  if (IS_INTRESOURCE(name))
    reinterpret_cast<RHeadlineReadyMades*>(grid)->AddItem(static_cast<unsigned int>(LOWORD(name)));
  return TRUE;
}

}  // namespace

void RHeadlineReadyMades::FillReadyMades(bool horizontal, bool vertical) {
  if (GetSafeHwnd() != nullptr) ModifyStyle(LBS_SORT, 0);
  HMODULE module = AfxGetResourceHandle();
  const auto grid = reinterpret_cast<LONG_PTR>(this);
  if (horizontal) ::EnumResourceNamesA(module, kHorizontalType, AddReadyMade, grid);
  // If 20 horizontal designs go into an empty grid, this is 20: indexes 0 to 19 are looked up as
  // HEADLINE and 20 onwards as VERT_HEADLINE.
  m_FirstVertical = GetCount();
  if (vertical) ::EnumResourceNamesA(module, kVerticalType, AddReadyMade, grid);
}

RHeadlineReadyMades::Resource RHeadlineReadyMades::FindReadyMade(int index) const {
  if (index < 0 || index >= GetCount()) return {};
  HMODULE module = AfxGetResourceHandle();
  const char* type = index < m_FirstVertical ? kHorizontalType : kVerticalType;
  HRSRC found = ::FindResourceA(module, MAKEINTRESOURCEA(GetItem(index)), type);
  if (found == nullptr) return {};
  // The bytes belong to the loaded module, so callers must not free them.
  const auto* data = static_cast<const uint8_t*>(::LockResource(::LoadResource(module, found)));
  if (data == nullptr) return {};
  return {data, ::SizeofResource(module, found)};
}

RMBCString RHeadlineReadyMades::GetReadyMadeName(int index) const {
  const Resource resource = FindReadyMade(index);
  if (resource.data == nullptr) return RMBCString();
  return readymade_resource::NameOf(resource.data, resource.size, static_cast<uint16_t>(GetItem(index)));
}

void RHeadlineReadyMades::SelectReadyMade(const RMBCString& name) {
  for (int index = 0; index < GetCount(); ++index) {
    if (GetReadyMadeName(index) == name) {
      SetCurSel(index);
      return;
    }
  }
}

void RHeadlineReadyMades::ApplyReadyMade(int index, RHeadlineInterface* headline, RComponentView* view) {
  if (headline == nullptr || view == nullptr) return;
  const Resource resource = FindReadyMade(index);
  if (resource.data == nullptr) return;
  readymade_resource::Apply(resource.data, resource.size, *headline, *view);
}

void RHeadlineReadyMades::DrawItem(LPDRAWITEMSTRUCT drawItem) {
  const int index = static_cast<int>(drawItem->itemID);
  // Windows sends item -1 when an empty list box has the focus; there is nothing to draw then.
  if (index < 0 || index >= GetCount()) return;
  HDC dc = drawItem->hDC;
  const CRect cell(drawItem->rcItem);
  const bool selected = (drawItem->itemState & ODS_SELECTED) != 0;
  CDC::FromHandle(dc)->FillSolidRect(&cell, selected ? ::GetSysColor(COLOR_HIGHLIGHT) : GetGridBackgroundColor());
  HBITMAP bitmap = Load256Bitmap(GetItem(index));
  CRect picture = grid_cell::CentredPictureRect(cell, grid_cell::BitmapSize(bitmap));
  grid_cell::CopyBitmap(dc, bitmap, picture.TopLeft());
  CRect frame = picture;
  // The frame lies one pixel outside the picture. Taking 2 off it below puts the focus rectangle
  // one pixel inside the picture.
  frame.InflateRect(1, 1);
  CDC::FromHandle(dc)->Draw3dRect(&frame, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
  if (drawItem->itemState & ODS_FOCUS) {
    CRect focus = frame;
    focus.DeflateRect(2, 2);
    ::DrawFocusRect(dc, &focus);
  }
  // The bitmap is loaded anew for each draw, so it has to be deleted here or every repaint would
  // leak a GDI handle.
  if (bitmap != nullptr) ::DeleteObject(bitmap);
}
