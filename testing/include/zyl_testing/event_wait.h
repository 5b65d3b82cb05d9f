// Waits for what another process does: the condition is checked again each time one
// of the sources reports something (a descriptor becomes readable), never after a
// fixed time. The limit only catches a process that never does it.
#pragma once

#include <poll.h>
#include <sys/inotify.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace zyl_testing {

// A descriptor that wakes a wait, and what takes its news so that it can wake it
// again: `drain` answers whether any of the news can change what is waited for.
struct WakeSource {
  int fd = -1;
  std::function<bool()> drain;
  // Before each sleep: news already read from the descriptor (an X library's queue)
  // counts as readable. Null when the descriptor holds all there is.
  std::function<bool()> pending;
};

// Only a hang ends here: a loaded machine under the sanitizers can take a minute to
// start the program.
inline constexpr std::chrono::milliseconds kEventWaitLimit = std::chrono::minutes(3);

inline bool WaitUntil(const std::function<bool()>& done, const std::vector<WakeSource>& sources,
                      std::chrono::milliseconds limit = kEventWaitLimit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  std::vector<pollfd> fds;
  for (const WakeSource& s : sources) fds.push_back(pollfd{s.fd, POLLIN, 0});
  for (bool news = true;;) {
    if (news && done()) return true;
    news = false;
    bool queued = false;
    for (const WakeSource& s : sources)
      if (s.pending && s.pending()) {
        queued = true;
        news = s.drain() || news;
      }
    if (queued) continue;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (left.count() <= 0) return done();
    if (poll(fds.data(), fds.size(), static_cast<int>(left.count())) <= 0) continue;
    for (size_t i = 0; i < fds.size(); ++i) {
      if (fds[i].revents == 0) continue;
      if (sources[i].drain) {
        news = sources[i].drain() || news;
      } else {
        fds[i].fd = -1;  // a source with nothing to take (an ended process) said all it will say
        news = true;
      }
    }
  }
}

// Readable once the process ended (a pidfd); its status is still to be reaped.
class ProcessEnd {
 public:
  explicit ProcessEnd(pid_t pid) : fd_(pid > 0 ? static_cast<int>(syscall(SYS_pidfd_open, pid, 0)) : -1) {}
  ~ProcessEnd() {
    if (fd_ >= 0) close(fd_);
  }
  ProcessEnd(const ProcessEnd&) = delete;
  ProcessEnd& operator=(const ProcessEnd&) = delete;
  // An ended process stays readable: nothing to take.
  WakeSource Source() const { return WakeSource{fd_, {}, {}}; }

 private:
  int fd_;
};

// Changes the kernel reports in a folder: files made, written, renamed into it.
class FolderChanges {
 public:
  explicit FolderChanges(const std::string& folder) : fd_(inotify_init1(IN_CLOEXEC | IN_NONBLOCK)) {
    if (fd_ >= 0)
      inotify_add_watch(fd_, folder.c_str(), IN_CREATE | IN_CLOSE_WRITE | IN_MOVED_TO | IN_MODIFY | IN_ATTRIB);
  }
  ~FolderChanges() {
    if (fd_ >= 0) close(fd_);
  }
  FolderChanges(const FolderChanges&) = delete;
  FolderChanges& operator=(const FolderChanges&) = delete;
  WakeSource Source() const {
    const int fd = fd_;
    return WakeSource{fd,
                      [fd] {
                        char events[4096];
                        while (read(fd, events, sizeof events) > 0) {
                        }
                        return true;
                      },
                      {}};
  }

 private:
  int fd_;
};

// The exit status of a process once it ended within the limit (128 when a signal
// ended it), -1 when it still runs.
inline int WaitForExit(pid_t pid, std::chrono::milliseconds limit = kEventWaitLimit) {
  const ProcessEnd end(pid);
  int raw = 0;
  pid_t reaped = 0;
  WaitUntil([&] { return (reaped = waitpid(pid, &raw, WNOHANG)) != 0; }, {end.Source()}, limit);
  if (reaped != pid) return -1;
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : 128;
}

}  // namespace zyl_testing
