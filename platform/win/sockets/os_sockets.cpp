// The host's socket calls behind the Windows-shaped ones. Windows' sockaddr_in has the
// host's layout (16-bit family in host order, port and address in network order), so
// addresses pass through after a check of their family and length.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "sockets_internal.h"

namespace winsock_detail {

namespace {

constexpr int kWinAfInet = 2;
constexpr int kWinSolSocket = 0xffff;
constexpr int kWinIpprotoTcp = 6;
constexpr int kSockaddrInSize = 16;
constexpr int kErrFault = 10014;
constexpr int kErrInval = 10022;
constexpr int kErrAfNoSupport = 10047;
constexpr int kErrNoProtoOpt = 10042;

// Length is checked before family, so an 8-byte address gives 10014 even when its family is wrong
// too. A longer length is accepted, but only the first 16 bytes are read. The fields are copied
// with memcpy because the caller's pointer may have any alignment. On failure out is left unset,
// so callers must return at once.
bool to_host_address(const void* address, int length, sockaddr_in& out, int* error) {
  if (!address || length < kSockaddrInSize) {
    *error = kErrFault;
    return false;
  }
  uint16_t family;
  std::memcpy(&family, address, 2);
  if (family != kWinAfInet) {
    *error = kErrAfNoSupport;
    return false;
  }
  // Bytes 8 to 15 of the caller's address are not copied; the host sees zeros there.
  std::memset(&out, 0, sizeof out);
  out.sin_family = AF_INET;
  std::memcpy(&out.sin_port, static_cast<const char*>(address) + 2, 2);
  std::memcpy(&out.sin_addr, static_cast<const char*>(address) + 4, 4);
  return true;
}

// Writes at most *length bytes of the Windows form; *length becomes 16.
bool from_host_address(const sockaddr_in& in, void* address, int* length, int* error) {
  // A null pointer means the caller does not want the address. That counts as success, and *length
  // stays as it was.
  if (!address || !length) return true;
  // A buffer under 16 bytes is refused whole and left untouched, not filled in part.
  if (*length < kSockaddrInSize) {
    *error = kErrFault;
    return false;
  }
  // Starting from zeros gives the caller eight zero bytes after the address instead of stack
  // contents.
  unsigned char bytes[kSockaddrInSize] = {};
  const uint16_t family = kWinAfInet;
  std::memcpy(bytes, &family, 2);
  std::memcpy(bytes + 2, &in.sin_port, 2);
  std::memcpy(bytes + 4, &in.sin_addr, 4);
  std::memcpy(address, bytes, sizeof bytes);
  *length = kSockaddrInSize;
  return true;
}

// Must run straight after the failing host call, because a later library call may overwrite errno.
// Returning -1 lets callers finish with a single return statement.
int fail(int* error) {
  *error = wsa_from_errno(errno);
  return -1;
}

}  // namespace

// Turns a host errno into the code the Windows side reports. An errno without a line of its own
// comes out as 10022, the same as EINVAL.
int wsa_from_errno(int e) {
  switch (e) {
    case 0: return 0;
    case EINTR: return 10004;
    case EBADF: return 10009;
    case EACCES: case EPERM: return 10013;
    case EFAULT: return 10014;
    case EINVAL: return 10022;
    case EMFILE: case ENFILE: return 10024;
    case EWOULDBLOCK: return 10035;
    // Sharing 10035 with EWOULDBLOCK lets connect() test a single code to see that the attempt
    // goes on.
    case EINPROGRESS: return 10035;  // a non-blocking connect under way
    case EALREADY: return 10037;
    case ENOTSOCK: return 10038;
    case EDESTADDRREQ: return 10039;
    case EMSGSIZE: return 10040;
    case EPROTOTYPE: return 10041;
    case ENOPROTOOPT: return 10042;
    case EPROTONOSUPPORT: return 10043;
    case ESOCKTNOSUPPORT: return 10044;
    case EOPNOTSUPP: return 10045;
    case EPFNOSUPPORT: return 10046;
    case EAFNOSUPPORT: return 10047;
    case EADDRINUSE: return 10048;
    case EADDRNOTAVAIL: return 10049;
    case ENETDOWN: return 10050;
    case ENETUNREACH: return 10051;
    case ENETRESET: return 10052;
    case ECONNABORTED: return 10053;
    // os_send sorts out EPIPE itself, so a send on a socket without a peer does not end up here.
    case ECONNRESET: case EPIPE: return 10054;
    case ENOBUFS: case ENOMEM: return 10055;
    case EISCONN: return 10056;
    case ENOTCONN: return 10057;
    case ESHUTDOWN: return 10058;
    case ETOOMANYREFS: return 10059;
    case ETIMEDOUT: return 10060;
    case ECONNREFUSED: return 10061;
    case ELOOP: return 10062;
    case ENAMETOOLONG: return 10063;
    case EHOSTDOWN: return 10064;
    case EHOSTUNREACH: return 10065;
    default: return 10022;
  }
}

// The type goes to the host with the number it came with, so the caller has to limit it to kinds
// numbered alike on both sides. SOCK_CLOEXEC keeps the descriptor out of programs started with
// exec.
int os_socket(int type, int protocol, int* error) {
  const int fd = ::socket(AF_INET, type | SOCK_CLOEXEC, protocol);
  return fd < 0 ? fail(error) : fd;
}

int os_close(int fd) { return ::close(fd); }

// fstat fails on a closed descriptor, so false covers negative, closed and non-socket descriptors
// alike.
bool os_is_socket(int fd) {
  struct stat st;
  return fd >= 0 && ::fstat(fd, &st) == 0 && S_ISSOCK(st.st_mode);
}

int os_bind(int fd, const void* address, int length, int* error) {
  sockaddr_in in;
  if (!to_host_address(address, length, in, error)) return -1;
  // The host gets the size of its own structure, as the caller's length may be more than 16.
  return ::bind(fd, reinterpret_cast<sockaddr*>(&in), sizeof in) < 0 ? fail(error) : 0;
}

int os_listen(int fd, int backlog, int* error) { return ::listen(fd, backlog) < 0 ? fail(error) : 0; }

int os_accept(int fd, void* address, int* length, int* error) {
  // Checked before accept4: failing after it would leave an accepted connection whose descriptor
  // nobody holds.
  if (address && (!length || *length < kSockaddrInSize)) {
    *error = kErrFault;
    return -1;
  }
  sockaddr_in in{};
  socklen_t len = sizeof in;
  // On Linux the new descriptor does not take over the listener's non-blocking mode; accept() sets
  // that afterwards.
  const int accepted = ::accept4(fd, reinterpret_cast<sockaddr*>(&in), &len, SOCK_CLOEXEC);
  if (accepted < 0) return fail(error);
  // The result can be ignored, because the check at the top has ruled out the one case that fails,
  // a non-null address with a length under 16.
  from_host_address(in, address, length, error);
  return accepted;
}

// On a non-blocking socket -1 with 10035 means the attempt is under way, not that it failed.
int os_connect(int fd, const void* address, int length, int* error) {
  sockaddr_in in;
  if (!to_host_address(address, length, in, error)) return -1;
  return ::connect(fd, reinterpret_cast<sockaddr*>(&in), sizeof in) < 0 ? fail(error) : 0;
}

int os_shutdown(int fd, int how, int* error) {
  if (how < 0 || how > 2) {
    *error = kErrInval;
    return -1;
  }
  return ::shutdown(fd, how) < 0 ? fail(error) : 0;  // SD_* equal SHUT_*
}

// The address decides the call: with one the data goes out through sendto, without one through
// send to the connected peer. Returns the bytes taken, which on a non-blocking stream can be fewer
// than length.
int os_send(int fd, const void* data, int length, int flags, const void* to, int toLength, int* error) {
  // Null data is accepted with length 0, which allows an empty datagram. A negative length must
  // stop here, since the cast to size_t would make it huge.
  if (length < 0 || (!data && length > 0)) {
    *error = kErrFault;
    return -1;
  }
  // MSG_OOB, MSG_PEEK and MSG_DONTROUTE have the same values on both sides; a closed
  // peer is an error code, never a signal.
  const int hostFlags = (flags & (MSG_OOB | MSG_DONTROUTE)) | MSG_NOSIGNAL;
  ssize_t sent;
  if (to) {
    sockaddr_in in;
    if (!to_host_address(to, toLength, in, error)) return -1;
    sent = ::sendto(fd, data, static_cast<size_t>(length), hostFlags, reinterpret_cast<sockaddr*>(&in), sizeof in);
  } else {
    sent = ::send(fd, data, static_cast<size_t>(length), hostFlags);
  }
  // The cast loses nothing: sent is at most length, which was an int.
  if (sent >= 0) return static_cast<int>(sent);
  if (errno == EPIPE) {
    // The host says EPIPE both for a socket that never connected and for one whose
    // peer is gone; Windows tells them apart.
    sockaddr_in peer{};
    socklen_t len = sizeof peer;
    // A peer address still known to the host means the connection existed, giving 10054; otherwise
    // the answer is 10057. getpeername may change errno, so the code is set here and not through
    // fail().
    const bool connected = ::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &len) == 0;
    *error = connected ? 10054 : 10057;
    return -1;
  }
  return fail(error);
}

// Returns the bytes read; 0 on a stream means that the peer has ended its sending side. The
// sender's address is copied out after the host call succeeds.
int os_recv(int fd, void* buffer, int length, int flags, void* from, int* fromLength, int* error) {
  if (length < 0 || (!buffer && length > 0)) {
    *error = kErrFault;
    return -1;
  }
  // Flags other than these two are dropped, so their Windows numbers cannot be taken for host
  // flags.
  const int hostFlags = flags & (MSG_OOB | MSG_PEEK);
  // Zeroed because the host may fill in no address for a connected stream; the caller then gets
  // port and address 0.
  sockaddr_in in{};
  socklen_t len = sizeof in;
  const ssize_t got = from ? ::recvfrom(fd, buffer, static_cast<size_t>(length), hostFlags,
                                        reinterpret_cast<sockaddr*>(&in), &len)
                           : ::recv(fd, buffer, static_cast<size_t>(length), hostFlags);
  if (got < 0) return fail(error);
  if (from && !from_host_address(in, from, fromLength, error)) return -1;
  return static_cast<int>(got);
}

// Translates level and option number into the host's, then passes the value as an int. Linger has
// its own layout and returns from inside the switch. Pairs outside the table fail with 10042
// without a host call.
int os_setsockopt(int fd, int level, int option, const void* value, int length, int* error) {
  if (!value || length < 1) {
    *error = kErrFault;
    return -1;
  }
  int hostLevel = 0;
  int hostOption = 0;
  if (level == kWinSolSocket) {
    hostLevel = SOL_SOCKET;
    switch (option) {
      case 0x0004: hostOption = SO_REUSEADDR; break;
      case 0x0008: hostOption = SO_KEEPALIVE; break;
      case 0x0010: hostOption = SO_DONTROUTE; break;
      case 0x0020: hostOption = SO_BROADCAST; break;
      case 0x0100: hostOption = SO_OOBINLINE; break;
      case 0x1001: hostOption = SO_SNDBUF; break;
      case 0x1002: hostOption = SO_RCVBUF; break;
      case 0x0080: {
        if (length < 4) {
          *error = kErrFault;
          return -1;
        }
        uint16_t fields[2];
        std::memcpy(fields, value, 4);
        // The host's linger holds two ints where Windows has two 16-bit fields, so the bytes
        // cannot be passed as they are. For example, the fields {1, 0} become l_onoff 1 and
        // l_linger 0.
        const struct linger host { fields[0] != 0, fields[1] };
        return ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &host, sizeof host) < 0 ? fail(error) : 0;
      }
      default: *error = kErrNoProtoOpt; return -1;
    }
  } else if (level == kWinIpprotoTcp && option == 1) {
    hostLevel = IPPROTO_TCP;
    hostOption = TCP_NODELAY;
  } else {
    *error = kErrNoProtoOpt;
    return -1;
  }
  // Windows takes a BOOL or int of up to 4 bytes; a single byte is accepted too.
  int number = 0;
  // Starting from 0 means a short value fills the low bytes on a little-endian host: the single
  // byte 1 gives 1. Bytes after the fourth are ignored.
  std::memcpy(&number, value, length < 4 ? static_cast<size_t>(length) : 4);
  return ::setsockopt(fd, hostLevel, hostOption, &number, sizeof number) < 0 ? fail(error) : 0;
}

// Reads the flags first and changes the one bit, so that the descriptor's other status flags
// survive.
int os_set_nonblocking(int fd, bool on, int* error) {
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0) return fail(error);
  const int wanted = on ? (flags | O_NONBLOCK) : (flags & ~O_NONBLOCK);
  return ::fcntl(fd, F_SETFL, wanted) < 0 ? fail(error) : 0;
}

int os_bytes_readable(int fd, uint32_t* count, int* error) {
  int available = 0;
  if (::ioctl(fd, FIONREAD, &available) < 0) return fail(error);
  *count = static_cast<uint32_t>(available < 0 ? 0 : available);
  return 0;
}

int os_getsockname(int fd, void* address, int* length, int* error) {
  // from_host_address takes null pointers as success, so they must be refused here or the call
  // would succeed without giving an address.
  if (!address || !length) {
    *error = kErrFault;
    return -1;
  }
  sockaddr_in in{};
  socklen_t len = sizeof in;
  if (::getsockname(fd, reinterpret_cast<sockaddr*>(&in), &len) < 0) return fail(error);
  return from_host_address(in, address, length, error) ? 0 : -1;
}

int os_gethostname(char* name, int length, int* error) {
  char host[256] = {};
  // One byte less than the array is offered, so the last zero stays and strlen finds an end even
  // if the host cuts the name.
  if (::gethostname(host, sizeof host - 1) < 0) return fail(error);
  // The terminator needs room too: a name of 4 characters needs a length of 5. A name that does
  // not fit is refused, not cut.
  if (!name || length <= 0 || std::strlen(host) >= static_cast<size_t>(length)) {
    *error = kErrFault;
    return -1;
  }
  std::strcpy(name, host);
  return 0;
}

// Blocks until the resolver answers. On success the result has error 0 and at least one address,
// in the resolver's order without repeats.
HostResult lookup_host(const char* name) {
  HostResult result;
  addrinfo hints{};
  hints.ai_family = AF_INET;
  // Without a socket type the resolver would list the same address once for each type.
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_CANONNAME;
  addrinfo* list = nullptr;
  const int rc = ::getaddrinfo(name, nullptr, &hints, &list);
  if (rc != 0) {
    // Maps the resolver's failures to the codes 11001 to 11004; those not named here become 11001.
    result.error = rc == EAI_AGAIN ? 11002 : rc == EAI_FAIL ? 11003 : rc == EAI_NODATA ? 11004 : 11001;
    return result;
  }
  // The canonical name is carried by the first entry and belongs to the list, so it is copied
  // before the list is freed. Without one the name asked for is used.
  result.name = list && list->ai_canonname ? list->ai_canonname : name;
  for (addrinfo* p = list; p; p = p->ai_next) {
    if (p->ai_family != AF_INET) continue;
    const uint32_t address = reinterpret_cast<sockaddr_in*>(p->ai_addr)->sin_addr.s_addr;
    bool seen = false;
    // A linear search is enough for the few addresses of a host and keeps the first place of a
    // repeated one.
    for (uint32_t a : result.addresses) seen = seen || a == address;
    if (!seen) result.addresses.push_back(address);
  }
  ::freeaddrinfo(list);
  // Callers that read the first address without a count depend on this: success with an empty list
  // becomes 11004.
  if (result.addresses.empty()) result.error = 11004;
  return result;
}

}  // namespace winsock_detail
