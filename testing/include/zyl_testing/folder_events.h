// Waits for something another process does in a folder (a file made, written,
// renamed into it): the condition is checked again at each change the kernel reports
// (inotify), never after a fixed time. The limit only catches a process that never
// does it.
#pragma once

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>

namespace zyl::testing {

inline bool WaitForFolderChange(const std::string& folder, const std::function<bool()>& done,
                                std::chrono::milliseconds limit = std::chrono::minutes(2)) {
  const int watch = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
  if (watch >= 0) {
    inotify_add_watch(watch, folder.c_str(), IN_CREATE | IN_CLOSE_WRITE | IN_MOVED_TO | IN_MODIFY | IN_ATTRIB);
  }
  const auto end = std::chrono::steady_clock::now() + limit;
  bool result = done();
  while (!result && watch >= 0) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd p{watch, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left.count())) > 0) {
      char events[4096];
      while (read(watch, events, sizeof events) > 0) {
      }
    }
    result = done();
  }
  if (watch >= 0) close(watch);
  return result;
}

}  // namespace zyl::testing
