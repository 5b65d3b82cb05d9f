#include "win/detail/user_folders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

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

std::string HomeFolder() {
  std::string home = Variable("HOME");
  if (!home.empty()) return home;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return "/tmp";
}

}  // namespace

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

bool EnsureFolder(const std::string& path) {
  if (path.empty()) return false;
  struct stat st {};
  if (stat(path.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
  const size_t slash = path.find_last_of('/');
  if (slash != std::string::npos && slash > 0 && !EnsureFolder(path.substr(0, slash))) return false;
  if (mkdir(path.c_str(), 0777) == 0 || errno == EEXIST) {
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  }
  return false;
}

}  // namespace win::detail
