/*
 * Works out the INI file's path and reads one shortcut from it. Each value is a separate profile
 * call, and an empty string stands for a missing key, which is what triggers the fallbacks.
 */
#include "launcher_settings.h"

#include <vector>

#include "win/codepage.h"
#include "win/system/profile.h"

namespace ostrel {
namespace {

constexpr const char* kFallbackSection = "Product";
// Buffer sizes of the values, terminator included.
constexpr DWORD kNameSize = 256;
constexpr DWORD kPathSize = 260;
constexpr DWORD kMessageSize = 512;

// `size` counts the terminator, so a longer value is cut: a path keeps at most 259 characters.
std::string readValue(const std::string& section, const char* key, DWORD size, const std::string& iniPath) {
  std::vector<char> buffer(size);
  GetPrivateProfileStringA(section.c_str(), key, "", buffer.data(), size, iniPath.c_str());
  return buffer.data();
}

std::string readWithFallback(const std::string& section, const char* key, DWORD size, const std::string& iniPath) {
  std::string value = readValue(section, key, size, iniPath);
  if (value.empty()) value = readValue(kFallbackSection, key, size, iniPath);
  return value;
}

}  // namespace

std::string iniPathForProgram(const std::string& programPath) {
  std::string base = programPath;
  if (base.size() >= 4) {
    std::string ending = base.substr(base.size() - 4);
    // Only the copied ending is changed to capitals, so the rest of the path keeps its case:
    // "/opt/zyl/Ostrel.exe" gives "/opt/zyl/Ostrel.INI".
    CharUpperA(ending.data());
    if (ending == ".EXE") base.resize(base.size() - 4);
  }
  return base + ".INI";
}

std::optional<ShortcutSettings> readShortcut(const std::string& section, const std::string& iniPath) {
  ShortcutSettings settings;
  settings.name = readWithFallback(section, "Name", kNameSize, iniPath);
  settings.fileCheck = readWithFallback(section, "FileCheck", kPathSize, iniPath);
  settings.exe = readValue(section, "Exe", kPathSize, iniPath);
  if (settings.name.empty() || settings.fileCheck.empty() || settings.exe.empty()) return std::nullopt;
  settings.message = readWithFallback(section, "Message", kMessageSize, iniPath);
  settings.title = readValue(section, "Title", kNameSize, iniPath);
  // Name is known to be non-empty here, so a returned title is never empty.
  if (settings.title.empty()) settings.title = settings.name;
  return settings;
}

}  // namespace ostrel
