// The mouse cursor shapes the views ask for: a cursor resource of the program's
// modules, or a system cursor (ids 32512 up). ClearCursor forgets the choice, so the
// next mouse message sets one again.
#pragma once

#include <cstdint>

class RCursor {
 public:
  static constexpr uint32_t kArrowCursor = 32512;

  // Shows the cursor; an id that no module holds shows the arrow.
  void SetCursor(uint32_t cursorId);
  void ClearCursor() { m_CursorId = 0; }
  // 0 after ClearCursor.
  uint32_t GetCursorId() const { return m_CursorId; }

 private:
  uint32_t m_CursorId = 0;
};
