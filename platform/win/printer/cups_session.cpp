#include "cups_session.h"

#include <atomic>

#include "printer_internal.h"

namespace win::printers {

namespace {
std::atomic<int> gTimeout{5000};

// Called when an exchange has waited the whole timeout: give up.
int GiveUp(http_t*, void*) { return 0; }
}  // namespace

void SetServerTimeout(int milliseconds) { gTimeout = milliseconds > 0 ? milliseconds : 1; }

namespace detail {

int ServerTimeoutMilliseconds() { return gTimeout.load(); }

CupsSession::CupsSession() {
  cupsSetServer(nullptr);
  const int timeout = ServerTimeoutMilliseconds();
  fHttp = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, timeout, nullptr);
  if (fHttp) httpSetTimeout(fHttp, timeout / 1000.0, GiveUp, nullptr);
}

CupsSession::~CupsSession() {
  if (fHttp) httpClose(fHttp);
}

}  // namespace detail
}  // namespace win::printers
