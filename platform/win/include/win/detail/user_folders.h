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

// The user's home folder: $HOME, else the password entry's, else /tmp.
std::string HomeFolder();

// An XDG user folder such as "DESKTOP", "DOCUMENTS" or "PICTURES": $XDG_<key>_DIR
// when absolute, else its line in $XDG_CONFIG_HOME/user-dirs.dirs (~/.config when
// unset or relative), else ~/`fallback`.
std::string XdgUserFolder(const std::string& key, const std::string& fallback);

// The value of XDG_<key>_DIR in the text of a user-dirs file: "$HOME/..." or an
// absolute path in quotes; empty when the key is missing or its value is not usable.
std::string UserDirsValue(const std::string& text, const std::string& key, const std::string& home);

// Creates `path` with every missing parent; true when it exists as a folder afterwards.
bool EnsureFolder(const std::string& path);

}  // namespace win::detail
