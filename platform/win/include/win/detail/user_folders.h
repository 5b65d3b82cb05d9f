// Where the per-user state of the system lives, shared by every area that keeps some.
//
// ZYL_USER_DATA names the root folder; when it is unset or empty the root is
// $XDG_DATA_HOME/zyl, else ~/.local/share/zyl. Under the root:
//   registry.sqlite3   the registry database of every process of the user
//   windows/           the mapped "Windows folder" (system profile win.ini, settings)
//   windows/system/    the mapped "system folder"
// The temporary folder stays the real one: $TMPDIR, else /tmp.
// The variable is read on every call, so a test may point it elsewhere before use.
#pragma once

#include <string>

namespace win::detail {

// UTF-8 Linux paths without a trailing '/'. Nothing is created by these calls.
std::string UserDataFolder();
std::string WindowsFolder();
std::string SystemFolder();
std::string RegistryDatabasePath();
std::string TemporaryFolder();

// Creates `path` with every missing parent; true when it exists as a folder afterwards.
bool EnsureFolder(const std::string& path);

}  // namespace win::detail
