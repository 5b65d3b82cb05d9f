/*
 * Follows a print job on the CUPS server by polling and turns the outcome into a JobFailure. Each
 * round of FollowCupsJob asks for the job's state and then, unless the job is complete, for the
 * printer's, because a job that merely waits does not tell whether its printer can print.
 * Exchanges that bring no usable answer end in FailureOf, which reads the state of the connection
 * and the last CUPS error, so it has to run before another CUPS request replaces that error.
 */
#include "cups_job_follow.h"

#include <time.h>

#include <cstring>

#include "win/codepage.h"

namespace win::printers::detail {

namespace {

constexpr int kFollowLimitSeconds = 60;
constexpr long kPollNanoseconds = 200L * 1000 * 1000;

JobFailure Failure(JobFailure::Kind kind, const char* printer, const char* reason = "") {
  JobFailure failure;
  failure.kind = kind;
  failure.printer = win::AnsiFromUtf8(printer);
  failure.reason = win::AnsiFromUtf8(reason ? reason : "");
  return failure;
}

// The server's answer to `operation` on the destination (and the job when `job` is
// set), with the attributes named; null when it gave none.
ipp_t* Ask(http_t* http, ipp_op_t operation, const char* printer, int job, const char* const* names, int count) {
  char uri[HTTP_MAX_URI];
  httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                   printer);
  ipp_t* request = ippNewRequest(operation);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
  // A job of 0 leaves the id out, which is how AskPrinter asks about the printer alone.
  if (job > 0) ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", job);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
  ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", count, nullptr, names);
  ipp_t* response = cupsDoRequest(http, request, "/");
  // Statuses up to this one are successes. An error response is deleted here, so a caller owns,
  // and must delete, only what is not null.
  if (response && ippGetStatusCode(response) > IPP_STATUS_OK_EVENTS_COMPLETE) {
    ippDelete(response);
    return nullptr;
  }
  return response;
}

int IntegerOf(ipp_t* response, const char* name) {
  ipp_attribute_t* found = ippFindAttribute(response, name, IPP_TAG_ZERO);
  // A missing attribute reads as 0, which is no IPP job or printer state, so it matches none of
  // the states compared below.
  return found ? ippGetInteger(found, 0) : 0;
}

std::string TextOf(ipp_t* response, const char* name) {
  ipp_attribute_t* found = ippFindAttribute(response, name, IPP_TAG_ZERO);
  const char* text = found ? ippGetString(found, 0, nullptr) : nullptr;
  return text ? text : "";
}

// The printer's reasons that say it cannot print: errors, and a device it cannot reach.
std::string ErrorReasonOf(ipp_t* printer) {
  ipp_attribute_t* reasons = ippFindAttribute(printer, "printer-state-reasons", IPP_TAG_ZERO);
  for (int i = 0; reasons && i < ippGetCount(reasons); ++i) {
    const std::string reason = ippGetString(reasons, i, nullptr);
    // Severity is the suffix of the keyword: "media-empty-error" counts, "media-empty-warning"
    // does not.
    const bool error = reason.size() > 6 && reason.compare(reason.size() - 6, 6, "-error") == 0;
    if (error || reason == "connecting-to-device" || reason == "offline-report") return reason;
  }
  return "";
}

// The error can be set while the printer is not stopped; FollowCupsJob gives such a printer until
// the time limit to recover.
struct PrinterState {
  bool answered = false;
  bool stopped = false;
  std::string error;  // the server's words for why it cannot print; empty when it can
};

PrinterState AskPrinter(http_t* http, const char* printer) {
  static const char* const kNames[] = {"printer-state", "printer-state-message", "printer-state-reasons"};
  PrinterState state;
  ipp_t* response = Ask(http, IPP_OP_GET_PRINTER_ATTRIBUTES, printer, 0, kNames, 3);
  if (!response) return state;
  state.answered = true;
  state.stopped = IntegerOf(response, "printer-state") == IPP_PSTATE_STOPPED;
  const std::string reason = ErrorReasonOf(response);
  if (state.stopped || !reason.empty()) {
    state.error = TextOf(response, "printer-state-message");
    // The message comes first, then the reason keyword, then a fixed word, so a stopped printer
    // always has a text to report.
    if (state.error.empty()) state.error = reason.empty() ? "stopped" : reason;
  }
  ippDelete(response);
  return state;
}

void Pause() {
  const timespec pause{0, kPollNanoseconds};
  // A signal can end the sleep early; the next question then just comes sooner.
  nanosleep(&pause, nullptr);
}

JobFailure Unreachable(const char* printer) { return Failure(JobFailure::Kind::unreachable, printer); }

}  // namespace

JobFailure FailureOf(CupsSession& session, const char* printer) {
  // The connection is checked first: once it is broken, the last status says nothing about the
  // destination.
  if (!session || httpError(session.Http()) != 0) return Unreachable(printer);
  if (cupsLastError() == IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS) return Failure(JobFailure::Kind::notAccepting, printer);
  return Failure(JobFailure::Kind::server, printer, cupsLastErrorString());
}

JobFailure FollowCupsJob(CupsSession& session, cups_dest_t* dest, int job) {
  static const char* const kNames[] = {"job-state", "job-printer-state-message", "job-state-reasons"};
  timespec start{};
  // The monotonic clock keeps the limit independent of changes to the system time.
  clock_gettime(CLOCK_MONOTONIC, &start);
  for (;;) {
    ipp_t* response = session ? Ask(session.Http(), IPP_OP_GET_JOB_ATTRIBUTES, dest->name, job, kNames, 3) : nullptr;
    // The session is tested again because the request itself can lose the connection.
    if (!response || !session) {
      ippDelete(response);
      return FailureOf(session, dest->name);
    }
    const int state = IntegerOf(response, "job-state");
    std::string message = TextOf(response, "job-printer-state-message");
    ippDelete(response);
    // Decided before the printer is asked, so trouble that starts after the job was printed cannot
    // turn it into a failure.
    if (state == IPP_JSTATE_COMPLETED) return JobFailure();
    const PrinterState printer = AskPrinter(session.Http(), dest->name);
    if (!printer.answered || !session) return FailureOf(session, dest->name);
    if (state == IPP_JSTATE_CANCELED || state == IPP_JSTATE_ABORTED) {
      if (message.empty()) message = printer.error.empty() ? "aborted" : printer.error;
      return Failure(JobFailure::Kind::server, dest->name, message.c_str());
    }
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const bool late = now.tv_sec - start.tv_sec >= kFollowLimitSeconds;
    // A job back in the queue with a message has been tried: its device failed it.
    const bool tried = (state == IPP_JSTATE_PENDING || state == IPP_JSTATE_HELD) && !message.empty();
    if (tried) {
      // Left in the queue, the job could still be printed after its failure was reported.
      cupsCancelDestJob(session.Http(), dest, job);
      return Failure(JobFailure::Kind::server, dest->name, message.c_str());
    }
    // A stopped printer ends the wait at once. An error on a running one, such as
    // "connecting-to-device", may pass, so it counts only after the limit.
    if (printer.stopped || (late && !printer.error.empty())) {
      cupsCancelDestJob(session.Http(), dest, job);
      return Failure(JobFailure::Kind::server, dest->name, printer.error.c_str());
    }
    if (late) return JobFailure();
    Pause();
  }
}

}  // namespace win::printers::detail
