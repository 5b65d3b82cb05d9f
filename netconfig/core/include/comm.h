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
