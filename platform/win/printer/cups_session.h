// One bounded connection to the CUPS server.
#pragma once

#include <cups/cups.h>

namespace win::printers::detail {

// Connects to the server that CUPS_SERVER or the client configuration names, read
// afresh on each connection, and asks it one short question first: a server that does
// not answer in time leaves the session closed. Every exchange gives up after the
// server timeout; after one has, the session counts as closed.
class CupsSession {
 public:
  CupsSession();
  ~CupsSession();
  CupsSession(const CupsSession&) = delete;
  CupsSession& operator=(const CupsSession&) = delete;

  http_t* Http() const { return fHttp; }
  explicit operator bool() const { return fHttp != nullptr && !fTimedOut; }

 private:
  static int GiveUp(http_t* http, void* session);

  http_t* fHttp = nullptr;
  bool fTimedOut = false;
};

}  // namespace win::printers::detail
