/*
 * Works out where the user's folders and the program's data live from the environment, the account
 * database and the desktop's user-dirs file. Lookups fall through from the most specific source to
 * a fixed default, and nothing is cached, so a changed variable takes effect on the next call.
 * Only EnsureFolder creates anything; the others just build strings.
 */
#include "win/detail/user_folders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace win::detail {
namespace {

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

std::string HomeFolder() {
  std::string home = Variable("HOME");
  if (!home.empty()) return WithoutTrailingSlash(home);
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return WithoutTrailingSlash(pw->pw_dir);
  return "/tmp";
}

// The first line that starts with the key decides; a broken value there gives an empty result
// without looking further. With home /home/prova, "$HOME/Scrivania" becomes /home/prova/Scrivania.
std::string UserDirsValue(const std::string& text, const std::string& key, const std::string& home) {
  const std::string start = "XDG_" + key + "_DIR=\"";
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(at, end - at);
    at = end + 1;
    if (line.compare(0, start.size(), start) != 0) continue;
    std::string value = line.substr(start.size());
    const size_t quote = value.find('"');
    if (quote == std::string::npos) return "";
    value.resize(quote);
    // $HOME counts only as a whole name: $HOMEX stays unexpanded and then fails the absolute path
    // test.
    if (value.compare(0, 5, "$HOME") == 0 && (value.size() == 5 || value[5] == '/')) value = home + value.substr(5);
    if (value.empty() || value[0] != '/') return "";
    return WithoutTrailingSlash(value);
  }
  return "";
}

std::string XdgUserFolder(const std::string& key, const std::string& fallback) {
  if (std::string own = Variable(("XDG_" + key + "_DIR").c_str()); !own.empty() && own[0] == '/') {
    return WithoutTrailingSlash(own);
  }
  const std::string home = HomeFolder();
  std::string config = Variable("XDG_CONFIG_HOME");
  if (config.empty() || config[0] != '/') config = home + "/.config";
  std::ifstream file(WithoutTrailingSlash(config) + "/user-dirs.dirs");
  std::stringstream text;
  // A file that can't be opened leaves the text empty, which leads to the fallback.
  text << file.rdbuf();
  std::string folder = UserDirsValue(text.str(), key, home);
  return folder.empty() ? home + "/" + fallback : folder;
}

std::string UserDataFolder() {
  if (std::string root = Variable("ZYL_USER_DATA"); !root.empty()) return WithoutTrailingSlash(root);
  // The XDG rules ignore a relative XDG_DATA_HOME.
  if (std::string xdg = Variable("XDG_DATA_HOME"); !xdg.empty() && xdg[0] == '/') {
    return WithoutTrailingSlash(xdg) + "/zyl";
  }
  return HomeFolder() + "/.local/share/zyl";
}

std::string WindowsFolder() { return UserDataFolder() + "/windows"; }

std::string SystemFolder() { return WindowsFolder() + "/system"; }

std::string RegistryDatabasePath() { return UserDataFolder() + "/registry.sqlite3"; }

std::string TemporaryFolder() {
  if (std::string tmp = Variable("TMPDIR"); !tmp.empty()) return WithoutTrailingSlash(tmp);
  return "/tmp";
}

// Creates missing parents first by recursion, stopping at the first folder that exists. Returns
// false if the path is empty or something other than a folder is in the way.
bool EnsureFolder(const std::string& path) {
  if (path.empty()) return false;
  struct stat st {};
  if (stat(path.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
  const size_t slash = path.find_last_of('/');
  if (slash != std::string::npos && slash > 0 && !EnsureFolder(path.substr(0, slash))) return false;
  // EEXIST can mean that another process or thread made it since the first stat, so a second stat
  // decides.
  if (mkdir(path.c_str(), 0777) == 0 || errno == EEXIST) {
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  }
  return false;
}

}  // namespace win::detail
