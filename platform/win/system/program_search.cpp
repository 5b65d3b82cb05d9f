/*
 * Decides which files count as programs and looks for them along PATH: ProgramOnPath tests the
 * folders from PathFolders in order with IsProgramFile, and PATH is read anew on each search.
 */
#include "program_search.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>

namespace win::system {

bool IsProgramFile(const std::string& linuxPath) {
  struct stat st {};
  // Folders can pass the X_OK test too, hence the check for a regular file. stat follows links, so
  // a link to a program counts.
  return stat(linuxPath.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(linuxPath.c_str(), X_OK) == 0;
}

std::vector<std::string> PathFolders() {
  std::vector<std::string> folders;
  const char* path = std::getenv("PATH");
  if (!path) return folders;
  std::string_view rest(path);
  while (!rest.empty()) {
    // "/bin::/usr/bin" gives "/bin" and "/usr/bin".
    const size_t colon = rest.find(':');
    const std::string_view folder = rest.substr(0, colon);
    if (!folder.empty()) folders.emplace_back(folder);
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  return folders;
}

std::string ProgramOnPath(const std::string& name) {
  if (name.empty()) return std::string();
  if (name.find('/') != std::string::npos) return name[0] == '/' && IsProgramFile(name) ? name : std::string();
  for (const std::string& folder : PathFolders()) {
    if (folder[0] != '/') continue;  // a full path is asked for; "." and friends move with the caller
    const std::string candidate = folder + "/" + name;
    if (IsProgramFile(candidate)) return candidate;
  }
  return std::string();
}

}  // namespace win::system
