// The communications core's flat interface: one core per process, started by the
// first commInit and stopped by the last commShutdown.
//
// Threads: commInit's thread is the caller's thread. The core's worker thread owns the
// hidden socket window; every callback (errors and notifications) runs on the
// caller's thread: what the worker raises is posted to the notification window,
// which belongs to the caller's thread and is served by its message loop or by the
// core's own waits. Results are the 16-bit codes of comm_results.h.
#pragma once

#include <cstdint>

#include "comm_params.h"
#include "comm_results.h"
#include "win/base.h"

class cAddress;
class cTransport;

using CommErrorCallback = int (*)(int code, uintptr_t firstValue, uintptr_t secondValue);
using CommNotifyCallback = void (*)(int32_t handle, int16_t code, uintptr_t firstValue, uintptr_t secondValue,
                                    uintptr_t user);
using CommIdleCallback = void (*)(int32_t minusOne, uintptr_t value);

struct CommPrepareState {
  int32_t prepared;
  cTransport* transport;
};

// Made by the caller with the kind (-1 when not chosen yet) and a state record.
struct CommPrepareRecord {
  int32_t kind;
  CommPrepareState* state;
};

// Directions of commConnect.
enum CommDirection : int32_t { kCommReceiveOnly = 0, kCommSendOnly = 1, kCommBoth = 2 };

// Transport kinds.
enum CommKind : int32_t { kCommTCP = 0, kCommUDP = 1, kCommIPX = 3, kCommSPX = 4, kCommFTP = 9, kCommSMTP = 10, kCommHTTP = 11 };

int commInit(CommErrorCallback callback, HINSTANCE instance);
int commShutdown();
int commIsInitialized();
CommErrorCallback commSetErrorCallback(CommErrorCallback callback);
CommIdleCallback commSetIdleCallback(CommIdleCallback callback, uintptr_t value);
int commGetLastError();
int commGetCurrentError();
HINSTANCE commGetInstance();
DWORD commGetProcessId();

int commReadParams(const char* location, HKEY key);
int commWriteParams(const char* location, HKEY key);
int commGetParams(ConnectionParams* params);
int commSetParams(const ConnectionParams* params);
// The proxy record of the core's parameters (its storage: cCommParams.h).
int commReadProxies(const char* location, HKEY key);
int commWriteProxies(const char* location, HKEY key);
int commGetProxies(CommProxyRecord* proxies);
int commSetProxies(const CommProxyRecord* proxies);

int commPrepare(CommPrepareRecord* record);
int commUnprepare(CommPrepareRecord* record);
// `timeoutMs` -1 waits without limit. Returns the handle or -1.
int32_t commConnect(CommPrepareRecord* record, int32_t direction, cAddress* address, CommNotifyCallback notify,
                    uintptr_t user, int32_t timeoutMs);
int32_t commConnectAsync(CommPrepareRecord* record, int32_t direction, cAddress* address,
                         CommNotifyCallback notify, uintptr_t user);
int32_t commListen(CommPrepareRecord* record, int32_t direction, cAddress* address, CommNotifyCallback notify,
                   uintptr_t user);
int commDisconnect(int32_t handle, int32_t how, int32_t flag);
int commClose(int32_t handle);
int commSetBlocking(int32_t handle, int32_t on);
int commIsBlocking(int32_t handle);
// Non-blocking: the data is copied and queued; code 1 tells when it has gone out.
int commSend(int32_t handle, const void* data, int32_t* length, int32_t flags, int32_t timeoutMs,
             int32_t notify);
// Takes what has arrived, at most *length bytes; *length becomes the count.
int commReceive(int32_t handle, void* buffer, int32_t* length, int32_t flags, int32_t timeoutMs);
int commWaitForData(int32_t handle, int32_t minimum, int32_t timeoutMs);
int commRead(int32_t handle, void* buffer, int32_t* length, int32_t notify);
// The protocol operation of the connection's kind (SMTP: the mail request record).
int commSendMessage(int32_t handle, const void* request, int32_t* length, int32_t flags, int32_t timeoutMs,
                    int32_t notify);
int commCancel(int32_t handle);
CommNotifyCallback commSetNotify(int32_t handle, CommNotifyCallback callback, uintptr_t user);
int commIsValidHandle(int32_t handle);
int commIsBusy(int32_t handle);
int commGetPeerAddress(int32_t handle, cAddress* address);
int commResolveAddress(cAddress* address);
int commGetLocalAddress(int32_t kind, cAddress* address);
int commProcessNotifications();
int commEstablishConnection(int32_t kind);
int commDetectDialer(int32_t kind, char* text, int32_t* size, char* second, int32_t* secondSize);

// The mail request of commSendMessage on an SMTP connection (40 bytes in the 32-bit
// layout; pointers native here). Each attachment is the file's path, the character
// code 1, and the name the file is attached under.
struct CommMailRequest {
  int32_t size;  // 40
  const char* subject;
  const char* senderName;
  const char* senderAddress;
  const char* server;
  const char* text;
  const char* const* recipients;
  int16_t recipientCount;
  const char* const* attachments;
  int16_t attachmentCount;
};
inline constexpr int32_t kMailRequestSize = 40;

// Cancels the operation under way on every connection; 12015 when the core is not
// started.
int commCancelAll();

// At least 5 characters, one at sign that is not the first, a dot after it with a
// character between them (the first dot after the at sign counts) and a character
// after that dot; spaces, control characters, ",", ";", "<" and ">" are refused.
bool commIsValidEmailAddress(const char* address);

// Guides the user through an America Online connection before the browser opens:
// `showAddress` asks for the dialog that shows the address; false when cancelled.
using CommAolGuide = bool (*)(bool showAddress, HWND window);

// Opens an http or https address in the browser program `browser` (null or empty:
// the desktop's own), the address as its one argument, without a shell. With an
// America Online connection the guide runs first. 0 started; 12002 the guide was
// cancelled; 12007 a refused address or a browser that could not be started; 12015
// the core is not started.
int commLaunchBrowser(const char* address, const char* browser, CommAolGuide guide, HWND window);
