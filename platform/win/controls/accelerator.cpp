// Accelerator tables: loaded from resources or made from ACCEL entries, and
// TranslateAcceleratorA, which turns matching keys into WM_COMMAND.
#include <map>
#include <mutex>
#include <vector>

#include "menu_internal.h"
#include "win/resource_readers.h"

using namespace win::controls;

namespace {

// The mutex guards both the map and the counter. A handle is only a key into the map and points to
// no memory, so it must not be dereferenced.
struct AccelStore {
  std::mutex mutex;
  std::map<HACCEL, std::vector<ACCEL>> tables;
  uintptr_t next = 0xACC000;
};

AccelStore& Store() {
  static AccelStore store;
  return store;
}

HACCEL NewTable(std::vector<ACCEL> entries) {
  AccelStore& s = Store();
  std::lock_guard lock(s.mutex);
  // Advanced under the lock, so two threads cannot get the same handle. The first is 0xACC004, and
  // destroying a table does not free its number for reuse.
  auto handle = reinterpret_cast<HACCEL>(s.next += 4);
  s.tables[handle] = std::move(entries);
  return handle;
}

// GetKeyState reports a held key in the high bit; the low bit is the toggle state and is masked
// off.
bool Down(int key) { return (GetKeyState(key) & 0x8000) != 0; }

bool Matches(const ACCEL& a, const MSG& msg) {
  // Alt counts as held if the key state says so or if a system key message carries the Alt bit in
  // the high word of lParam.
  bool alt = Down(VK_MENU) || ((msg.message == WM_SYSKEYDOWN || msg.message == WM_SYSCHAR) && (HIWORD(msg.lParam) & KF_ALTDOWN));
  if (a.fVirt & FVIRTKEY) {
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return false;
    if (msg.wParam != a.key) return false;
    // Modifiers must match exactly, not merely be present: an entry for Ctrl+S does not fire while
    // Shift is also down.
    return ((a.fVirt & FSHIFT) != 0) == Down(VK_SHIFT) && ((a.fVirt & FCONTROL) != 0) == Down(VK_CONTROL) &&
           ((a.fVirt & FALT) != 0) == alt;
  }
  if (msg.message != WM_CHAR && msg.message != WM_SYSCHAR) return false;
  // Shift and Control are not compared, since they have already shaped the character in wParam.
  return msg.wParam == a.key && ((a.fVirt & FALT) != 0) == alt;
}

}  // namespace

HACCEL CreateAcceleratorTableA(const ACCEL* entries, int count) {
  if (!entries || count <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // The entries are copied, so the caller may release its array afterwards.
  return NewTable(std::vector<ACCEL>(entries, entries + count));
}

HACCEL LoadAcceleratorsA(HINSTANCE instance, LPCSTR name) {
  auto bytes = zyl::win::resource::resource_bytes(instance, name, RT_ACCELERATOR);
  if (!bytes) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  auto parsed = zyl::win::resource::read_accelerators(*bytes);
  if (!parsed) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // Only the five known flag bits are kept from the resource; others do not reach the table.
  std::vector<ACCEL> entries;
  for (const auto& a : *parsed)
    entries.push_back(ACCEL{static_cast<BYTE>(a.flags & (FVIRTKEY | FNOINVERT | FSHIFT | FCONTROL | FALT)), a.key, a.command});
  return NewTable(std::move(entries));
}

BOOL DestroyAcceleratorTable(HACCEL table) {
  AccelStore& s = Store();
  std::lock_guard lock(s.mutex);
  // An unknown handle, or one already destroyed, answers FALSE.
  return s.tables.erase(table) ? TRUE : FALSE;
}

int CopyAcceleratorTableA(HACCEL table, LPACCEL entries, int count) {
  AccelStore& s = Store();
  std::lock_guard lock(s.mutex);
  auto it = s.tables.find(table);
  if (it == s.tables.end()) return 0;
  int n = static_cast<int>(it->second.size());
  // A null array asks for the number of entries, whatever count says.
  if (!entries) return n;
  int copied = std::min(n, count);
  for (int i = 0; i < copied; ++i) entries[i] = it->second[static_cast<size_t>(i)];
  return copied;
}

// Returns 1 when the message was used up, including the disabled case, so the caller should not
// dispatch it further; 0 leaves it to normal handling.
int TranslateAcceleratorA(HWND hwnd, HACCEL table, LPMSG msg) {
  if (!hwnd || !msg) return 0;
  UINT m = msg->message;
  if (m != WM_KEYDOWN && m != WM_SYSKEYDOWN && m != WM_CHAR && m != WM_SYSCHAR) return 0;
  WORD command = 0;
  {
    // The lock covers only the search. The window procedure called by SendMessageA may use these
    // functions itself, and the mutex is not recursive, so holding it there would deadlock.
    AccelStore& s = Store();
    std::lock_guard lock(s.mutex);
    auto it = s.tables.find(table);
    if (it == s.tables.end()) return 0;
    bool found = false;
    // The first matching entry wins, so the order of the table matters.
    for (const ACCEL& a : it->second) {
      if (Matches(a, *msg)) {
        command = a.cmd;
        found = true;
        break;
      }
    }
    if (!found) return 0;
  }
  // A command whose menu item is disabled is swallowed without WM_COMMAND.
  if (HMENU menu = GetMenu(hwnd)) {
    UINT state = GetMenuState(menu, command, MF_BYCOMMAND);
    // -1 means the menu has no such command. It must be ruled out first, because with all its bits
    // set it would pass for disabled.
    if (state != static_cast<UINT>(-1) && (state & (MF_GRAYED | MF_DISABLED))) return 1;
    SendMessageA(hwnd, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
  }
  bool system = command >= 0xF000;
  // The high word of 1 tells the window that the command came from an accelerator: command 100 is
  // sent as 0x00010064. Identifiers from 0xF000 up go out unpacked as WM_SYSCOMMAND.
  SendMessageA(hwnd, system ? WM_SYSCOMMAND : WM_COMMAND, system ? command : MAKEWPARAM(command, 1), 0);
  return 1;
}
