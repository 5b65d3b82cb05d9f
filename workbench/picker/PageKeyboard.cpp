/*
 * Turns a Tab or arrow key press into a focus move round a list of control ids. A result of false
 * means nothing was done and the message should take its usual way.
 */
#include "PageKeyboard.h"

#include <algorithm>

#include "win/window.h"

namespace picker {

bool MoveFocusInRing(CWnd& page, const MSG& msg, const std::vector<int>& ring, const std::vector<int>& arrowOwners) {
  if (msg.message != WM_KEYDOWN || ring.empty()) return false;
  const UINT key = static_cast<UINT>(msg.wParam);
  const bool arrow = key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN;
  if (!arrow && key != VK_TAB) return false;
  HWND focus = ::GetFocus();
  // Only direct children of the page count, so a focus inside a nested window is left alone.
  if (!focus || ::GetParent(focus) != page.m_hWnd) return false;
  const int id = ::GetDlgCtrlID(focus);
  if (arrow && std::find(arrowOwners.begin(), arrowOwners.end(), id) != arrowOwners.end()) return false;
  const auto at = std::find(ring.begin(), ring.end(), id);
  if (at == ring.end()) return false;
  const bool backward = key == VK_LEFT || key == VK_UP || (key == VK_TAB && ::GetKeyState(VK_SHIFT) < 0);
  const int count = static_cast<int>(ring.size());
  const int index = static_cast<int>(at - ring.begin());
  // Adding count - 1 steps back without going negative: in a ring of four, index 0 backward gives
  // 3 % 4 = 3, and index 3 forward gives 4 % 4 = 0.
  const int next = (index + (backward ? count - 1 : 1)) % count;
  ::SetFocus(::GetDlgItem(page.m_hWnd, ring[next]));
  return true;
}

}  // namespace picker
