// The base of every object of the communications core: logging to the core's log
// file, the debug trace and the core's error path. The log file, the instance count
// and the two switches are process-wide.
//
// Log file: "GRALVEX.LOG" in the current folder, created (truncated) by the first
// object made while logging is on, or by switching logging on; closed when the last
// object goes away. Nothing reaches it while logging is off.
// Trace: formatted texts for a trace viewer window or the debugger output; nothing
// while the trace switch is off. It starts on.
// Neither ever carries a password: the argument of a "PASS" command line is written as
// "*****".
#pragma once

#include <cstddef>
#include <cstdint>

class cObject {
 public:
  cObject();
  cObject(const cObject&);
  cObject& operator=(const cObject&) = default;
  virtual ~cObject();

  // Raw bytes; `count` below 0 writes nothing.
  virtual void logBytes(const char* text, int count);
  virtual void logText(const char* text);
  // Through the core's error path; returns the code.
  virtual int reportError(int code, uintptr_t firstValue, uintptr_t secondValue);
  virtual void trace(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // Formats at most 1024 characters, then writes them to the trace and the log file.
  virtual void traceAndLog(const char* format, ...) __attribute__((format(printf, 2, 3)));
};

// Non-zero switches on.
void commSetLogging(int on);
void commSetDebugTrace(int on);

namespace netcore {

// The trace for code that is not an object of the core.
void traceText(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The core's error path: receives every reported error and returns the code. Without
// a running core, errors only go to the trace. Passing null restores that.
using ErrorPath = int (*)(int code, uintptr_t firstValue, uintptr_t secondValue);
void setErrorPath(ErrorPath path);
int reportError(int code, uintptr_t firstValue, uintptr_t secondValue);

// Live objects, for tests and the core's shut-down.
int liveObjectCount();

}  // namespace netcore
