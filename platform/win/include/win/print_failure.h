// Why the last job that the calling thread handed to a printer was not printed.
#pragma once

#include <string>

namespace win::printers {

struct JobFailure {
  enum class Kind {
    none,          // the last job was delivered, or failed for no reason the printer gave
    notAccepting,  // the printer refuses jobs
    unreachable,   // the print server did not answer, or went away during the hand-over
    server,        // the server failed the job: `reason` says why in its own words
  };
  Kind kind = Kind::none;
  std::string printer;  // Windows-1252
  std::string reason;   // Windows-1252
};

// Set by each EndDoc of a CUPS printer on this thread.
JobFailure LastJobFailure();

}  // namespace win::printers
