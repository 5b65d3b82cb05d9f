/*
 * Finds the drive that holds the check file and moves the program's path onto it. The results are
 * stored only on success, so a later failed run leaves the earlier ones.
 */
#include "disc_search.h"

#include <utility>

#include "win/system/files.h"

namespace ostrel {

DiscSearch::DiscSearch(std::string fileCheck, std::string exe, DriveLister drives)
    : fileCheck_(std::move(fileCheck)), exe_(std::move(exe)), drives_(std::move(drives)) {}

bool DiscSearch::fileExists(const std::string& path) {
  OFSTRUCT record{};
  return OpenFile(path.c_str(), &record, OF_EXIST) != HFILE_ERROR;
}

bool DiscSearch::run() {
  const std::vector<Drive> drives = drives_ ? drives_() : std::vector<Drive>();
  const std::optional<DiscPath> check = parseDiscPath(fileCheck_, drives);
  const std::optional<DiscPath> program = parseDiscPath(exe_, drives);
  // Both paths must be usable before any drive is probed.
  if (!check || !program) return false;
  std::optional<std::string> found;
  if (!check->root.empty() && fileExists(check->on(check->root))) found = check->root;
  if (!found) {
    for (const Drive& drive : searchOrder(drives)) {
      if (fileExists(check->on(drive.root))) {
        found = drive.root;
        break;
      }
    }
  }
  if (!found) return false;
  discRoot_ = *found;
  // The program's own drive part is dropped: "D:\ZYL\SETUP.EXE" found on "/media/cd/" becomes
  // "/media/cd/ZYL/SETUP.EXE".
  programPath_ = program->on(*found);
  return true;
}

}  // namespace ostrel
