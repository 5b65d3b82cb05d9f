#include "browser_list.h"

#include <strings.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "win/system.h"

namespace netweave {
namespace {

constexpr const char* kAppPathKeys[] = {
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Netscape.exe",
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\IEXPLORE.EXE",
};
constexpr char kProbeFile[] = "tempoid.htm";

std::string registeredProgram(const char* key) {
  char value[260] = {};
  LONG size = sizeof value;
  if (RegQueryValueA(HKEY_LOCAL_MACHINE, key, value, &size) != ERROR_SUCCESS) return {};
  return std::string(value, strnlen(value, sizeof value));
}

// The program FindExecutableA names for a web page; empty when none opens it.
std::string webPageProgram() {
  char folder[MAX_PATH] = {};
  const DWORD length = GetTempPathA(sizeof folder, folder);
  std::string probe = length > 0 && length < sizeof folder ? std::string(folder) : std::string("/");
  if (probe.back() != '/') probe += '/';
  probe += kProbeFile;
  const bool made = GetFileAttributesA(probe.c_str()) == INVALID_FILE_ATTRIBUTES;
  if (made) {
    HANDLE file = CreateFileA(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {};
    CloseHandle(file);
  }
  char program[MAX_PATH] = {};
  const bool found = reinterpret_cast<UINT_PTR>(FindExecutableA(probe.c_str(), nullptr, program)) > 32;
  if (made) DeleteFileA(probe.c_str());  // never a file that was there before
  return found ? std::string(program) : std::string();
}

// A path made absolute and tidied; a quoted command line stays as it is.
std::string fullPath(const std::string& text) {
  if (text.empty() || text[0] == '"') return text;
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(text, error);
  return error ? text : absolute.lexically_normal().string();
}

void addOnce(std::vector<std::string>& paths, const std::string& path) {
  if (!path.empty() && std::find(paths.begin(), paths.end(), path) == paths.end()) paths.push_back(path);
}

}  // namespace

BrowserList findBrowsers(const std::string& recordBrowser) {
  BrowserList list;
  std::string system = fullPath(webPageProgram());
  for (const char* key : kAppPathKeys) {
    const std::string program = fullPath(registeredProgram(key));
    addOnce(list.paths, program);
    // The system's program is the same one under another case: listed once.
    if (!system.empty() && strcasecmp(program.c_str(), system.c_str()) == 0) system = program;
  }
  addOnce(list.paths, system);
  list.selected = recordBrowser.empty() ? system : fullPath(recordBrowser);
  addOnce(list.paths, list.selected);
  return list;
}

}  // namespace netweave
