// Desktop entry files (the .desktop files of the freedesktop.org desktops): the program
// an application entry runs.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace win::system {

struct DesktopEntryCommand {
  std::string program;  // as written: a full path or a bare name for PATH
  std::string tryExec;  // empty when the entry has none
};

// The program of the [Desktop Entry] group of `content`: the first word of its Exec
// key with the string escapes and the Exec quoting undone, field codes dropped, past a
// leading "env NAME=value ...". Nothing when the entry is hidden or not an application,
// or its Exec is missing, badly quoted or names no program.
std::optional<DesktopEntryCommand> ReadDesktopEntry(std::string_view content);

}  // namespace win::system
