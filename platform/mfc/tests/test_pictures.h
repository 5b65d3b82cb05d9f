// Where tests leave pictures for a person to look at: the run's data folder.
#pragma once

#include <cstdlib>
#include <filesystem>

inline std::filesystem::path PictureFolder() {
  const char* folder = std::getenv("ZYL_USER_DATA");
  return folder != nullptr ? std::filesystem::path(folder) : std::filesystem::temp_directory_path();
}
