/*
 * Counts live cObject instances and carries their diagnostic text to two outputs, a trace and a
 * log file. Text is formatted to a bounded length and has its secrets masked before it leaves by
 * either path. The log file is opened when logging is on and an instance is created, or when
 * logging is switched on, and it is closed when the count returns to 0. The log mutex guards the
 * file, count and switch, while the trace has its own mutex.
 */
#include "cObject.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>

#include "secret_filter.h"
#include "trace_window.h"
#include "win/system.h"
#include "win/system/files.h"

namespace netcore {

namespace {

constexpr char kLogFileName[] = "GRALVEX.LOG";
constexpr size_t kTextLimit = 1024;

// The log state: the open file, the instance count and the logging switch. The mutex
// is recursive because opening the file writes its first line through the log.
struct LogState {
  std::recursive_mutex mutex;
  HANDLE file = INVALID_HANDLE_VALUE;
  int instances = 0;
  bool logging = false;
};

LogState& logState() {
  // Built on first use, so a cObject constructed during static initialization in another source
  // file finds it ready.
  static LogState state;
  return state;
}

std::mutex gTraceMutex;
bool gTraceOn = true;  // guarded by gTraceMutex
ErrorPath gErrorPath = nullptr;

std::string formatText(const char* format, va_list values) {
  char buffer[kTextLimit + 1];
  const int length = std::vsnprintf(buffer, sizeof buffer, format, values);
  if (length < 0) return {};
  // vsnprintf returns the length the full text would have had, not what it stored. For a
  // 3000-character text it returns 3000, but the buffer holds 1024, so the length is capped.
  return std::string(buffer, static_cast<size_t>(length) < kTextLimit ? static_cast<size_t>(length) : kTextLimit);
}

// The switch is read under the lock, but the text goes out without it: the viewer's
// window procedure may itself write to the trace.
void writeTrace(std::string text) {
  {
    std::lock_guard lock(gTraceMutex);
    if (!gTraceOn) return;
  }
  maskSecrets(text);
  // The debugger output is the fallback when the trace window does not take the text.
  if (!sendToTraceWindow(text.c_str(), text.size())) {
    OutputDebugStringA(text.c_str());
  }
}

void writeLog(std::string bytes) {
  LogState& state = logState();
  std::lock_guard lock(state.mutex);
  if (!state.logging || state.file == INVALID_HANDLE_VALUE || bytes.empty()) return;
  // Masking works on this function's own copy, and the size is taken afterwards in case masking
  // changes it.
  maskSecrets(bytes);
  // The file is unbuffered: each write reaches the file system at once.
  DWORD written = 0;
  WriteFile(state.file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

// Called with the log mutex held.
void openLogFile(LogState& state) {
  // An open file is kept, so switching logging off and on again continues in the same file.
  if (state.file != INVALID_HANDLE_VALUE) return;
  // CREATE_ALWAYS empties an existing log. Others may read the file while it is open but not write
  // to it.
  state.file = CreateFileA(kLogFileName, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  if (state.file == INVALID_HANDLE_VALUE) {
    // This can go to the trace alone, since there is no log file to take it.
    traceText("** logfile open failed in cObject(%d) ctor **\n", state.instances);
    return;
  }
  char line[kTextLimit];
  std::snprintf(line, sizeof line, "Gralvex logfile %s opened\n", kLogFileName);
  writeTrace(line);
  writeLog(line);
}

void countInstance() {
  LogState& state = logState();
  std::lock_guard lock(state.mutex);
  ++state.instances;
  if (state.logging) openLogFile(state);
}

}  // namespace

void traceText(const char* format, ...) {
  va_list values;
  va_start(values, format);
  std::string text = formatText(format, values);
  va_end(values);
  writeTrace(std::move(text));
}

void setErrorPath(ErrorPath path) { gErrorPath = path; }

// The installed path decides the result when there is one. Otherwise a nonzero code is traced and
// the code is returned unchanged.
int reportError(int code, uintptr_t firstValue, uintptr_t secondValue) {
  if (gErrorPath) return gErrorPath(code, firstValue, secondValue);
  if (code != 0) traceText("[M] Gralvex error generated while not initialized (error %d\n)", code);
  return code;
}

int liveObjectCount() {
  LogState& state = logState();
  std::lock_guard lock(state.mutex);
  return state.instances;
}

}  // namespace netcore

using namespace netcore;

cObject::cObject() { countInstance(); }

// A copy must be counted as well, because its destructor lowers the count like any other.
cObject::cObject(const cObject&) { countInstance(); }

cObject::~cObject() {
  LogState& state = logState();
  std::lock_guard lock(state.mutex);
  if (--state.instances == 0 && state.file != INVALID_HANDLE_VALUE) {
    traceText("-- usage count = 0, closing file\n");
    CloseHandle(state.file);
    state.file = INVALID_HANDLE_VALUE;
  }
}

void cObject::logBytes(const char* text, int count) {
  // A count of 0 or less must stop here: converted to size_t, -1 would become a huge length.
  if (!text || count <= 0) return;
  writeLog(std::string(text, static_cast<size_t>(count)));
}

void cObject::logText(const char* text) {
  if (text) writeLog(text);
}

int cObject::reportError(int code, uintptr_t firstValue, uintptr_t secondValue) {
  return netcore::reportError(code, firstValue, secondValue);
}

void cObject::trace(const char* format, ...) {
  va_list values;
  va_start(values, format);
  std::string text = formatText(format, values);
  va_end(values);
  writeTrace(std::move(text));
}

void cObject::traceAndLog(const char* format, ...) {
  va_list values;
  va_start(values, format);
  std::string text = formatText(format, values);
  va_end(values);
  writeTrace(text);
  writeLog(std::move(text));
}

void commSetLogging(int on) {
  LogState& state = logState();
  std::lock_guard lock(state.mutex);
  // Switching off leaves the file open; writeLog just drops text until logging is on again or the
  // last instance closes the file.
  state.logging = on != 0;
  if (state.logging) openLogFile(state);
}

void commSetDebugTrace(int on) {
  std::lock_guard lock(gTraceMutex);
  gTraceOn = on != 0;
}
