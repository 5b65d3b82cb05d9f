/*
 * Small helpers for dialogs and windows: screen properties, moving a window's children, filling a
 * combo box, the default font, and line-break conversion for text. They keep no state of their own
 * and work independently of each other.
 */
#include "FrameworkUIHelpers.h"

#include <string>

#include "RResourceManager.h"
#include "StringIds.h"
#include "mfc/CComboBox.h"
#include "mfc/CWnd.h"
#include "win/window.h"

namespace {

constexpr uint32_t kDefaultFontStringId = kStrDefaultFace;

}  // namespace

int32_t GetScreenColorDepth() {
  HDC screen = ::GetDC(nullptr);
  // Colour bits may be spread over planes, so both factors count: 32 bits in 1 plane give 32.
  const int32_t depth = ::GetDeviceCaps(screen, BITSPIXEL) * ::GetDeviceCaps(screen, PLANES);
  ::ReleaseDC(nullptr, screen);
  return depth;
}

RIntSize GetScreenResolution() {
  return RIntSize(::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
}

HPALETTE tbitGetScreenPalette() { return static_cast<HPALETTE>(::GetStockObject(DEFAULT_PALETTE)); }

void MoveChildWindows(CWnd* parent, int dx, int dy, bool repaint) {
  if (parent == nullptr || parent->GetSafeHwnd() == nullptr) return;
  // Visits direct children only; deeper windows move along with their parents.
  for (HWND child = ::GetWindow(parent->GetSafeHwnd(), GW_CHILD); child != nullptr;
       child = ::GetWindow(child, GW_HWNDNEXT)) {
    RECT rect{};
    ::GetWindowRect(child, &rect);
    // The window rectangle is in screen coordinates, while a child is placed in its parent's
    // client coordinates.
    POINT topLeft{rect.left, rect.top};
    ::ScreenToClient(parent->GetSafeHwnd(), &topLeft);
    ::MoveWindow(child, topLeft.x + dx, topLeft.y + dy, rect.right - rect.left, rect.bottom - rect.top,
                 repaint ? TRUE : FALSE);
  }
}

// Replaces the box's contents with the pieces between the bars. Empty pieces are dropped, so
// "a||b" adds "a" and "b".
void ParseAndPutInComboBox(const RMBCString& list, CComboBox& comboBox) {
  comboBox.ResetContent();
  const std::string text = list.GetBuffer();
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('|', start);
    if (end == std::string::npos) end = text.size();
    if (end > start) comboBox.AddString(text.substr(start, end - start).c_str());
    // After the last piece this passes the text's size, which ends the loop.
    start = end + 1;
  }
}

RMBCString GetDefaultFont() {
  const RMBCString face = RResourceManager::GetResourceManager().GetResourceString(kDefaultFontStringId);
  return face.IsEmpty() ? RMBCString("Arial") : face;
}

// Turns each kind of line break into CR LF: "a\nb" and "a\rb" both become "a\r\nb".
RMBCString FormatStringForEditCtrl(const RMBCString& text) {
  std::string result;
  const std::string source = text.GetBuffer();
  for (size_t index = 0; index < source.size(); ++index) {
    const char c = source[index];
    if (c == '\r') {
      result += "\r\n";
      // An LF right after the CR belongs to the same break; without the skip it would give a
      // second one.
      if (index + 1 < source.size() && source[index + 1] == '\n') ++index;
    } else if (c == '\n') {
      result += "\r\n";
    } else {
      result += c;
    }
  }
  return RMBCString(result.c_str());
}

RMBCString StripOutNewlineChars(const RMBCString& text) {
  std::string result;
  for (const char* c = text.GetBuffer(); *c != '\0'; ++c) {
    if (*c != '\r' && *c != '\n') result += *c;
  }
  return RMBCString(result.c_str());
}
