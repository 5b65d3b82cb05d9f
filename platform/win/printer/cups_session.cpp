#include "cups_session.h"

#include <atomic>

#include "printer_internal.h"

namespace win::printers {

namespace {
std::atomic<int> gTimeout{5000};
}  // namespace

void SetServerTimeout(int milliseconds) { gTimeout = milliseconds > 0 ? milliseconds : 1; }

namespace detail {

int ServerTimeoutMilliseconds() { return gTimeout.load(); }

CupsSession::CupsSession() {
  cupsSetServer(nullptr);
  const int timeout = ServerTimeoutMilliseconds();
  fHttp = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, timeout, nullptr);
  if (!fHttp) return;
  httpSetTimeout(fHttp, timeout / 1000.0, GiveUp, this);
  // A silent server would make each of the library's later requests wait in turn.
  ippDelete(cupsDoRequest(fHttp, ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), "/"));
}

// Called when an exchange has waited the whole timeout: give up, and on the session.
int CupsSession::GiveUp(http_t*, void* session) {
  static_cast<CupsSession*>(session)->fTimedOut = true;
  return 0;
}

CupsSession::~CupsSession() {
  if (fHttp) httpClose(fHttp);
}

}  // namespace detail
}  // namespace win::printers
