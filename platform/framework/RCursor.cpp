/*
 * Loads a cursor and makes it current: ids from kArrowCursor upwards come from the system, lower
 * ones from the program's resources, and the system arrow replaces one that cannot be loaded.
 */
#include "RCursor.h"

#include "win/module.h"
#include "win/window.h"

void RCursor::SetCursor(uint32_t cursorId) {
  m_CursorId = cursorId;
  HCURSOR cursor = nullptr;
  if (cursorId >= kArrowCursor) {
    cursor = ::LoadCursorA(nullptr, MAKEINTRESOURCEA(cursorId));
  } else {
    cursor = ::LoadCursorA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(cursorId));
  }
  if (cursor == nullptr) cursor = ::LoadCursorA(nullptr, MAKEINTRESOURCEA(kArrowCursor));
  ::SetCursor(cursor);
}
