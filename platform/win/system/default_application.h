// The desktop's default application for a document: its type and default entry from
// xdg-mime, the entry found in the applications folders of the XDG data folders.
#pragma once

#include <string>
#include <string_view>

namespace win::system {

// The full Linux path of the program desktop entry `content` runs, a bare name found
// through PATH. Empty when the entry names no program, the program is missing, or its
// TryExec names a missing program.
std::string DesktopEntryProgram(std::string_view content);

// The full Linux path of the program the desktop opens `linuxDocument` with. Empty when
// xdg-mime is missing or slow, the type or its default application is unknown, or the
// entry gives no program.
std::string DefaultApplicationProgram(const std::string& linuxDocument);

}  // namespace win::system
