// Keeps passwords out of the log file and the trace.
#pragma once

#include <string>

namespace netcore {

// Replaces the argument of every line that begins with the command "PASS " (any
// case) by "*****", keeping the line's ending. Other text is left as it is.
void maskSecrets(std::string& text);

}  // namespace netcore
