// Finding the product disc: the drive whose root holds the check file.
#pragma once

#include <optional>
#include <string>

#include "disc_drives.h"
#include "disc_path.h"

namespace ostrel {

class DiscSearch {
 public:
  // `fileCheck` and `exe` as the INI file writes them.
  DiscSearch(std::string fileCheck, std::string exe, DriveLister drives);

  // The check file as written first (a Linux path names its drive), then on each
  // listed drive in search order. True when found; the program's path then lies on
  // the drive that holds the check file. Unusable paths are never found.
  bool run();

  // The program on the drive of the last successful search; empty before one.
  const std::string& programPath() const { return programPath_; }
  // The drive root of the last successful search.
  const std::string& discRoot() const { return discRoot_; }

 private:
  static bool fileExists(const std::string& path);

  std::string fileCheck_;
  std::string exe_;
  DriveLister drives_;
  std::string programPath_;
  std::string discRoot_;
};

}  // namespace ostrel
