// Seams between the Windows-shaped calls (winsock_api.cpp) and the host side
// (os_sockets.cpp, async_select.cpp, host_lookup.cpp). Nothing here names a Windows
// socket structure or a host socket structure, so each side includes only its own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "win/base.h"

namespace winsock_detail {

// Event bits, as FD_READ ... FD_CLOSE.
enum Event : int { kRead = 0x01, kWrite = 0x02, kOob = 0x04, kAccept = 0x08, kConnect = 0x10, kClose = 0x20 };

void set_error(int error);
int last_error();
bool started();

// A host errno as a Windows Sockets code.
int wsa_from_errno(int error);

// Host side of the socket calls: 16-byte Windows sockaddr_in bytes in and out (same
// layout as the host's); -1 with *error set on failure.
int os_socket(int type, int protocol, int* error);
int os_close(int fd);
bool os_is_socket(int fd);
int os_bind(int fd, const void* address, int length, int* error);
int os_listen(int fd, int backlog, int* error);
int os_accept(int fd, void* address, int* length, int* error);
int os_connect(int fd, const void* address, int length, int* error);
int os_shutdown(int fd, int how, int* error);
int os_send(int fd, const void* data, int length, int flags, const void* to, int toLength, int* error);
int os_recv(int fd, void* buffer, int length, int flags, void* from, int* fromLength, int* error);
// Windows level and option numbers; `value` as Windows lays it out (linger as two
// 16-bit fields).
int os_setsockopt(int fd, int level, int option, const void* value, int length, int* error);
int os_set_nonblocking(int fd, bool on, int* error);
int os_bytes_readable(int fd, uint32_t* count, int* error);
int os_getsockname(int fd, void* address, int* length, int* error);
int os_gethostname(char* name, int length, int* error);

// Host lookups (IPv4): addresses in network order.
struct HostResult {
  int error = 0;
  std::string name;
  std::vector<uint32_t> addresses;
};
HostResult lookup_host(const char* name);
// Lays a Windows host entry out in `buffer` with every pointer into the buffer;
// returns the bytes it needs (nothing is written when that is more than `length`).
int write_host_entry(char* buffer, int length, const HostResult& result);

// Asynchronous selection (async_select.cpp). A socket's handle is not its descriptor:
// handles are given out in turn from a 16-bit range, so that a handle closed while its
// events still wait in a queue is not at once the handle of a new socket.
uintptr_t track_socket(int fd);
// -1 for a handle that is not a live socket of this layer.
int fd_of(uintptr_t handle);
void forget_socket(int fd);
bool is_nonblocking(int fd);
void set_nonblocking_flag(int fd, bool on);
int select_events(int fd, HWND window, unsigned message, int mask);
void reenable(int fd, int event);
void connect_started(int fd);
void inherit_selection(int listener, int accepted);
void stop_poller();

// Asynchronous lookups (host_lookup.cpp).
HANDLE start_lookup(HWND window, unsigned message, const char* name, char* buffer, int length);
int cancel_lookup(HANDLE task);
void stop_lookups();

}  // namespace winsock_detail
