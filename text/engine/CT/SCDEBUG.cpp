// Assertions, debug output and the beep of the engine.
#include "CT/SCTYPES.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "CT/SCENTRY.h"
#include "CT/SCPLATFORM.h"

namespace {
// SCDebugPrint drops messages whose level is above this, so at 0 a message of level 1 stays
// silent.
int gDebugLevel = 0;
// One slot: a second failure before the status is taken overwrites the first. Guard clears it
// before the body runs and takes it afterwards.
status gPendingFailure = scSuccess;

void WriteAssertLine(const char* expression, const char* path, int line) noexcept {
  char buffer[256];
  const size_t lengths = std::strlen(expression) + std::strlen(path);
  int written = -1;
  // This pre-check leaves out most of the fixed text, so the result of snprintf decides. Text
  // lengths of 221 plus 32 fixed characters and a three-digit line number make 256, which leaves
  // no room for the final 0 and selects the short message.
  if (lengths + 4 < sizeof buffer)
    written = std::snprintf(buffer, sizeof buffer, "ASSERT FAILED \"%s\" file \"%s\" line #%d\n",
                            expression, path, line);
  if (written < 0 || static_cast<size_t>(written) >= sizeof buffer)
    std::snprintf(buffer, sizeof buffer, "ASSERT STRING TOO LONG!!!!\n");
  scplatform::DebugOutput(buffer);
}
}  // namespace

namespace scengine {
void ClearPendingFailure() noexcept { gPendingFailure = scSuccess; }

status TakePendingFailure() noexcept {
  status pending = gPendingFailure;
  gPendingFailure = scSuccess;
  return pending;
}
}  // namespace scengine

void SCRaise(eStatusTypes error) { throw error; }

void SCAssertFailed(const char* expression, const char* path, int line) {
  WriteAssertLine(expression, path, line);
  throw scERRassertFailed;
}

// For places that must not throw: the failure is parked, execution goes on, and the running entry
// function returns it.
void SCAssertLater(const char* expression, const char* path, int line) noexcept {
  WriteAssertLine(expression, path, line);
  gPendingFailure = scERRassertFailed;
}

void SCFileAssertFailed(const char* expression, const char* path, int line) {
  SCDebugPrint(0, "(%s,%d): assert failed: \"%s\"\n", path, line, expression);
  throw scERRassertFailed;
}

void SCDebugPrint(int level, const char* format, ...) noexcept {
  if (gDebugLevel < level || format == nullptr || *format == 0) return;
  // vsnprintf leaves at most 1023 characters and a 0; the two spare bytes hold the growth when a
  // final newline becomes a pair.
  char buffer[1026];
  va_list args;
  va_start(args, format);
  int n = std::vsnprintf(buffer, 1024, format, args);
  va_end(args);
  if (n < 0) return;
  size_t length = std::strlen(buffer);
  // A final newline without a carriage return before it becomes "\r\n"; an existing pair stays as
  // it is.
  if (length > 0 && buffer[length - 1] == '\n' && (length < 2 || buffer[length - 2] != '\r')) {
    buffer[length - 1] = '\r';
    buffer[length] = '\n';
    buffer[length + 1] = 0;
  }
  scplatform::DebugOutput(buffer);
}

int SCDebugGetLevel() noexcept { return gDebugLevel; }
void SCDebugSetLevel(int level) noexcept { gDebugLevel = level; }

void SCBeep() noexcept { scplatform::Beep(500, 100); }
void SCBeep(uint32_t milliseconds) noexcept { scplatform::Beep(500, milliseconds); }
