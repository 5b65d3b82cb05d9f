// The handle table, stock objects and the calls common to every drawing object.
#include <cstring>
#include <unordered_map>

#include "gdi_internal.h"

namespace win::gdi {

namespace {

// Owns one reference to each registered object; contexts and brushes may hold others. The counter
// starts above zero, so no object gets the null handle, and it only moves forward, so a deleted
// handle does not come to name a newer object.
struct HandleTable {
  std::unordered_map<uintptr_t, std::shared_ptr<Object>> objects;
  uintptr_t next = 0x100;
};

HandleTable& Table() {
  static HandleTable* table = new HandleTable;  // lives until exit: objects outlive statics
  return *table;
}

// Builds the object without a handle; GetStockObject marks and registers it. An index with no case
// gives null.
std::shared_ptr<Object> MakeStock(int index) {
  auto brush = [](COLORREF c, UINT style = BS_SOLID) {
    auto b = std::make_shared<Brush>();
    b->style = style;
    b->color = c;
    return b;
  };
  auto pen = [](COLORREF c, int kind) {
    auto p = std::make_shared<Pen>();
    p->style = DWORD(kind);
    p->color = c;
    return p;
  };
  auto font = [](const char* face, int height, int weight, int pitch) {
    auto f = std::make_shared<Font>();
    f->logFont.lfHeight = height;
    f->logFont.lfWeight = weight;
    f->logFont.lfCharSet = ANSI_CHARSET;
    f->logFont.lfPitchAndFamily = BYTE(pitch);
    std::strncpy(f->logFont.lfFaceName, face, LF_FACESIZE - 1);
    return f;
  };
  switch (index) {
    case WHITE_BRUSH: return brush(RGB(255, 255, 255));
    case LTGRAY_BRUSH: return brush(RGB(192, 192, 192));
    case GRAY_BRUSH: return brush(RGB(128, 128, 128));
    case DKGRAY_BRUSH: return brush(RGB(64, 64, 64));
    case BLACK_BRUSH: return brush(RGB(0, 0, 0));
    case NULL_BRUSH: return brush(0, BS_NULL);
    case DC_BRUSH: return brush(RGB(255, 255, 255));
    case WHITE_PEN: return pen(RGB(255, 255, 255), PS_SOLID);
    case BLACK_PEN: return pen(RGB(0, 0, 0), PS_SOLID);
    case DC_PEN: return pen(RGB(0, 0, 0), PS_SOLID);
    case NULL_PEN: return pen(0, PS_NULL);
    case OEM_FIXED_FONT: return font("Terminal", 12, FW_NORMAL, FIXED_PITCH | FF_MODERN);
    case ANSI_FIXED_FONT: return font("Courier", 13, FW_NORMAL, FIXED_PITCH | FF_MODERN);
    case ANSI_VAR_FONT: return font("MS Sans Serif", 13, FW_NORMAL, VARIABLE_PITCH | FF_SWISS);
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT: return font("System", 16, FW_BOLD, VARIABLE_PITCH | FF_SWISS);
    case SYSTEM_FIXED_FONT: return font("Fixedsys", 15, FW_NORMAL, FIXED_PITCH | FF_MODERN);
    // A negative height asks for a character height, while the positive ones above ask for a cell
    // height.
    case DEFAULT_GUI_FONT: return font("MS Shell Dlg", -11, FW_NORMAL, VARIABLE_PITCH | FF_SWISS);
    case DEFAULT_PALETTE: {
      auto p = std::make_shared<Palette>();
      for (const RGBQUAD& q : DefaultColorTable(4)) p->entries.push_back({q.rgbRed, q.rgbGreen, q.rgbBlue, 0});
      // The extra colours go in at index 8, so entries 0 to 7 keep their places and the former
      // entry 8 moves to 12. The default table must have at least eight entries for this.
      p->entries.insert(p->entries.begin() + 8,
                        {{192, 220, 192, 0}, {166, 202, 240, 0}, {255, 251, 240, 0}, {160, 160, 164, 0}});
      return p;
    }
    default: return nullptr;
  }
}

}  // namespace

// Recursive because locked calls nest: SelectObject takes ZYL_GDI_LOCK and then calls Find, which
// takes it too. It is never destroyed, so code that runs during static destruction can still lock
// it.
std::recursive_mutex& Mutex() {
  static std::recursive_mutex* mutex = new std::recursive_mutex;
  return *mutex;
}

// Gives the object its handle and makes the table one of its owners. The object must not be null,
// and the handle has to be written before the pointer is moved into the table.
HANDLE Register(std::shared_ptr<Object> object) {
  ZYL_GDI_LOCK;
  HandleTable& t = Table();
  uintptr_t key = t.next;
  t.next += 4;
  object->handle = reinterpret_cast<HANDLE>(key);
  t.objects.emplace(key, std::move(object));
  return reinterpret_cast<HANDLE>(key);
}

// Returns a shared reference, so the object stays alive for the caller even if its handle is
// unregistered meanwhile. An unknown or null handle gives null, and no error code is set here.
std::shared_ptr<Object> Find(HANDLE handle) {
  ZYL_GDI_LOCK;
  auto& objects = Table().objects;
  auto it = objects.find(reinterpret_cast<uintptr_t>(handle));
  return it == objects.end() ? nullptr : it->second;
}

// Drops only the table's reference; the object itself lives on while anyone else holds it. An
// unknown handle is ignored.
void Unregister(HANDLE handle) {
  ZYL_GDI_LOCK;
  Table().objects.erase(reinterpret_cast<uintptr_t>(handle));
}

// The type check is what makes the downcast valid, since handles of every kind share one table.
// Setting an error code is left to the caller.
std::shared_ptr<Dc> FindDc(HDC dc) {
  auto object = Find(dc);
  if (!object || (object->type != OBJ_DC && object->type != OBJ_MEMDC)) return nullptr;
  return std::static_pointer_cast<Dc>(object);
}

}  // namespace win::gdi

using namespace win::gdi;

// Creates each stock object on first request and caches its handle, so the same index gives the
// same handle from then on. DC_PEN is the highest index accepted and sizes the cache. An index
// without an object is not cached and gives null each time.
HGDIOBJ GetStockObject(int index) {
  ZYL_GDI_LOCK;
  static HGDIOBJ stock[DC_PEN + 1] = {};
  if (index < 0 || index > DC_PEN) return nullptr;
  if (!stock[index]) {
    auto object = MakeStock(index);
    if (!object) return nullptr;
    object->stock = true;
    stock[index] = Register(object);
  }
  return stock[index];
}

// Swaps one object in the context's state and returns the handle of the one it replaces, so that
// the caller can put it back later. The state shares ownership, which lets a selected pen, brush
// or font outlive its handle.
HGDIOBJ SelectObject(HDC dcHandle, HGDIOBJ handle) {
  ZYL_GDI_LOCK;
  auto dc = FindDc(dcHandle);
  auto object = Find(handle);
  if (!dc || !object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  DcState& s = dc->state;
  HGDIOBJ previous = nullptr;
  switch (object->type) {
    case OBJ_PEN:
      // Read before the assignment, which may release the last reference to the old pen.
      previous = s.pen ? s.pen->handle : nullptr;
      s.pen = std::static_pointer_cast<Pen>(object);
      return previous;
    case OBJ_BRUSH:
      previous = s.brush ? s.brush->handle : nullptr;
      s.brush = std::static_pointer_cast<Brush>(object);
      return previous;
    case OBJ_FONT:
      previous = s.font ? s.font->handle : nullptr;
      s.font = std::static_pointer_cast<Font>(object);
      return previous;
    // For a region the result is the clip call's complexity code cast to a handle, not a previous
    // object.
    case OBJ_REGION: return reinterpret_cast<HGDIOBJ>(static_cast<intptr_t>(SelectClipRgn(dcHandle, HRGN(handle))));
    case OBJ_BITMAP: {
      auto bitmap = std::static_pointer_cast<Bitmap>(object);
      // Only memory contexts accept a bitmap; others are refused without an error code.
      if (dc->kind != DcKind::memory) return nullptr;
      // Has to come before the count test, which would otherwise refuse a bitmap already selected
      // in this very context.
      if (bitmap == s.bitmap) return handle;
      // A bitmap draws in one context at a time.
      if (bitmap->selectedCount > 0 && !bitmap->stock) return nullptr;
      previous = s.bitmap ? s.bitmap->handle : nullptr;
      SelectBitmapInto(*dc, bitmap);
      return previous;
    }
    default: SetLastError(ERROR_INVALID_PARAMETER); return nullptr;
  }
}

BOOL DeleteObject(HGDIOBJ handle) {
  ZYL_GDI_LOCK;
  auto object = Find(handle);
  if (!object || object->type == OBJ_DC || object->type == OBJ_MEMDC) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // Stock objects report success but stay registered, because GetStockObject keeps handing out the
  // cached handle.
  if (object->stock) return TRUE;
  // A selected bitmap is refused outright, unlike pens, brushes and fonts, which can be deleted
  // while in use.
  if (object->type == OBJ_BITMAP && static_cast<Bitmap&>(*object).selectedCount > 0) return FALSE;
  // Contexts that still hold the object keep it alive until they let it go.
  Unregister(handle);
  return TRUE;
}

int GetObjectA(HANDLE handle, int size, LPVOID buffer) {
  ZYL_GDI_LOCK;
  auto object = Find(handle);
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  // With no buffer the answer is the size needed. Otherwise the data is cut to the caller's size
  // and the bytes copied are returned: a size of 4 for a pen copies and returns 4.
  auto give = [&](const void* data, int bytes) {
    if (!buffer) return bytes;
    if (size <= 0) return 0;
    int n = size < bytes ? size : bytes;
    std::memcpy(buffer, data, size_t(n));
    return n;
  };
  switch (object->type) {
    case OBJ_PEN: {
      auto& p = static_cast<Pen&>(*object);
      LOGPEN lp{UINT(p.style), {p.width, 0}, p.color};
      return give(&lp, sizeof lp);
    }
    case OBJ_BRUSH: {
      auto& b = static_cast<Brush&>(*object);
      LOGBRUSH lb{b.style, b.color, ULONG_PTR(b.hatch)};
      return give(&lb, sizeof lb);
    }
    case OBJ_FONT: return give(&static_cast<Font&>(*object).logFont, sizeof(LOGFONTA));
    case OBJ_PAL: {
      // A palette reports only its number of entries; the colours come from GetPaletteEntries.
      WORD count = WORD(static_cast<Palette&>(*object).entries.size());
      return give(&count, sizeof count);
    }
    case OBJ_BITMAP: {
      auto& b = static_cast<Bitmap&>(*object);
      DIBSECTION ds{};
      ds.dsBm.bmWidth = b.surface.width;
      ds.dsBm.bmHeight = b.surface.height;
      // A DIB reports its surface's real stride, other bitmaps a computed one that need not match
      // how the surface is stored.
      ds.dsBm.bmWidthBytes = b.dib ? b.surface.stride : StrideFor(b.surface.width, b.surface.bpp, 2);
      ds.dsBm.bmPlanes = 1;
      ds.dsBm.bmBitsPixel = WORD(b.surface.bpp);
      ds.dsBm.bmBits = b.dibBits;
      // A DIB gives the full DIBSECTION only if the buffer can hold all of it or only the size is
      // asked for. A smaller buffer, such as one sized for BITMAP, gets the plain BITMAP part.
      if (b.dib && (!buffer || size >= int(sizeof(DIBSECTION)))) {
        ds.dsBmih = b.dibHeader;
        for (int i = 0; i < 3; ++i) ds.dsBitfields[i] = b.surface.masks[i];
        return give(&ds, sizeof ds);
      }
      return give(&ds.dsBm, sizeof(BITMAP));
    }
    default: return 0;
  }
}

// Objects store the OBJ_ constant itself as their type, so it needs no translation. Zero means an
// unknown handle.
DWORD GetObjectType(HGDIOBJ handle) {
  auto object = Find(handle);
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  return object->type;
}

// The raw pointer is enough here because the context keeps the object alive and the lock is held
// until the handle is read. An empty slot or an unlisted type gives null without an error code.
HGDIOBJ GetCurrentObject(HDC dcHandle, UINT type) {
  ZYL_GDI_LOCK;
  auto dc = FindDc(dcHandle);
  if (!dc) return nullptr;
  const DcState& s = dc->state;
  const Object* o = nullptr;
  switch (type) {
    case OBJ_PEN: o = s.pen.get(); break;
    case OBJ_BRUSH: o = s.brush.get(); break;
    case OBJ_FONT: o = s.font.get(); break;
    case OBJ_PAL: o = s.palette.get(); break;
    case OBJ_BITMAP: o = s.bitmap.get(); break;
    default: return nullptr;
  }
  return o ? o->handle : nullptr;
}

// Checks only that the handle is known; no state is reset.
BOOL UnrealizeObject(HGDIOBJ handle) { return Find(handle) ? TRUE : FALSE; }

BOOL GdiFlush() { return TRUE; }
