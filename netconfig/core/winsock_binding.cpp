/*
 * Binds the sockets functions, either to the system's own or to the exports of a shim library, and
 * keeps the state the IP transports share. The first addTransport fills the table, starts the
 * layer and makes eventProc the procedure of the socket window; later calls only count, and the
 * last removeTransport undoes it all. Socket notifications then arrive as window messages, are
 * matched to a registered socket under the core lock and are handed to that socket. Host lookups
 * either block or report back through the same window.
 */
#include "winsock_binding.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

#include "cAddress.h"
#include "comm_results.h"
#include "core.h"
#include "core_lock.h"
#include "socket.h"
#include "win/module.h"
#include "win/system.h"

namespace netcore {

// The order must match the fields of WinsockTable: load() stores the address found for name i in
// the i-th pointer, so a swapped pair would be called with the wrong meaning or signature.
const char* const kWinsockFunctionNames[28] = {
    "accept", "ioctlsocket", "inet_addr", "setsockopt", "listen", "WSAStartup", "WSAAsyncGetHostByName",
    "WSACancelAsyncRequest", "WSACleanup", "WSAAsyncSelect", "bind", "closesocket", "connect", "htonl",
    "htons", "ntohl", "ntohs", "socket", "WSAGetLastError", "shutdown", "send", "sendto", "recv", "recvfrom",
    "gethostbyname", "inet_ntoa", "getsockname", "gethostname"};

namespace {

constexpr int kLastNativeError = 11999;  // native codes run from WSABASEERR to here

// The system's own sockets layer, in binding order.
WinsockTable builtInTable() {
  // Filled by position. Neighbours of the same type, such as htonl and ntohl, could change places
  // without the compiler noticing.
  return WinsockTable{::accept,      ::ioctlsocket,  ::inet_addr,   ::setsockopt, ::listen,
                      ::WSAStartup,  ::WSAAsyncGetHostByName,       ::WSACancelAsyncRequest,
                      ::WSACleanup,  ::WSAAsyncSelect, ::bind,       ::closesocket, ::connect,
                      ::htonl,       ::htons,        ::ntohl,       ::ntohs,      ::socket,
                      ::WSAGetLastError, ::shutdown, ::send,        ::sendto,     ::recv,
                      ::recvfrom,    ::gethostbyname, ::inet_ntoa,  ::getsockname, ::gethostname};
}

// The file-name part of a setting that names a library ("C:\X\TARNWELL.DLL").
std::string baseName(const char* path) {
  const char* name = path;
  // For "C:\X\TARNWELL.DLL" the start moves past the colon, then past each backslash, and ends at
  // the T. A name without separators comes back whole.
  for (const char* p = path; *p; ++p)
    if (*p == '\\' || *p == '/' || *p == ':') name = p + 1;
  return name;
}

}  // namespace

cIPCore& cIPCore::instance() {
  static cIPCore* core = new cIPCore;  // the socket registry lives for the process
  return *core;
}

// An empty thunk layer takes the built-in table and leaves mLibrary null. On failure the table is
// empty and no library stays loaded.
bool cIPCore::load(const ConnectionParams& params) {
  if (params.winsockThunkLayer[0] == '\0') {
    // The built-in layer stands for the system's sockets library whatever
    // winsockName says.
    mApi = builtInTable();
    trace("[M] found and loaded Winsock (%s)\r\n", params.winsockName[0] ? params.winsockName : "WSOCK32.DLL");
    return true;
  }
  trace("[M] Thunking 32:16 bit WINSOCK.DLL\n");
  // The setting is only compared, without its folder and ignoring case. What gets loaded is the
  // constant name, so a path in the setting has no influence on it.
  if (strcasecmp(baseName(params.winsockThunkLayer).c_str(), kShimLibrary) != 0) {
    trace("[M] Unable to load Winsock (%s).  LoadLibrary() => %d\r\n", params.winsockThunkLayer, 0);
    return false;
  }
  // Keeps the system from showing a message box when the library can't be loaded. The error mode
  // belongs to the whole process, so the old one is put back at once.
  const UINT oldMode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  mLibrary = LoadLibraryA(kShimLibrary);
  SetErrorMode(oldMode);
  if (!mLibrary) {
    trace("[M] Unable to load Winsock (%s).  LoadLibrary() => %d\r\n", kShimLibrary, 0);
    return false;
  }
  trace("[M] found and loaded Winsock (%s)\r\n", kShimLibrary);
  // Treats the table as an array of 28 pointers. The assertion catches a field added without a
  // name, but not a wrong order.
  FARPROC* slots = reinterpret_cast<FARPROC*>(&mApi);
  static_assert(sizeof(WinsockTable) == 28 * sizeof(FARPROC));
  for (int i = 0; i < 28; ++i) {
    slots[i] = GetProcAddress(mLibrary, kWinsockFunctionNames[i]);
    if (!slots[i]) {
      trace("[M] GetProcAddress of [%s] failed\n", kWinsockFunctionNames[i]);
      trace("[M] Unable to resolve necessary Winsock references\n");
      // Drops the pointers already resolved too, so a partly filled table is never left behind.
      unload();
      return false;
    }
  }
  using InitWinsock = uint16_t (*)(const char*);
  const auto initWinsock = reinterpret_cast<InitWinsock>(GetProcAddress(mLibrary, "initWinsock"));
  if (!initWinsock) {
    trace("[M] Unable to load initWinsock() from 16 bit thunked WINSOCK.DLL handler\n");
    unload();
    return false;
  }
  const uint16_t ready = initWinsock(params.winsockName);
  trace("initWinsockLayer: pinitWinsock(%s) => %d\n", params.winsockName, ready);
  trace("--- back from initWSThunkingLayer\n");
  // Zero is the shim's failure result; any other value counts as ready.
  if (ready == 0) {
    unload();
    return false;
  }
  return true;
}

// Also serves the built-in layer, where there is no library to free. Afterwards all table entries
// are null, so calls through mApi have to come before this.
void cIPCore::unload() {
  if (mLibrary) FreeLibrary(mLibrary);
  mLibrary = nullptr;
  mApi = WinsockTable{};
}

// Only the step from 0 to 1 does any work; the settings and window of later calls are ignored.
// Each failure sets the count back to 0, so the next call starts afresh.
bool cIPCore::addTransport(const ConnectionParams& params, HWND socketWindow) {
  if (mTransports++ > 0) return true;
  if (!load(params)) {
    mTransports = 0;
    return false;
  }
  WSADATA data;
  // 257 is 0x0101, a request for Winsock version 1.1.
  if (mApi.WSAStartup(257, &data) != 0) {
    trace("[M] cIPCore::commInit: WSAStartup() failed!\n");
    unload();
    mTransports = 0;
    return false;
  }
  mStarted = true;
  mWindow = socketWindow;
  // The call returns the previous procedure, so zero means failure. The steps already done are
  // then undone in reverse order, with WSACleanup before unload() clears its pointer.
  if (!mWindow || !SetWindowLongPtrA(mWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(eventProc))) {
    trace("[M] cIPCore::commInit: initAsyncSelect() failed!\n");
    mApi.WSACleanup();
    mStarted = false;
    unload();
    mTransports = 0;
    return false;
  }
  SendMessageA(mWindow, kRegisterTransportMessage, 0, 0);
  return true;
}

void cIPCore::removeTransport() {
  // The event procedure runs under the same lock, so it never sees a half-freed layer.
  CoreGuard lock(coreLock());
  // With two transports the count drops to 1 and the layer stays up. The test for 0 keeps an extra
  // call from making the count negative.
  if (mTransports == 0 || --mTransports > 0) return;
  if (mStarted) mApi.WSACleanup();
  mStarted = false;
  // The window may outlive the layer, so the default procedure takes over its later messages.
  // IsWindow covers a window that was destroyed first.
  if (mWindow && IsWindow(mWindow)) SetWindowLongPtrA(mWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(DefWindowProcA));
  mWindow = nullptr;
  unload();
}

// The registry keeps a plain pointer and doesn't own the socket, which must be unregistered before
// it is destroyed.
void cIPCore::registerSocket(cSocket* socket) {
  CoreGuard lock(coreLock());
  mSockets.push_back(socket);
}

void cIPCore::unregisterSocket(cSocket* socket) {
  CoreGuard lock(coreLock());
  mSockets.erase(std::remove(mSockets.begin(), mSockets.end(), socket), mSockets.end());
}

// WSAAsyncSelect also switches the socket to non-blocking mode.
bool cIPCore::selectEvents(SOCKET s) {
  return mApi.WSAAsyncSelect(s, mWindow, kSocketEventMessage, kSocketEventMask) == 0;
}

LRESULT CALLBACK cIPCore::eventProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  cIPCore& core = instance();
  switch (msg) {
    case kRegisterTransportMessage:
      return 0;
    case kLookupDoneMessage:
      // A failed lookup leaves mLookupDone false and only sets the error, so a waiting caller has
      // to check both. Clearing the task keeps cancelLookup from cancelling a finished request.
      core.mLookupError = WSAGETASYNCERROR(lParam);
      if (core.mLookupError == 0) core.mLookupDone = true;
      core.mLookupTask = nullptr;
      return 0;
    case kSocketEventMessage:
      core.onSocketEvent(static_cast<SOCKET>(wParam), WSAGETSELECTEVENT(lParam), WSAGETSELECTERROR(lParam));
      return 0;
    default:
      return DefWindowProcA(hwnd, msg, wParam, lParam);
  }
}

// The lock is held until the socket's handler returns, so another thread can't unregister the
// socket in the meantime.
void cIPCore::onSocketEvent(SOCKET s, int event, int error) {
  CoreGuard lock(coreLock());
  const auto it = std::find_if(mSockets.begin(), mSockets.end(), [&](cSocket* k) { return k->native() == s; });
  if (it == mSockets.end()) {
    // A close notice may still arrive for a socket that has already left the registry, so it isn't
    // traced.
    if (event != FD_CLOSE) {
      trace("[M] cIPCore::asyncWindowProc: socket %d not found in list.  Notification = 0x%lX\n",
            static_cast<int>(s), static_cast<unsigned long>(event));
    }
    return;
  }
  cSocket* socket = *it;
  // The error is reported first and the event is still dispatched below. A refused connection, for
  // example, reports kRefused but doesn't reach onConnected.
  if (error != 0) {
    trace("[M] AsyncError occurred, error = %d, message = %d\n", error, event);
    socket->abortRunning();
    reportError(translateNativeError(error), reinterpret_cast<uintptr_t>(socket), static_cast<uintptr_t>(error));
  }
  switch (event) {
    case FD_WRITE: socket->onWritable(); break;
    case FD_READ: socket->onReadable(); break;
    case FD_ACCEPT: socket->onAccept(); break;
    case FD_CONNECT:
      if (error == 0) socket->onConnected();
      break;
    case FD_CLOSE:
      if (error != 0) socket->abortRunning();
      socket->onClosed(error);
      break;
    default: break;
  }
}

// Codes without a case split by range: 10050 lies between WSABASEERR (10000) and 11999 and becomes
// kUntranslated, while a code outside that range is returned unchanged.
int cIPCore::translateNativeError(int code) {
  // 1 to 3 are the short forms of the blocking operations' statuses.
  switch (code) {
    case kOk: case WSAEWOULDBLOCK: return kOk;
    case 1: case kStatusCancelled: return kCancelled;
    case 2: case kStatusDisconnected: case WSAECONNRESET: return kBroken;
    case 3: case kStatusTimedOut: case WSAETIMEDOUT: return kTimeout;
    case kStatusNoInternet: return kNoInternet;
    case WSAECONNREFUSED: return kRefused;
    default: break;
  }
  if (code >= WSABASEERR && code <= kLastNativeError) {
    trace("[M] cIPCore::translateNativeError() : untranslated Winsock error (%d)\n", code);
    // Passes the native code along, since the returned kUntranslated no longer tells it.
    reportError(kUntranslated, static_cast<uintptr_t>(code), static_cast<uintptr_t>(-1));
    return kUntranslated;
  }
  trace("[M] cIPCore::translateNativeError() : untranslated Gralvex error (%d)\n", code);
  return code;
}

bool cIPCore::getHostByName(const char* host, std::string& dotted) {
  if (!mStarted || !host) return false;
  hostent* entry = mApi.gethostbyname(host);
  // The copy below takes exactly four bytes, so other address lengths are refused. Only the first
  // address of the host is used, and on failure the caller's string stays as it was.
  if (!entry || !entry->h_addr_list || !entry->h_addr_list[0] || entry->h_length != 4) {
    trace("[M] No DNS entry for host [%s]\r\n", host);
    return false;
  }
  in_addr address;
  std::memcpy(&address, entry->h_addr_list[0], 4);
  dotted = mApi.inet_ntoa(address);
  trace("[M] getHostByName: host name %s => address %s\n", host, dotted.c_str());
  return true;
}

bool cIPCore::resolveAddress(cAddress& address) {
  if (address.isResolved()) return true;
  std::string dotted;
  if (!getHostByName(address.host().c_str(), dotted)) return false;
  address.setHost(dotted);
  return true;
}

bool cIPCore::getLocalAddress(cAddress& address) {
  if (!mStarted) return false;
  char name[81] = {};
  // The length passed is one less than the buffer, so the last zero byte always ends the name.
  if (mApi.gethostname(name, 80) != 0) return false;
  std::string dotted;
  if (!getHostByName(name, dotted)) return false;
  address.setHost(dotted);
  address.setPort(0);
  return true;
}

// Needs a started layer and one lookup at a time, as the handle and the result buffer are shared.
// The old results are cleared before the request goes out.
bool cIPCore::startLookup(const char* host) {
  mLookupDone = false;
  mLookupError = 0;
  mLookupTask = mApi.WSAAsyncGetHostByName(mWindow, kLookupDoneMessage, host, mLookupBuffer, sizeof mLookupBuffer);
  if (!mLookupTask) mLookupError = mApi.WSAGetLastError();
  return mLookupTask != nullptr;
}

void cIPCore::cancelLookup() {
  if (mLookupTask) mApi.WSACancelAsyncRequest(mLookupTask);
  mLookupTask = nullptr;
}

}  // namespace netcore
