// Cursors: the system cursors as fixed handles, the current cursor and its
// position. Showing the cursor's shape is the display backend's job.
#include <atomic>

#include "input.h"
#include "wm.h"
#include "win/detail/cursor.h"

namespace {

// System cursor handles are this base plus the resource id: 32512 becomes 0xC0007F00. No cursor
// object stands behind them.
constexpr uintptr_t kSystemCursorBase = 0xC0000000u;
// Atomic because it is read and replaced without the window manager's lock.
std::atomic<win::detail::CursorLoader> gLoader{nullptr};

// The accepted ids form two ranges with a gap at 32647.
bool IsSystemCursorId(ULONG_PTR id) {
  return (id >= 32512 && id <= 32516) || (id >= 32640 && id <= 32651 && id != 32647);
}

}  // namespace

namespace win::detail {

void SetCursorLoader(CursorLoader loader) { gLoader.store(loader); }

// Reverses the handle arithmetic of LoadCursorA. Null, handles below the base and offsets that are
// no system id all give 0.
int SystemCursorId(HCURSOR cursor) {
  auto v = reinterpret_cast<uintptr_t>(cursor);
  if (v < kSystemCursorBase) return 0;
  ULONG_PTR id = v - kSystemCursorBase;
  return IsSystemCursorId(id) ? static_cast<int>(id) : 0;
}

}  // namespace win::detail

using namespace win::wm;

// Without an instance, `name` must be a numeric system id. With one, the registered loader
// decides, and having no loader is reported like a cursor that was not found.
HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name) {
  if (!instance) {
    auto id = reinterpret_cast<ULONG_PTR>(name);
    if (!IS_INTRESOURCE(name) || !IsSystemCursorId(id)) {
      SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
      return nullptr;
    }
    return reinterpret_cast<HCURSOR>(kSystemCursorBase + id);
  }
  win::detail::CursorLoader loader = gLoader.load();
  HCURSOR c = loader ? loader(instance, name) : nullptr;
  if (!c) SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
  return c;
}

HCURSOR SetCursor(HCURSOR cursor) {
  Guard g(Mutex());
  State& s = S();
  HCURSOR old = s.cursor;
  // The backend is told only of a real change, and while the lock is held.
  if (old != cursor) {
    s.cursor = cursor;
    Backend().CursorChanged(cursor);
  }
  return old;
}

HCURSOR GetCursor() {
  Guard g(Mutex());
  return S().cursor;
}

// Returns the count after the change; showing and hiding calls must balance to bring it back.
int ShowCursor(BOOL show) {
  Guard g(Mutex());
  return show ? ++S().cursorShowCount : --S().cursorShowCount;
}

BOOL GetCursorPos(LPPOINT point) {
  if (!point) return FALSE;
  Guard g(Mutex());
  *point = S().cursorPos;
  return TRUE;
}

BOOL SetCursorPos(int x, int y) {
  POINT p{x, y};
  {
    Guard g(Mutex());
    State& s = S();
    if (s.clipCursorSet) {
      // Right and bottom are exclusive: with a clip from 0 to 100, x = 250 becomes 99. If the clip
      // is empty, the outer max settles on its left or top edge.
      p.x = std::max<LONG>(s.clipCursor.left, std::min<LONG>(p.x, s.clipCursor.right - 1));
      p.y = std::max<LONG>(s.clipCursor.top, std::min<LONG>(p.y, s.clipCursor.bottom - 1));
    }
  }
  // Called after the lock's scope has ended. The stored position is not written here.
  InjectMouseMove(p);  // moving the cursor is a mouse move for the window under it
  return TRUE;
}

BOOL ClipCursor(const RECT* rect) {
  Guard g(Mutex());
  State& s = S();
  // Null lifts the restriction; the old rectangle stays stored but is ignored while the flag is
  // false.
  s.clipCursorSet = rect != nullptr;
  if (rect) s.clipCursor = *rect;
  return TRUE;
}

BOOL GetClipCursor(LPRECT rect) {
  if (!rect) return FALSE;
  Guard g(Mutex());
  State& s = S();
  SIZE screen = Backend().ScreenSize();
  *rect = s.clipCursorSet ? s.clipCursor : RECT{0, 0, screen.cx, screen.cy};
  return TRUE;
}
