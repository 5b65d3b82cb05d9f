// Asynchronous selection: one poller thread watches every selected socket and posts
// its events to the selecting window's queue.
//
// Per socket, an event is "armed" while it may be posted. Posting disarms it; the
// calls that consume it re-arm it (recv for FD_READ, a send that would block for
// FD_WRITE, accept for FD_ACCEPT). FD_CONNECT comes once when a connect under way
// ends, then FD_WRITE on success. FD_CLOSE comes once, when reading finds the end of
// the stream or a reset, which happens only after the data before it was read, so
// FD_READ always comes first.
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "sockets_internal.h"
#include "win/window.h"

namespace winsock_detail {

namespace {

struct Tracked {
  uint64_t generation = 0;
  uintptr_t handle = 0;
  bool nonblocking = false;
  HWND window = nullptr;
  unsigned message = 0;
  int mask = 0;
  int armed = 0;
  bool connecting = false;
  bool listening = false;
  // Connected (or a datagram socket): an unconnected stream socket polls as hung up,
  // so it is watched for nothing but its connect until then.
  bool ready = false;
  bool closed = false;
};

constexpr uintptr_t kFirstHandle = 0x100;
constexpr uintptr_t kLastHandle = 0xfff0;

struct Registry {
  std::mutex mutex;
  std::map<int, Tracked> sockets;
  std::map<uintptr_t, int> handles;
  uint64_t nextGeneration = 1;
  uintptr_t nextHandle = kFirstHandle;
  std::thread poller;
  int wakeFd = -1;
  bool stopping = false;
};

Registry& R() {
  static Registry* registry = new Registry;  // lives for the process; the poller may outlive statics
  return *registry;
}

void wake(Registry& r) {
  if (r.wakeFd >= 0) {
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = ::write(r.wakeFd, &one, sizeof one);
  }
}

void post(const Tracked& t, int fd, int event, int error) {
  (void)fd;
  PostMessageA(t.window, t.message, static_cast<WPARAM>(t.handle),
               static_cast<LPARAM>(static_cast<DWORD>((event & 0xffff) | ((error & 0xffff) << 16))));
}

struct Watch {
  int fd;
  uint64_t generation;
};

void handle(int fd, Tracked& t, short revents) {
  if (t.connecting && (revents & (POLLOUT | POLLERR | POLLHUP))) {
    int soError = 0;
    socklen_t len = sizeof soError;
    ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &soError, &len);
    t.connecting = false;
    const int error = wsa_from_errno(soError);
    t.ready = error == 0;
    if (t.armed & kConnect) post(t, fd, kConnect, error);
    t.armed &= ~kConnect;
    if (error != 0) {
      // A failed connect is the socket's last event.
      t.armed = 0;
      t.closed = true;
      return;
    }
  }
  if (!t.ready && !t.listening) return;
  if (revents & (POLLIN | POLLERR | POLLHUP)) {
    if (t.listening) {
      if (t.armed & kAccept) post(t, fd, kAccept, 0);
      t.armed &= ~kAccept;
    } else if (!t.closed) {
      char byte;
      const ssize_t n = ::recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
      if (n > 0) {
        if (t.armed & kRead) post(t, fd, kRead, 0);
        t.armed &= ~kRead;
      } else if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
        const int error = n == 0 ? 0 : wsa_from_errno(errno);
        t.closed = true;
        if (t.mask & kClose) post(t, fd, kClose, error);
      }
    }
  }
  if ((revents & POLLOUT) && !t.connecting && (t.armed & kWrite)) {
    post(t, fd, kWrite, 0);
    t.armed &= ~kWrite;
  }
}

short interest(const Tracked& t) {
  short events = 0;
  if (t.connecting) events |= POLLOUT;
  if (t.listening) {
    if (t.armed & kAccept) events |= POLLIN;
    return events;
  }
  if (!t.ready) return events;
  if (!t.closed && (t.armed & kRead)) {
    // With FD_READ disarmed the data waits for recv; the end of the stream is looked
    // for once it has been taken (so FD_CLOSE needs FD_READ in the mask).
    events |= POLLIN;
  }
  if (!t.connecting && (t.armed & kWrite)) events |= POLLOUT;
  return events;
}

void poll_loop() {
  Registry& r = R();
  std::vector<pollfd> fds;
  std::vector<Watch> watches;
  for (;;) {
    fds.clear();
    watches.clear();
    fds.push_back({r.wakeFd, POLLIN, 0});
    {
      std::lock_guard<std::mutex> lock(r.mutex);
      if (r.stopping) return;
      for (auto& [fd, t] : r.sockets) {
        if (!t.window || t.mask == 0) continue;
        const short events = interest(t);
        if (events == 0) continue;
        fds.push_back({fd, events, 0});
        watches.push_back({fd, t.generation});
      }
    }
    const int ready = ::poll(fds.data(), fds.size(), 1000);
    if (ready <= 0) continue;
    if (fds[0].revents & POLLIN) {
      uint64_t count;
      [[maybe_unused]] const ssize_t n = ::read(r.wakeFd, &count, sizeof count);
    }
    std::lock_guard<std::mutex> lock(r.mutex);
    if (r.stopping) return;
    for (size_t i = 1; i < fds.size(); ++i) {
      if (fds[i].revents == 0) continue;
      const auto it = r.sockets.find(watches[i - 1].fd);
      // A socket closed (and its number reused) while the poll ran is skipped.
      if (it == r.sockets.end() || it->second.generation != watches[i - 1].generation) continue;
      if (!it->second.window || it->second.mask == 0) continue;
      handle(it->first, it->second, fds[i].revents);
    }
  }
}

void ensure_poller(Registry& r) {
  if (r.poller.joinable()) return;
  if (r.wakeFd < 0) r.wakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  r.stopping = false;
  r.poller = std::thread(poll_loop);
}

}  // namespace

uintptr_t track_socket(int fd) {
  Registry& r = R();
  std::lock_guard<std::mutex> lock(r.mutex);
  while (r.handles.count(r.nextHandle)) {
    if (++r.nextHandle > kLastHandle) r.nextHandle = kFirstHandle;
  }
  Tracked t;
  t.generation = r.nextGeneration++;
  t.handle = r.nextHandle;
  if (++r.nextHandle > kLastHandle) r.nextHandle = kFirstHandle;
  r.sockets[fd] = t;
  r.handles[t.handle] = fd;
  return t.handle;
}

int fd_of(uintptr_t handle) {
  Registry& r = R();
  std::lock_guard<std::mutex> lock(r.mutex);
  const auto it = r.handles.find(handle);
  return it == r.handles.end() ? -1 : it->second;
}

void forget_socket(int fd) {
  Registry& r = R();
  std::lock_guard<std::mutex> lock(r.mutex);
  const auto it = r.sockets.find(fd);
  if (it != r.sockets.end()) r.handles.erase(it->second.handle);
  r.sockets.erase(fd);
  wake(r);
}

bool is_nonblocking(int fd) {
  Registry& r = R();
  std::lock_guard<std::mutex> lock(r.mutex);
  const auto it = r.sockets.find(fd);
  return it != r.sockets.end() && it->second.nonblocking;
}

void set_nonblocking_flag(int fd, bool on) {
  Registry& r = R();
  std::lock_guard<std::mutex> lock(r.mutex);
  const auto it = r.sockets.find(fd);
  if (it != r.sockets.end()) it->second.nonblocking = on;
}

int select_events(int fd, HWND window, unsigned message, int mask) {
  Registry& r = R();
  std::lock_guard<std::mutex> lock(r.mutex);
  const auto it = r.sockets.find(fd);
  if (it == r.sockets.end()) return 10038;
  Tracked& t = it->second;
  if (mask != 0 && !IsWindow(window)) return 10022;
  t.window = mask ? window : nullptr;
  t.message = message;
  t.mask = mask;
  // A new selection arms every event asked for; FD_CONNECT and FD_CLOSE still
  // come only once per connect and close.
  t.armed = mask & (kRead | kWrite | kOob | kAccept | kConnect);
  t.nonblocking = true;
  int listening = 0;
  socklen_t len = sizeof listening;
  t.listening = ::getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &len) == 0 && listening != 0;
  int type = 0;
  len = sizeof type;
  ::getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &len);
  sockaddr peer{};
  len = sizeof peer;
  t.ready = type == SOCK_DGRAM || ::getpeername(fd, &peer, &len) == 0;
  if (mask) ensure_poller(r);
  wake(r);
  return 0;
}

void reenable(int fd, int event) {
  Registry& r = R();
  std::lock_guard<std::mutex> lock(r.mutex);
  const auto it = r.sockets.find(fd);
  if (it == r.sockets.end() || !(it->second.mask & event)) return;
  if (event == kAccept) it->second.listening = true;
  if (!(it->second.armed & event)) {
    it->second.armed |= event;
    wake(r);
  }
}

void connect_started(int fd) {
  Registry& r = R();
  std::lock_guard<std::mutex> lock(r.mutex);
  const auto it = r.sockets.find(fd);
  if (it == r.sockets.end()) return;
  it->second.connecting = true;
  it->second.closed = false;
  if (it->second.mask & kConnect) it->second.armed |= kConnect;
  wake(r);
}

void inherit_selection(int listener, int accepted) {
  Registry& r = R();
  std::lock_guard<std::mutex> lock(r.mutex);
  const auto from = r.sockets.find(listener);
  const auto to = r.sockets.find(accepted);
  if (from == r.sockets.end() || to == r.sockets.end() || from->second.mask == 0) return;
  to->second.window = from->second.window;
  to->second.message = from->second.message;
  to->second.mask = from->second.mask;
  to->second.armed = from->second.mask & (kRead | kWrite | kOob);
  to->second.nonblocking = true;
  to->second.ready = true;
  wake(r);
}

void stop_poller() {
  Registry& r = R();
  std::thread poller;
  {
    std::lock_guard<std::mutex> lock(r.mutex);
    r.stopping = true;
    wake(r);
    poller = std::move(r.poller);
  }
  if (poller.joinable()) poller.join();
  std::lock_guard<std::mutex> lock(r.mutex);
  r.stopping = false;
}

}  // namespace winsock_detail
