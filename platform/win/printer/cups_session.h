// One bounded connection to the CUPS server.
#pragma once

#include <cups/cups.h>

namespace win::printers::detail {

// Connects to the server that CUPS_SERVER or the client configuration names, read
// afresh on each connection. Every exchange on it gives up after the server timeout.
class CupsSession {
 public:
  CupsSession();
  ~CupsSession();
  CupsSession(const CupsSession&) = delete;
  CupsSession& operator=(const CupsSession&) = delete;

  http_t* Http() const { return fHttp; }
  explicit operator bool() const { return fHttp != nullptr; }

 private:
  http_t* fHttp = nullptr;
};

}  // namespace win::printers::detail
