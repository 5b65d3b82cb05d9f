// Programs the user names for the wizard: the file dialog that picks one, and the
// test of whether a chosen text is a program.
#pragma once

#include <string>

#include "win/base.h"

namespace netweave {

// Whether `text` names an existing regular file that is a program: executable, or
// with the ending ".exe", ".com" or ".bat" (any case). For a quoted command line
// ("\"program\" \"file\"") the quoted program is tested.
bool isProgram(const std::string& text);

// The file dialog over `owner` with the title `title`, starting from `current`; the
// file must exist. A program comes back as its path; another file as a quoted
// command line of the program that opens it and the file, or as the bare path when
// nothing opens it. Empty when the user cancels.
std::string chooseProgram(HWND owner, const std::string& title, const std::string& current);

}  // namespace netweave
