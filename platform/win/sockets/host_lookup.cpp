// Asynchronous host lookups: one thread per lookup. The result is written into the
// caller's buffer and the message posted under the lock that cancelling takes, so a
// cancelled lookup never touches the buffer afterwards.
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "sockets_internal.h"
#include "win/window.h"

namespace winsock_detail {

namespace {

struct Task {
  HWND window;
  unsigned message;
  char* buffer;
  int length;
  bool cancelled = false;
  bool finished = false;
  std::thread thread;
};

struct Lookups {
  std::mutex mutex;
  std::map<uintptr_t, Task> tasks;
  uintptr_t next = 1;
};

Lookups& L() {
  static Lookups* lookups = new Lookups;
  return *lookups;
}

void run(uintptr_t id, std::string name) {
  const HostResult result = lookup_host(name.c_str());
  Lookups& l = L();
  std::lock_guard<std::mutex> lock(l.mutex);
  const auto it = l.tasks.find(id);
  if (it == l.tasks.end()) return;
  Task& task = it->second;
  task.finished = true;
  if (task.cancelled) return;
  int error = result.error;
  int needed = 0;
  if (error == 0) {
    needed = write_host_entry(task.buffer, task.length, result);
    if (needed > task.length) error = 10055;  // WSAENOBUFS
  }
  PostMessageA(task.window, task.message, static_cast<WPARAM>(id),
               static_cast<LPARAM>(static_cast<DWORD>((needed & 0xffff) | ((error & 0xffff) << 16))));
}

// Joins the threads of lookups that have ended; called with the lock held.
void reap(Lookups& l) {
  for (auto it = l.tasks.begin(); it != l.tasks.end();) {
    if (it->second.finished) {
      if (it->second.thread.joinable()) it->second.thread.detach();  // it only unlocks and returns
      it = l.tasks.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace

HANDLE start_lookup(HWND window, unsigned message, const char* name, char* buffer, int length) {
  if (!name || !buffer || length <= 0) {
    set_error(10014);
    return nullptr;
  }
  if (!IsWindow(window)) {
    set_error(10022);
    return nullptr;
  }
  Lookups& l = L();
  std::lock_guard<std::mutex> lock(l.mutex);
  reap(l);
  const uintptr_t id = l.next++;
  Task& task = l.tasks[id];
  task.window = window;
  task.message = message;
  task.buffer = buffer;
  task.length = length;
  task.thread = std::thread(run, id, std::string(name));
  return reinterpret_cast<HANDLE>(id);
}

int cancel_lookup(HANDLE handle) {
  Lookups& l = L();
  std::lock_guard<std::mutex> lock(l.mutex);
  const auto it = l.tasks.find(reinterpret_cast<uintptr_t>(handle));
  if (it == l.tasks.end() || it->second.finished || it->second.cancelled) {
    set_error(10022);
    return -1;
  }
  it->second.cancelled = true;
  return 0;
}

void stop_lookups() {
  Lookups& l = L();
  std::map<uintptr_t, Task> running;
  {
    std::lock_guard<std::mutex> lock(l.mutex);
    for (auto& [id, task] : l.tasks) task.cancelled = true;
    running.swap(l.tasks);
  }
  // Each thread finds its task gone and ends without writing.
  for (auto& [id, task] : running) {
    if (task.thread.joinable()) task.thread.join();
  }
}

}  // namespace winsock_detail
