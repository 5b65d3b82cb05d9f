// Telling a 32-bit program file from a 16-bit one.
#pragma once

#include <string>

namespace netweave {

// Whether the file named by `text` up to its first space is a 32-bit program file:
// the 32-bit value at offset 60 of its first 64 bytes lies above 0 and below the
// file's size, and there the file holds "PE" and two zero bytes. False when the file
// cannot be read.
bool isWin32ProgramFile(const std::string& text);

}  // namespace netweave
