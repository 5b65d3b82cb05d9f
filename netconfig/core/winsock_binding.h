// The sockets library the core runs on, bound by name, and the process-wide state of
// the IP transports: the socket registry, the event procedure of the hidden socket
// window, error translation and host lookups.
//
// Which library: the sockets layer of this system, or, when the setting
// winsockThunkLayer is set, the shim Tarnwell, whose initWinsock receives winsockName.
// Settings never make the core load a library of their naming: a thunk layer other
// than Tarnwell is refused, and winsockName only reaches the shim.
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "cObject.h"
#include "comm_params.h"
#include "win/sockets.h"
#include "win/window.h"

class cAddress;

namespace netcore {
class cSocket;
}

struct WinsockTable {
  SOCKET (*accept)(SOCKET, sockaddr*, int*);
  int (*ioctlsocket)(SOCKET, int32_t, ULONG*);
  ULONG (*inet_addr)(const char*);
  int (*setsockopt)(SOCKET, int, int, const char*, int);
  int (*listen)(SOCKET, int);
  int (*WSAStartup)(WORD, LPWSADATA);
  HANDLE (*WSAAsyncGetHostByName)(HWND, UINT, const char*, char*, int);
  int (*WSACancelAsyncRequest)(HANDLE);
  int (*WSACleanup)();
  int (*WSAAsyncSelect)(SOCKET, HWND, UINT, int32_t);
  int (*bind)(SOCKET, const sockaddr*, int);
  int (*closesocket)(SOCKET);
  int (*connect)(SOCKET, const sockaddr*, int);
  ULONG (*htonl)(ULONG);
  USHORT (*htons)(USHORT);
  ULONG (*ntohl)(ULONG);
  USHORT (*ntohs)(USHORT);
  SOCKET (*socket)(int, int, int);
  int (*WSAGetLastError)();
  int (*shutdown)(SOCKET, int);
  int (*send)(SOCKET, const char*, int, int);
  int (*sendto)(SOCKET, const char*, int, int, const sockaddr*, int);
  int (*recv)(SOCKET, char*, int, int);
  int (*recvfrom)(SOCKET, char*, int, int, sockaddr*, int*);
  hostent* (*gethostbyname)(const char*);
  char* (*inet_ntoa)(in_addr);
  int (*getsockname)(SOCKET, sockaddr*, int*);
  int (*gethostname)(char*, int);
};

namespace netcore {

// Window messages of the hidden socket window.
inline constexpr UINT kSocketEventMessage = 2025;
inline constexpr UINT kLookupDoneMessage = 2026;
inline constexpr UINT kRegisterTransportMessage = 2027;
inline constexpr int32_t kSocketEventMask = FD_READ | FD_WRITE | FD_ACCEPT | FD_CONNECT | FD_CLOSE;  // 59

// Names of the 28 functions in binding order.
extern const char* const kWinsockFunctionNames[28];

// The library name the thunk-layer setting may name.
inline constexpr char kShimLibrary[] = "Tarnwell.dll";

class cIPCore : public cObject {
 public:
  static cIPCore& instance();

  // The first IP transport starts the layer, the last stops it. false on failure
  // (the trace tells which step).
  bool addTransport(const ConnectionParams& params, HWND socketWindow);
  void removeTransport();
  bool started() const { return mStarted; }
  const WinsockTable& api() const { return mApi; }
  HWND socketWindow() const { return mWindow; }

  void registerSocket(cSocket* socket);
  void unregisterSocket(cSocket* socket);
  bool selectEvents(SOCKET s);

  int translateNativeError(int code);
  // Blocking lookup; false when the host has no address.
  bool getHostByName(const char* host, std::string& dotted);
  bool resolveAddress(cAddress& address);
  bool getLocalAddress(cAddress& address);

  // The probe's asynchronous lookup (on the socket window).
  bool startLookup(const char* host);
  void cancelLookup();
  bool lookupDone() const { return mLookupDone; }
  int lookupError() const { return mLookupError; }

 private:
  bool load(const ConnectionParams& params);
  void unload();
  static LRESULT CALLBACK eventProc(HWND, UINT, WPARAM, LPARAM);
  void onSocketEvent(SOCKET s, int event, int error);

  WinsockTable mApi{};
  HMODULE mLibrary = nullptr;
  bool mStarted = false;
  int mTransports = 0;
  HWND mWindow = nullptr;
  std::vector<cSocket*> mSockets;
  std::atomic<HANDLE> mLookupTask{nullptr};
  std::atomic<bool> mLookupDone{false};
  std::atomic<int> mLookupError{0};
  alignas(hostent) char mLookupBuffer[MAXGETHOSTSTRUCT];
};

}  // namespace netcore
