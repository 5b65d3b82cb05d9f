
/*
 * Supplies the default web page's address and name from an INI file in the current folder, falling
 * back on the library's string resources.
 */
#include "wizard_pages.h"

#include "win/module.h"
#include "win/system.h"

namespace netweave {
namespace {

constexpr UINT kDefaultUrlString = 4;
constexpr UINT kDefaultUrlNameString = 8;
constexpr char kSection[] = "Netweave DLL";

// "<current folder>/<library name without its ending>.INI"
std::string settingsFile(HINSTANCE instance) {
  char module[MAX_PATH] = {};
  char folder[MAX_PATH] = {};
  if (!GetModuleFileNameA(instance, module, sizeof module) || !GetCurrentDirectoryA(sizeof folder, folder)) return {};
  std::string name = module;
  // "/opt/net.dll" becomes "net.dll" and then "net". Without a slash, npos + 1 wraps to 0 and the
  // whole name is kept.
  name = name.substr(name.find_last_of('/') + 1);
  name = name.substr(0, name.find_last_of('.'));
  return std::string(folder) + "/" + name + ".INI";
}

std::string valueOr(const std::string& file, const char* key, const std::string& fallback) {
  if (file.empty()) return fallback;
  char value[256] = {};
  GetPrivateProfileStringA(kSection, key, "", value, sizeof value, file.c_str());
  // A missing key and an empty value both give the fallback.
  return value[0] ? std::string(value) : fallback;
}

}  // namespace

WebPage defaultWebPage(HINSTANCE instance) {
  std::string file = settingsFile(instance);
  // An empty path makes both valueOr calls below return their fallback without reading a file.
  if (!file.empty() && GetFileAttributesA(file.c_str()) == INVALID_FILE_ATTRIBUTES) file.clear();
  return WebPage{valueOr(file, "default URL", loadString(instance, kDefaultUrlString)),
                 valueOr(file, "default URL name", loadString(instance, kDefaultUrlNameString))};
}

}  // namespace netweave
