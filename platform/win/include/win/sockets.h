// Windows Sockets 1.1 over the host's sockets.
//
// The calls have C++ linkage on purpose: their names are the host C library's too, and
// mangled symbols keep this layer from taking over the host's own socket calls. Code
// that includes this header must not include the host's socket headers.
//
// A SOCKET is a 16-bit handle of this layer, not a host descriptor, given out in
// turn so that a closed handle is not reused at once (its events may still wait in a
// queue). Errors are per thread (WSAGetLastError). Every call but WSAStartup needs a
// started layer (WSANOTINITIALISED otherwise).
// WSAAsyncSelect makes the socket non-blocking and posts FD_* events to the window
// from a poller thread, with the usual re-enabling: FD_READ after recv/recvfrom,
// FD_WRITE after a send that would block, FD_ACCEPT after accept; FD_CONNECT and
// FD_CLOSE once.
#pragma once

#include "win/base.h"

typedef UINT_PTR SOCKET;
// The host's sys/types.h owns u_char ... u_long (its u_long is 64 bits), so the
// declarations here use the base area's 32-bit ULONG and its USHORT and UCHAR.

#define INVALID_SOCKET (~(SOCKET)0)
#define SOCKET_ERROR (-1)

#define AF_UNSPEC 0
#define AF_INET 2
#define AF_IPX 6
#define PF_INET AF_INET
#define PF_IPX AF_IPX
#define SOCK_STREAM 1
#define SOCK_DGRAM 2
#define IPPROTO_IP 0
#define IPPROTO_TCP 6
#define IPPROTO_UDP 17
#define INADDR_ANY ((ULONG)0x00000000)
#define INADDR_NONE ((ULONG)0xffffffff)
#define INADDR_BROADCAST ((ULONG)0xffffffff)
#define INADDR_LOOPBACK 0x7f000001

#define SOL_SOCKET 0xffff
#define SO_DEBUG 0x0001
#define SO_ACCEPTCONN 0x0002
#define SO_REUSEADDR 0x0004
#define SO_KEEPALIVE 0x0008
#define SO_DONTROUTE 0x0010
#define SO_BROADCAST 0x0020
#define SO_LINGER 0x0080
#define SO_OOBINLINE 0x0100
#define SO_SNDBUF 0x1001
#define SO_RCVBUF 0x1002
#define SO_ERROR 0x1007
#define SO_TYPE 0x1008
#define TCP_NODELAY 0x0001

#define MSG_OOB 0x1
#define MSG_PEEK 0x2
#define MSG_DONTROUTE 0x4

#define SD_RECEIVE 0
#define SD_SEND 1
#define SD_BOTH 2

#define FIONREAD 0x4004667F
#define FIONBIO 0x8004667E
#define SIOCATMARK 0x40047307

#define MAXGETHOSTSTRUCT 1024
#define WSADESCRIPTION_LEN 256
#define WSASYS_STATUS_LEN 128

#define FD_READ 0x01
#define FD_WRITE 0x02
#define FD_OOB 0x04
#define FD_ACCEPT 0x08
#define FD_CONNECT 0x10
#define FD_CLOSE 0x20

#define WSAMAKEASYNCREPLY(buflen, error) MAKELONG(buflen, error)
#define WSAMAKESELECTREPLY(event, error) MAKELONG(event, error)
#define WSAGETASYNCBUFLEN(lParam) LOWORD(lParam)
#define WSAGETASYNCERROR(lParam) HIWORD(lParam)
#define WSAGETSELECTEVENT(lParam) LOWORD(lParam)
#define WSAGETSELECTERROR(lParam) HIWORD(lParam)

// Error codes.
#define WSABASEERR 10000
#define WSAEINTR 10004
#define WSAEBADF 10009
#define WSAEACCES 10013
#define WSAEFAULT 10014
#define WSAEINVAL 10022
#define WSAEMFILE 10024
#define WSAEWOULDBLOCK 10035
#define WSAEINPROGRESS 10036
#define WSAEALREADY 10037
#define WSAENOTSOCK 10038
#define WSAEDESTADDRREQ 10039
#define WSAEMSGSIZE 10040
#define WSAEPROTOTYPE 10041
#define WSAENOPROTOOPT 10042
#define WSAEPROTONOSUPPORT 10043
#define WSAESOCKTNOSUPPORT 10044
#define WSAEOPNOTSUPP 10045
#define WSAEPFNOSUPPORT 10046
#define WSAEAFNOSUPPORT 10047
#define WSAEADDRINUSE 10048
#define WSAEADDRNOTAVAIL 10049
#define WSAENETDOWN 10050
#define WSAENETUNREACH 10051
#define WSAENETRESET 10052
#define WSAECONNABORTED 10053
#define WSAECONNRESET 10054
#define WSAENOBUFS 10055
#define WSAEISCONN 10056
#define WSAENOTCONN 10057
#define WSAESHUTDOWN 10058
#define WSAETOOMANYREFS 10059
#define WSAETIMEDOUT 10060
#define WSAECONNREFUSED 10061
#define WSAELOOP 10062
#define WSAENAMETOOLONG 10063
#define WSAEHOSTDOWN 10064
#define WSAEHOSTUNREACH 10065
#define WSAENOTEMPTY 10066
#define WSAEPROCLIM 10067
#define WSAEUSERS 10068
#define WSAEDQUOT 10069
#define WSAESTALE 10070
#define WSAEREMOTE 10071
#define WSASYSNOTREADY 10091
#define WSAVERNOTSUPPORTED 10092
#define WSANOTINITIALISED 10093
#define WSAEDISCON 10101
#define WSAHOST_NOT_FOUND 11001
#define WSATRY_AGAIN 11002
#define WSANO_RECOVERY 11003
#define WSANO_DATA 11004
#define WSANO_ADDRESS WSANO_DATA

struct in_addr {
  union {
    struct {
      UCHAR s_b1, s_b2, s_b3, s_b4;
    } S_un_b;
    struct {
      USHORT s_w1, s_w2;
    } S_un_w;
    ULONG S_addr;
  } S_un;
};
#define s_addr S_un.S_addr

struct sockaddr {
  USHORT sa_family;
  char sa_data[14];
};

struct sockaddr_in {
  short sin_family;
  USHORT sin_port;
  struct in_addr sin_addr;
  char sin_zero[8];
};

struct linger {
  USHORT l_onoff;
  USHORT l_linger;
};

struct hostent {
  char* h_name;
  char** h_aliases;
  short h_addrtype;
  short h_length;
  char** h_addr_list;
};
#define h_addr h_addr_list[0]

typedef struct WSAData {
  WORD wVersion;
  WORD wHighVersion;
  char szDescription[WSADESCRIPTION_LEN + 1];
  char szSystemStatus[WSASYS_STATUS_LEN + 1];
  unsigned short iMaxSockets;
  unsigned short iMaxUdpDg;
  char* lpVendorInfo;
} WSADATA, *LPWSADATA;

typedef struct sockaddr SOCKADDR;
typedef struct sockaddr_in SOCKADDR_IN;
typedef struct hostent HOSTENT;
typedef struct in_addr IN_ADDR;

// Version 1.1 (257) or higher; a lower one is WSAVERNOTSUPPORTED. Counted: every
// successful start needs its WSACleanup.
int WSAStartup(WORD versionRequested, LPWSADATA data);
int WSACleanup();
int WSAGetLastError();
void WSASetLastError(int error);

SOCKET socket(int family, int type, int protocol);
int closesocket(SOCKET s);
int bind(SOCKET s, const struct sockaddr* address, int length);
int listen(SOCKET s, int backlog);
SOCKET accept(SOCKET s, struct sockaddr* address, int* length);
int connect(SOCKET s, const struct sockaddr* address, int length);
int shutdown(SOCKET s, int how);
int send(SOCKET s, const char* data, int length, int flags);
int sendto(SOCKET s, const char* data, int length, int flags, const struct sockaddr* to, int toLength);
int recv(SOCKET s, char* buffer, int length, int flags);
int recvfrom(SOCKET s, char* buffer, int length, int flags, struct sockaddr* from, int* fromLength);
int setsockopt(SOCKET s, int level, int option, const char* value, int length);
int ioctlsocket(SOCKET s, int32_t command, ULONG* argument);
int getsockname(SOCKET s, struct sockaddr* address, int* length);
int gethostname(char* name, int length);

ULONG htonl(ULONG value);
USHORT htons(USHORT value);
ULONG ntohl(ULONG value);
USHORT ntohs(USHORT value);
// INADDR_NONE for text that is not a dotted address.
ULONG inet_addr(const char* text);
// Per-thread storage, overwritten by the thread's next call.
char* inet_ntoa(struct in_addr address);
// IPv4 only. Per-thread storage, overwritten by the thread's next call; null with
// WSAHOST_NOT_FOUND (or WSANO_DATA, WSATRY_AGAIN) when the name has no address.
struct hostent* gethostbyname(const char* name);

// Posts `message` to `window` with the task handle as wParam and
// WSAMAKEASYNCREPLY(bytes needed, error) as lParam once the lookup ends; the host entry
// is written into `buffer` (pointers into the buffer) before the message is posted.
// A buffer that is too small gets WSAENOBUFS. Returns the task handle, or null with
// the error when the lookup cannot be started.
HANDLE WSAAsyncGetHostByName(HWND window, UINT message, const char* name, char* buffer, int bufferLength);
// After it succeeds, nothing more is written to the buffer and no message comes.
int WSACancelAsyncRequest(HANDLE task);
// Mask 0 stops the events (and leaves the socket non-blocking).
int WSAAsyncSelect(SOCKET s, HWND window, UINT message, int32_t events);
