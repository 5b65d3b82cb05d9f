// The system image lists of the namespace, drawn once per size as the system icons
// are: a mask with the shape and a colour picture over it; and SHGetFileInfoA.
#include <cstring>

#include "shell_internal.h"
#include "win/codepage.h"
#include "win/commctrl.h"
#include "win/detail/user_folders.h"
#include "win/gdi.h"
#include "win/system/files.h"

namespace win::shell {
namespace {

// The order is the cell order of the image lists: DrawList adds one cell per value and IconIndexOf
// returns these numbers as indexes. kIconCount must stay last.
enum Icon { kFile, kFolder, kOpenFolder, kDesktop, kComputer, kFixed, kRemovable, kDisc, kNetwork, kHome, kPictures,
            kIconCount };

// Draws one cell in a 16-unit grid scaled to `size`, with `brush` and `pen`.
void DrawShape(HDC dc, int icon, int size, HBRUSH brush, HBRUSH accent, bool mask) {
  const int u = size / 16;
  auto box = [&](int l, int t, int r, int b, HBRUSH fill) {
    // The mask pass hands in a null accent, so there each part is painted with brush, whatever
    // fill was asked for.
    SelectObject(dc, mask ? brush : fill);
    Rectangle(dc, l * u, t * u, r * u, b * u);
  };
  switch (icon) {
    case kFile: {
      const POINT page[] = {{3 * u, 1 * u}, {10 * u, 1 * u}, {13 * u, 4 * u}, {13 * u, 15 * u}, {3 * u, 15 * u}};
      SelectObject(dc, brush);
      Polygon(dc, page, 5);
      break;
    }
    case kFolder:
    case kHome:
    case kPictures:
      box(1, 2, 7, 5, brush);
      box(1, 4, 15, 14, brush);
      if (icon == kHome) {
        const POINT roof[] = {{8 * u, 5 * u}, {12 * u, 9 * u}, {4 * u, 9 * u}};
        SelectObject(dc, mask ? brush : accent);
        Polygon(dc, roof, 3);
        box(5, 9, 11, 13, accent);
      } else if (icon == kPictures) {
        box(4, 6, 12, 12, accent);
      }
      break;
    case kOpenFolder: {
      box(1, 2, 7, 5, brush);
      box(1, 4, 13, 14, brush);
      // Polygon draws its corner points, unlike Rectangle's right edge, so 16 * u - 1 keeps the
      // flap inside the cell: 31 at size 32.
      const POINT flap[] = {{4 * u, 7 * u}, {16 * u - 1, 7 * u}, {13 * u, 14 * u}, {1 * u, 14 * u}};
      SelectObject(dc, mask ? brush : accent);
      Polygon(dc, flap, 4);
      break;
    }
    case kDesktop:
      box(1, 2, 15, 12, brush);
      box(3, 4, 13, 10, accent);
      box(6, 12, 10, 15, brush);
      break;
    case kComputer:
      box(2, 1, 14, 10, brush);
      box(4, 3, 12, 8, accent);
      box(1, 11, 15, 15, brush);
      break;
    case kDisc:
      SelectObject(dc, brush);
      Ellipse(dc, 1 * u, 1 * u, 15 * u, 15 * u);
      SelectObject(dc, mask ? brush : accent);
      // The hub is black in the mask too, so it shows as a white centre and not as a hole.
      Ellipse(dc, 6 * u, 6 * u, 10 * u, 10 * u);
      break;
    default:  // the drives: a box with a light, a network drive on a line
      box(1, 5, 15, 11, brush);
      box(11, 7, 13, 9, accent);
      if (icon == kNetwork) box(7, 11, 9, 15, brush);
      if (icon == kRemovable) box(3, 7, 9, 9, accent);
      break;
  }
}

COLORREF FillOf(int icon) {
  switch (icon) {
    case kFile: return RGB(255, 255, 255);
    case kDesktop:
    case kComputer: return RGB(192, 192, 192);
    case kDisc: return RGB(200, 200, 230);
    case kFixed:
    case kRemovable:
    case kNetwork: return RGB(160, 160, 160);
    default: return RGB(240, 200, 80);
  }
}

COLORREF AccentOf(int icon) {
  switch (icon) {
    case kOpenFolder: return RGB(255, 225, 130);
    case kHome: return RGB(200, 40, 40);
    case kPictures: return RGB(60, 140, 220);
    case kDisc: return RGB(255, 255, 255);
    case kFixed:
    case kRemovable:
    case kNetwork: return RGB(0, 200, 0);
    default: return RGB(0, 64, 160);
  }
}

// Builds each cell by drawing the same shape twice, in the mask and in the colour picture, so the
// two must agree in outline. ImageList_Add copies the pixels, which is why both bitmaps can be
// deleted after each turn.
HIMAGELIST DrawList(int size) {
  HIMAGELIST list = ImageList_Create(size, size, ILC_COLOR32 | ILC_MASK, kIconCount, 4);
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  for (int icon = 0; icon < kIconCount; ++icon) {
    // Made from the screen: a new memory DC holds a one-colour bitmap, and a bitmap compatible
    // with it would have no colours.
    HBITMAP color = CreateCompatibleBitmap(screen, size, size);
    HBITMAP mask = CreateBitmap(size, size, 1, 1, nullptr);
    const RECT all{0, 0, size, size};
    // The mask: 1 shows the background, 0 inside the shape.
    HGDIOBJ old = SelectObject(dc, mask);
    FillRect(dc, &all, HBRUSH(GetStockObject(WHITE_BRUSH)));
    // This pen stays selected for the colour pass, which gives the shapes their black outline.
    SelectObject(dc, GetStockObject(BLACK_PEN));
    DrawShape(dc, icon, size, HBRUSH(GetStockObject(BLACK_BRUSH)), nullptr, true);
    SelectObject(dc, color);
    // Outside the shape the colour picture stays black, which masked drawing needs to let the
    // background through unchanged.
    FillRect(dc, &all, HBRUSH(GetStockObject(BLACK_BRUSH)));
    HBRUSH fill = CreateSolidBrush(FillOf(icon)), accent = CreateSolidBrush(AccentOf(icon));
    DrawShape(dc, icon, size, fill, accent, false);
    // The bitmap must be out of the DC before the image list reads it and before it is deleted.
    SelectObject(dc, old);
    ImageList_Add(list, color, mask);
    DeleteObject(fill);
    DeleteObject(accent);
    DeleteObject(color);
    DeleteObject(mask);
  }
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  return list;
}

// Both lists are drawn on the first call, whichever size it wants, and then shared by all callers
// for the life of the process.
HIMAGELIST SystemList(bool small) {
  static HIMAGELIST smallList = DrawList(16);
  static HIMAGELIST largeList = DrawList(32);
  return small ? smallList : largeList;
}

bool TargetOfPath(LPCSTR path, Target& target) {
  if (!path || path[0] != '/') return false;
  target.where = Target::Where::Path;
  target.path = path;
  while (target.path.size() > 1 && target.path.back() == '/') target.path.pop_back();
  const size_t slash = target.path.find_last_of('/');
  target.name = target.path == "/" ? "/" : target.path.substr(slash + 1);
  std::string root = target.path == "/" ? "/" : target.path + "/";
  // The drive lookup wants a root with its slash, so "/mnt/disk" is asked as "/mnt/disk/". Values
  // up to DRIVE_NO_ROOT_DIR mean it is no volume, and volume stays empty.
  if (GetDriveTypeA(root.c_str()) > DRIVE_NO_ROOT_DIR) target.volume = root;
  return true;
}

}  // namespace

int IconIndexOf(const Target& target, bool open) {
  switch (target.where) {
    case Target::Where::Desktop: return kDesktop;
    case Target::Where::Computer: return kComputer;
    case Target::Where::Path: break;
  }
  // The volume is tested first, so a mount point gets a drive icon even when it is also the home
  // folder.
  if (!target.volume.empty()) {
    switch (GetDriveTypeA(target.volume.c_str())) {
      case DRIVE_REMOVABLE: return kRemovable;
      case DRIVE_CDROM: return kDisc;
      case DRIVE_REMOTE: return kNetwork;
      default: return kFixed;
    }
  }
  if (!IsFolder(target)) return kFile;
  if (target.path == AnsiFromUtf8(win::detail::HomeFolder())) return kHome;
  if (target.path == AnsiFromUtf8(win::detail::XdgUserFolder("PICTURES", "Pictures"))) return kPictures;
  // open changes only plain folders; home and pictures look the same either way.
  return open ? kOpenFolder : kFolder;
}

}  // namespace win::shell

using namespace win::shell;

DWORD_PTR SHGetFileInfoA(LPCSTR path, DWORD, SHFILEINFOA* info, UINT size, UINT flags) {
  Target target;
  const bool found = (flags & SHGFI_PIDL) ? Resolve(Target{}, reinterpret_cast<LPCITEMIDLIST>(path), target)
                                          : TargetOfPath(path, target);
  if (!found || (info && size < sizeof(SHFILEINFOA))) return 0;
  if (info) {
    // Clearing leaves fields that were not asked for at zero and gives strncpy below its closing
    // zero, as it copies one byte less than the field.
    std::memset(info, 0, sizeof *info);
    info->iIcon = IconIndexOf(target, flags & SHGFI_OPENICON);
    if (flags & SHGFI_DISPLAYNAME) {
      const std::string name = DisplayName(target, SHGDN_NORMAL);
      std::strncpy(info->szDisplayName, name.c_str(), sizeof info->szDisplayName - 1);
    }
    if (flags & SHGFI_ATTRIBUTES) info->dwAttributes = AttributesOf(target);
  }
  if (flags & SHGFI_SYSICONINDEX) return reinterpret_cast<DWORD_PTR>(SystemList(flags & SHGFI_SMALLICON));
  return 1;
}
