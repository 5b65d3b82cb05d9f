// What becomes of a job after its hand-over to the CUPS server.
#pragma once

#include <cups/cups.h>

#include "cups_session.h"
#include "win/print_failure.h"

namespace win::printers::detail {

// Asks the server about job `job` of `dest` until it has printed the job, failed it,
// put it back in the queue after its device failed, or holds it on a stopped printer
// (in these two cases the job is cancelled). A job still printing after
// a minute counts as taken, unless the printer reports an error by then. The answer's
// kind is none for a job the server has taken.
JobFailure FollowCupsJob(CupsSession& session, cups_dest_t* dest, int job);

// The failure of the session's last exchange: a server that did not answer or went
// away is unreachable; else the server's answer says why (a destination that refuses
// jobs has its own kind).
JobFailure FailureOf(CupsSession& session, const char* printer);

}  // namespace win::printers::detail
