// The mount watch: a thread follows the mount table (the kernel flags a change of
// /proc/self/mounts as an exceptional condition; another table is read again every
// half second) and wakes the thread that started it through a hidden window, which
// sends each volume mounted or unmounted to the top-level windows.
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <mutex>
#include <set>
#include <thread>

#include "shell_internal.h"
#include "win/codepage.h"
#include "win/detail/mount_table.h"
#include "win/system/files.h"
#include "win/window.h"

namespace win::shell {
namespace {

constexpr char kClassName[] = "ZylVolumeWatch";
constexpr UINT kWake = WM_USER + 1;

struct Change {
  bool arrived;
  bool network;
  std::string root;  // 1252, ending in '/'
};

// The mutex guards the queue, which the poller fills and WatchProc empties. The window and wakeFd
// are set before the poller starts, so it can read wakeFd without the lock.
struct Watch {
  std::mutex mutex;
  std::deque<Change> changes;
  HWND window = nullptr;
  int wakeFd = -1;
  std::thread poller;

  ~Watch() {
    if (!poller.joinable()) return;
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = ::write(wakeFd, &one, sizeof one);
    // The join comes before the descriptor is closed and the members are destroyed, since the
    // poller uses them until it returns.
    poller.join();
    ::close(wakeFd);
  }
};

Watch& W() {
  static Watch watch;
  return watch;
}

std::set<std::pair<std::string, bool>> Volumes() {
  std::set<std::pair<std::string, bool>> volumes;
  for (const auto& mount : win::detail::ReadMountTable()) {
    if (!win::detail::IsVolume(mount)) continue;
    std::string root = AnsiFromUtf8(mount.point);
    if (root.back() != '/') root += '/';
    // The network flag is part of the key, so a root whose kind changes counts as one removal and
    // one arrival.
    volumes.insert({root, win::detail::DriveTypeOfMount(mount) == DRIVE_REMOTE});
  }
  return volumes;
}

void Poll(Watch& w, std::set<std::pair<std::string, bool>> known) {
  for (;;) {
    const std::string table = win::detail::MountTablePath();
    const bool kernelTable = table.rfind("/proc/", 0) == 0;
    // Opened anew each round, because the path may have changed and the kernel flags changes
    // relative to an open file.
    const int tableFd = kernelTable ? ::open(table.c_str(), O_RDONLY | O_CLOEXEC) : -1;
    pollfd fds[2] = {{w.wakeFd, POLLIN, 0}, {tableFd, POLLPRI, 0}};
    // Without a kernel table only wakeFd is watched, and the 500 ms timeout brings on the next
    // reading; with one, the wait has no limit.
    const int ready = ::poll(fds, tableFd >= 0 ? 2 : 1, tableFd >= 0 ? -1 : 500);
    if (tableFd >= 0) ::close(tableFd);
    // Only the destructor of Watch writes to wakeFd, so input there means the thread must end.
    if (ready > 0 && (fds[0].revents & POLLIN)) return;
    auto now = Volumes();
    std::deque<Change> found;
    // Removals are queued before arrivals, so a root that changed kind is reported gone before it
    // comes back.
    for (const auto& [root, network] : known) {
      if (!now.count({root, network})) found.push_back({false, network, root});
    }
    for (const auto& [root, network] : now) {
      if (!known.count({root, network})) found.push_back({true, network, root});
    }
    known = std::move(now);
    if (found.empty()) continue;
    std::lock_guard<std::mutex> lock(w.mutex);
    w.changes.insert(w.changes.end(), found.begin(), found.end());
    // One message serves the whole batch, as WatchProc empties the queue each time it is woken.
    PostMessageA(w.window, kWake, 0, 0);
  }
}

struct Broadcast {
  WPARAM event;
  DEV_BROADCAST_VOLUME* record;
};

BOOL CALLBACK SendToTopLevel(HWND window, LPARAM data) {
  auto* b = reinterpret_cast<Broadcast*>(data);
  SendMessageA(window, WM_DEVICECHANGE, b->event, reinterpret_cast<LPARAM>(b->record));
  return TRUE;
}

LRESULT CALLBACK WatchProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != kWake) return DefWindowProcA(window, message, wParam, lParam);
  Watch& w = W();
  for (;;) {
    Change change;
    {
      // The lock covers only the queue and is released before the broadcast, so a window that
      // calls StartVolumeWatch while handling the message does not block on it.
      std::lock_guard<std::mutex> lock(w.mutex);
      if (w.changes.empty()) break;
      change = w.changes.front();
      w.changes.pop_front();
    }
    DEV_BROADCAST_VOLUME record{};
    record.dbcv_size = sizeof record;
    record.dbcv_devicetype = DBT_DEVTYP_VOLUME;
    record.dbcv_flags = change.network ? DBTF_NET : DBTF_MEDIA;
    // The record starts zeroed and its last byte is left alone, so a root too long for the field
    // is cut but still terminated.
    std::strncpy(record.dbcv_root, change.root.c_str(), sizeof record.dbcv_root - 1);
    Broadcast b{static_cast<WPARAM>(change.arrived ? DBT_DEVICEARRIVAL : DBT_DEVICEREMOVECOMPLETE), &record};
    EnumWindows(SendToTopLevel, reinterpret_cast<LPARAM>(&b));
  }
  return 0;
}

}  // namespace

// Does its work once; later calls see the window and return. The calling thread owns the hidden
// window, so changes are broadcast only while that thread dispatches messages.
void StartVolumeWatch() {
  Watch& w = W();
  std::lock_guard<std::mutex> lock(w.mutex);
  if (w.window) return;
  WNDCLASSA wc{};
  wc.lpfnWndProc = WatchProc;
  wc.lpszClassName = kClassName;
  RegisterClassA(&wc);
  w.window = CreateWindowExA(0, kClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  w.wakeFd = ::eventfd(0, EFD_CLOEXEC);
  if (!w.window || w.wakeFd < 0) return;
  // The starting set is read here, before the thread runs, so volumes already mounted are not
  // announced as arrivals.
  w.poller = std::thread(Poll, std::ref(w), Volumes());
}

}  // namespace win::shell
