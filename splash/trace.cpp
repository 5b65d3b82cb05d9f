/*
 * Formats printf-style text into 1024 bytes, cutting longer messages short, and sends it to the
 * debugger.
 */
#include "trace.h"

#include <cstdarg>
#include <cstdio>

#include "win/system/debug.h"

namespace dss {

void trace(const char* format, ...) {
  char text[1024];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  OutputDebugStringA(text);
}

}  // namespace dss
