// The launcher's INI file and the shortcut section it reads.
//
// The file bears the launcher's own name: its path with a ".exe" ending (any case)
// removed and ".INI" added, so /opt/zyl/Ostrel reads /opt/zyl/Ostrel.INI (the profile
// calls find it in any case). A section per shortcut, named by the command line, with
// the fallback section "Product":
//   Name       section, else Product   required   display name, default of Title
//   FileCheck  section, else Product   required   a file that only the disc holds
//   Exe        section only            required   the program to start
//   Message    section, else Product              text of the insert-disc dialog
//   Title      section only, else Name            caption of the insert-disc dialog
// An empty value counts as missing.
#pragma once

#include <optional>
#include <string>

namespace ostrel {

struct ShortcutSettings {
  std::string name;
  std::string fileCheck;
  std::string exe;
  std::string message;
  std::string title;
};

std::string iniPathForProgram(const std::string& programPath);

// nullopt when Name, FileCheck or Exe is missing (or the file is).
std::optional<ShortcutSettings> readShortcut(const std::string& section, const std::string& iniPath);

}  // namespace ostrel
