/*
 * Implements the Windows Sockets calls on top of the os_ functions. A socket call first goes
 * through usable(), which checks that the layer is started and turns the handle into a descriptor;
 * then the host call runs, and result() stores a failure as the thread's last error. Calls that
 * use up an event, such as accept and recv, also re-arm it for asynchronous selection. WSAStartup
 * must come first and is counted, and the last WSACleanup stops the lookups and the poller.
 */
#include "win/sockets.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string_view>

#include "sockets_internal.h"

namespace winsock_detail {

namespace {
// Kept per thread, so a failure on one thread does not replace the code another is about to read.
thread_local int tLastError = 0;
// Atomic because started() reads it without the mutex; changes are made with gStartMutex held.
std::atomic<int> gStarts{0};
std::mutex gStartMutex;
}  // namespace

void set_error(int error) { tLastError = error; }
int last_error() { return tLastError; }
bool started() { return gStarts.load() > 0; }

// Host entry laid out in a buffer (all pointers into it):
//   hostent | aliases[1] = {null} | addr_list[n + 1] | n addresses of 4 bytes | name
int write_host_entry(char* buffer, int length, const HostResult& result) {
  const size_t count = result.addresses.size();
  // One null for the empty alias list, the address pointers, and one null to end them. With 8-byte
  // pointers, one address and the name localhost take 24 + 4 + 10 = 38 bytes after the hostent.
  const size_t pointers = (1 + count + 1) * sizeof(char*);
  const size_t needed = sizeof(hostent) + pointers + 4 * count + result.name.size() + 1;
  // The size is settled before the first write, so a buffer that is too small stays untouched.
  if (needed > static_cast<size_t>(length) || needed > 0xffff) return static_cast<int>(needed);
  hostent* entry = reinterpret_cast<hostent*>(buffer);
  char** aliases = reinterpret_cast<char**>(buffer + sizeof(hostent));
  // The pointer arrays come before the 4-byte addresses and the name, so they stay aligned
  // whatever the count and the name's length. The buffer itself must be aligned for a hostent.
  char** list = aliases + 1;
  char* addresses = reinterpret_cast<char*>(list + count + 1);
  char* name = addresses + 4 * count;
  aliases[0] = nullptr;
  for (size_t i = 0; i < count; ++i) {
    std::memcpy(addresses + 4 * i, &result.addresses[i], 4);
    list[i] = addresses + 4 * i;
  }
  list[count] = nullptr;
  std::memcpy(name, result.name.c_str(), result.name.size() + 1);
  entry->h_name = name;
  entry->h_aliases = aliases;
  entry->h_addrtype = AF_INET;
  entry->h_length = 4;
  entry->h_addr_list = list;
  return static_cast<int>(needed);
}

}  // namespace winsock_detail

using namespace winsock_detail;

namespace {

// Common entry checks: a started layer and a socket of ours; its descriptor or -1.
int usable(SOCKET s) {
  if (!started()) {
    set_error(WSANOTINITIALISED);
    return -1;
  }
  const int fd = fd_of(s);
  if (fd < 0) set_error(WSAENOTSOCK);
  return fd;
}

// Passes a result of 0 or more through unchanged, so byte counts reach the caller. Success leaves
// the last error as it was.
int result(int rc, int error) {
  if (rc < 0) set_error(error);
  return rc < 0 ? SOCKET_ERROR : rc;
}


}  // namespace

// Errors are returned directly and not stored as the last error. The data is filled in before the
// version is judged, so a refused caller can still read that 1.1 is on offer.
int WSAStartup(WORD versionRequested, LPWSADATA data) {
  if (!data) return WSAEFAULT;
  const int major = versionRequested & 0xff;
  const int minor = versionRequested >> 8;
  std::memset(data, 0, sizeof *data);
  data->wVersion = 0x0101;
  data->wHighVersion = 0x0101;
  std::snprintf(data->szDescription, sizeof data->szDescription, "Windows Sockets 1.1 over host sockets");
  std::snprintf(data->szSystemStatus, sizeof data->szSystemStatus, "Running");
  data->iMaxSockets = 1024;
  data->iMaxUdpDg = 65467;
  // The major version is in the low byte: 0x0101 passes, and 0x0202 passes too but is still
  // answered with 1.1.
  if (major < 1 || (major == 1 && minor < 1)) return WSAVERNOTSUPPORTED;
  std::lock_guard<std::mutex> lock(gStartMutex);
  ++gStarts;
  return 0;
}

int WSACleanup() {
  std::lock_guard<std::mutex> lock(gStartMutex);
  // Checked under the mutex, so two threads cannot both take the last start.
  if (gStarts.load() == 0) {
    set_error(WSANOTINITIALISED);
    return SOCKET_ERROR;
  }
  // The count is 0 before the stopping begins, so new calls are already refused. The mutex stays
  // held, which makes a WSAStartup on another thread wait until both have stopped.
  if (--gStarts == 0) {
    stop_lookups();
    stop_poller();
  }
  return 0;
}

int WSAGetLastError() { return last_error(); }
void WSASetLastError(int error) { set_error(error); }

SOCKET socket(int family, int type, int protocol) {
  if (!started()) {
    set_error(WSANOTINITIALISED);
    return INVALID_SOCKET;
  }
  if (family != AF_INET) {
    set_error(WSAEAFNOSUPPORT);
    return INVALID_SOCKET;
  }
  if (type != SOCK_STREAM && type != SOCK_DGRAM) {
    set_error(WSAESOCKTNOSUPPORT);
    return INVALID_SOCKET;
  }
  int error = 0;
  const int s = os_socket(type, protocol, &error);
  if (s < 0) {
    set_error(error);
    return INVALID_SOCKET;
  }
  // The caller gets a handle, not the descriptor; fd_of leads back from one to the other.
  return static_cast<SOCKET>(track_socket(s));
}

int closesocket(SOCKET s) {
  const int f = usable(s);
  if (f < 0) return SOCKET_ERROR;
  // Must come before the close: afterwards the host may give the same descriptor number to a new
  // socket, and forgetting it would hit that one.
  forget_socket(f);
  os_close(f);
  return 0;
}

int bind(SOCKET s, const struct sockaddr* address, int length) {
  const int f = usable(s);
  if (f < 0) return SOCKET_ERROR;
  int error = 0;
  const int rc = os_bind(f, address, length, &error);
  return result(rc, error);
}

int listen(SOCKET s, int backlog) {
  const int f = usable(s);
  if (f < 0) return SOCKET_ERROR;
  int error = 0;
  const int rc = os_listen(f, backlog, &error);
  if (rc == 0) reenable(f, FD_ACCEPT);
  return result(rc, error);
}

SOCKET accept(SOCKET s, struct sockaddr* address, int* length) {
  const int f = usable(s);
  if (f < 0) return INVALID_SOCKET;
  int error = 0;
  const int accepted = os_accept(f, address, length, &error);
  // Re-arms after a failed accept as well, so that one that would block can still be followed by
  // an event.
  reenable(f, FD_ACCEPT);
  if (accepted < 0) {
    set_error(error);
    return INVALID_SOCKET;
  }
  const uintptr_t handle = track_socket(accepted);
  // The host's descriptor starts out blocking, so the listener's mode is carried over both to the
  // host and to the layer's own flag.
  if (is_nonblocking(f)) {
    os_set_nonblocking(accepted, true, &error);
    set_nonblocking_flag(accepted, true);
  }
  inherit_selection(f, accepted);
  return static_cast<SOCKET>(handle);
}

int connect(SOCKET s, const struct sockaddr* address, int length) {
  const int f = usable(s);
  if (f < 0) return SOCKET_ERROR;
  int error = 0;
  const int rc = os_connect(f, address, length, &error);
  // A connect finished at once counts as started, just like one under way; an outright failure
  // does not.
  if (rc == 0 || error == WSAEWOULDBLOCK) connect_started(f);
  return result(rc, error);
}

int shutdown(SOCKET s, int how) {
  const int f = usable(s);
  if (f < 0) return SOCKET_ERROR;
  int error = 0;
  const int rc = os_shutdown(f, how, &error);
  return result(rc, error);
}

int send(SOCKET s, const char* data, int length, int flags) {
  return sendto(s, data, length, flags, nullptr, 0);
}

int sendto(SOCKET s, const char* data, int length, int flags, const struct sockaddr* to, int toLength) {
  const int f = usable(s);
  if (f < 0) return SOCKET_ERROR;
  int error = 0;
  const int rc = os_send(f, data, length, flags, to, toLength, &error);
  // FD_WRITE is re-armed by a send that would block, not by one that succeeds, so a writer is told
  // once when there is room again.
  if (rc < 0 && error == WSAEWOULDBLOCK) reenable(f, FD_WRITE);
  return result(rc, error);
}

int recv(SOCKET s, char* buffer, int length, int flags) {
  return recvfrom(s, buffer, length, flags, nullptr, nullptr);
}

int recvfrom(SOCKET s, char* buffer, int length, int flags, struct sockaddr* from, int* fromLength) {
  const int f = usable(s);
  if (f < 0) return SOCKET_ERROR;
  int error = 0;
  const int rc = os_recv(f, buffer, length, flags, from, fromLength, &error);
  // Re-arms whatever the outcome, so data left behind is announced again: reading 5 of 11 bytes
  // leads to one more FD_READ for the other 6.
  reenable(f, FD_READ);
  return result(rc, error);
}

int setsockopt(SOCKET s, int level, int option, const char* value, int length) {
  const int f = usable(s);
  if (f < 0) return SOCKET_ERROR;
  int error = 0;
  const int rc = os_setsockopt(f, level, option, value, length, &error);
  return result(rc, error);
}

int ioctlsocket(SOCKET s, int32_t command, ULONG* argument) {
  const int f = usable(s);
  if (f < 0) return SOCKET_ERROR;
  if (!argument) {
    set_error(WSAEFAULT);
    return SOCKET_ERROR;
  }
  int error = 0;
  // FIONBIO has its top bit set, so command is negative as an int32_t; the cast makes the
  // comparison one of unsigned values.
  if (static_cast<uint32_t>(command) == FIONBIO) {
    const bool on = *argument != 0;
    const int rc = os_set_nonblocking(f, on, &error);
    // Set after the host has agreed, so that the flag and the descriptor do not drift apart.
    if (rc == 0) set_nonblocking_flag(f, on);
    return result(rc, error);
  }
  if (static_cast<uint32_t>(command) == FIONREAD) {
    uint32_t count = 0;
    const int rc = os_bytes_readable(f, &count, &error);
    if (rc == 0) *argument = count;
    return result(rc, error);
  }
  set_error(WSAEINVAL);
  return SOCKET_ERROR;
}

int getsockname(SOCKET s, struct sockaddr* address, int* length) {
  const int f = usable(s);
  if (f < 0) return SOCKET_ERROR;
  int error = 0;
  const int rc = os_getsockname(f, address, length, &error);
  return result(rc, error);
}

int gethostname(char* name, int length) {
  if (!started()) {
    set_error(WSANOTINITIALISED);
    return SOCKET_ERROR;
  }
  int error = 0;
  const int rc = os_gethostname(name, length, &error);
  return result(rc, error);
}

// These four swap bytes unconditionally, which is right for a little-endian host. Swapping twice
// gives the value back, so both directions are the same code.
ULONG htonl(ULONG value) { return __builtin_bswap32(value); }
USHORT htons(USHORT value) { return __builtin_bswap16(value); }
ULONG ntohl(ULONG value) { return __builtin_bswap32(value); }
USHORT ntohs(USHORT value) { return __builtin_bswap16(value); }

ULONG inet_addr(const char* text) {
  // Four decimal parts; the short forms of the older parsers are refused.
  if (!text) return INADDR_NONE;
  unsigned parts[4];
  char tail;
  // Exactly 4 conversions are wanted: fewer means a missing part, and 5 means something follows
  // the last one. A part of four digits fails as well, because %3u stops before the fourth and no
  // dot comes next.
  if (std::sscanf(text, "%3u.%3u.%3u.%3u%c", &parts[0], &parts[1], &parts[2], &parts[3], &tail) != 4) {
    return INADDR_NONE;
  }
  // sscanf skips blanks before a number and accepts a sign, so "1. 2.3.4" would get this far
  // without the check.
  for (char c : std::string_view(text)) {
    if (c != '.' && (c < '0' || c > '9')) return INADDR_NONE;
  }
  uint32_t host = 0;
  for (unsigned p : parts) {
    if (p > 255) return INADDR_NONE;
    host = host << 8 | p;
  }
  return htonl(host);
}

char* inet_ntoa(struct in_addr address) {
  // The next call on the same thread overwrites the text, so a caller that needs two must copy the
  // first. 16 bytes hold the longest form, 15 characters and the terminator.
  thread_local char text[16];
  const uint32_t host = ntohl(address.S_un.S_addr);
  std::snprintf(text, sizeof text, "%u.%u.%u.%u", host >> 24, (host >> 16) & 0xff, (host >> 8) & 0xff,
                host & 0xff);
  return text;
}

struct hostent* gethostbyname(const char* name) {
  if (!started()) {
    set_error(WSANOTINITIALISED);
    return nullptr;
  }
  if (!name) {
    set_error(WSAEFAULT);
    return nullptr;
  }
  // The entry belongs to the layer and lasts until the thread's next lookup through this call;
  // callers must not free it.
  alignas(hostent) thread_local char storage[MAXGETHOSTSTRUCT];
  const HostResult found = lookup_host(name);
  if (found.error != 0) {
    set_error(found.error);
    return nullptr;
  }
  // write_host_entry reports a size above the storage when it wrote nothing, so the stale contents
  // must not be returned.
  if (write_host_entry(storage, sizeof storage, found) > static_cast<int>(sizeof storage)) {
    set_error(WSANO_RECOVERY);
    return nullptr;
  }
  return reinterpret_cast<hostent*>(storage);
}

// The buffer is filled after this returns, so it has to stay alive until the message comes or the
// lookup is cancelled.
HANDLE WSAAsyncGetHostByName(HWND window, UINT message, const char* name, char* buffer, int bufferLength) {
  if (!started()) {
    set_error(WSANOTINITIALISED);
    return nullptr;
  }
  return start_lookup(window, message, name, buffer, bufferLength);
}

int WSACancelAsyncRequest(HANDLE task) {
  if (!started()) {
    set_error(WSANOTINITIALISED);
    return SOCKET_ERROR;
  }
  return cancel_lookup(task);
}

int WSAAsyncSelect(SOCKET s, HWND window, UINT message, int32_t events) {
  const int f = usable(s);
  if (f < 0) return SOCKET_ERROR;
  int error = 0;
  // Done before the selection, and not undone if select_events then refuses.
  if (os_set_nonblocking(f, true, &error) < 0) return result(-1, error);
  // 0x3f keeps the six event bits from kRead 0x01 to kClose 0x20 and drops the rest.
  const int rc = select_events(f, window, message, events & 0x3f);
  // select_events returns the error code itself instead of -1, so it is stored directly and not
  // through result().
  if (rc != 0) {
    set_error(rc);
    return SOCKET_ERROR;
  }
  return 0;
}
