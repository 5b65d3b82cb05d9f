// Diagnostic texts of the splash module, sent to the debugger output channel.
#pragma once

namespace dss {

void trace(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace dss
