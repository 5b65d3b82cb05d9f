#include "trace_window.h"

#include <atomic>

#include "win/window.h"

namespace netcore {

namespace {

constexpr char kTraceWindowClass[] = "MfxTraceWindow";
constexpr ULONG_PTR kTraceDataId = 0x6E697774;

// The viewer found last; looked up again once it is gone.
std::atomic<HWND> gTraceWindow{nullptr};

}  // namespace

bool sendToTraceWindow(const char* text, size_t length) {
  HWND window = gTraceWindow.load();
  if (!window || !IsWindow(window)) {
    window = FindWindowA(kTraceWindowClass, nullptr);
    gTraceWindow.store(window);
  }
  if (!window) return false;
  COPYDATASTRUCT data{kTraceDataId, static_cast<DWORD>(length), const_cast<char*>(text)};
  SendMessageA(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
  return true;
}

}  // namespace netcore
