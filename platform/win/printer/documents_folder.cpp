// The XDG documents folder.
#include <cstdlib>
#include <fstream>

#include "printer_internal.h"

namespace win::printers {

namespace {

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string Home() {
  std::string home = Variable("HOME");
  return home.empty() ? "/tmp" : home;
}

// A value of the user-dirs file: "$HOME/Documents" or an absolute path, in quotes.
std::string FromUserDirs() {
  std::string config = Variable("XDG_CONFIG_HOME");
  if (config.empty() || config[0] != '/') config = Home() + "/.config";
  std::ifstream file(config + "/user-dirs.dirs");
  std::string line;
  const std::string key = "XDG_DOCUMENTS_DIR=\"";
  while (std::getline(file, line)) {
    if (line.compare(0, key.size(), key) != 0) continue;
    std::string value = line.substr(key.size());
    const size_t quote = value.find('"');
    if (quote == std::string::npos) return "";
    value.resize(quote);
    if (value.compare(0, 5, "$HOME") == 0) return Home() + value.substr(5);
    return value.empty() || value[0] != '/' ? "" : value;
  }
  return "";
}

}  // namespace

std::string DocumentsFolder() {
  std::string folder = Variable("XDG_DOCUMENTS_DIR");
  if (folder.empty() || folder[0] != '/') folder = FromUserDirs();
  if (folder.empty()) folder = Home() + "/Documents";
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

}  // namespace win::printers
