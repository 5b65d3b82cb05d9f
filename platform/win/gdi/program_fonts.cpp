/*
 * Adds the faces of the program's own folder to fontconfig and keeps them in step with it.
 * StartFontConfig compares the present program folder with the last one under a mutex; on a change
 * it clears the faces added before and lets LoadFolder scan the new folder. LoadFolder's result
 * decides whether the next change has anything to clear.
 */
#include "program_fonts.h"

#include <fontconfig/fontconfig.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>

#include "win/module.h"

namespace win::gdi {

namespace {

namespace fs = std::filesystem;

constexpr char kFontsFolder[] = "Fonts";
constexpr char kRulesFile[] = "fonts.conf";

// The rules first, so that they apply when the faces are scanned.
bool LoadFolder(const fs::path& folder) {
  std::error_code error;
  if (!fs::is_directory(folder, error)) return false;
  FcConfig* config = FcConfigGetCurrent();
  const fs::path rules = folder / kRulesFile;
  if (fs::is_regular_file(rules, error))
    FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(rules.c_str()), FcFalse);
  bool any = false;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    if (entry.path().filename() == kRulesFile || !entry.is_regular_file(error)) continue;
    // The call stands to the right of |=, so each file is added even after one has succeeded.
    any |= FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(entry.path().c_str())) == FcTrue;
  }
  return any;
}

}  // namespace

bool StartFontConfig() {
  static std::mutex mutex;
  static std::string loaded;
  static bool added = false;
  if (!FcInit()) return false;
  const std::string program = zyl::win::program_folder();
  std::lock_guard lock(mutex);
  if (program == loaded) return true;
  loaded = program;
  if (added) FcConfigAppFontClear(nullptr);
  added = !program.empty() && LoadFolder(fs::path(program) / kFontsFolder);
  return true;
}

}  // namespace win::gdi
