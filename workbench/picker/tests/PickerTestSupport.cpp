/*
 * Prepares what the picker tests share: a user data environment registered before main runs, the
 * resource library, and folders for files and pictures. The library is loaded on the first call
 * and its handle reused after that.
 */
#include "PickerTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "RResourceManager.h"
#include "win/module.h"
#include "zyl_testing/user_data_environment.h"

namespace picker_test {
namespace {

[[maybe_unused]] const auto* const gUserData =
    ::testing::AddGlobalTestEnvironment(new zyl::testing::UserDataEnvironment);

}  // namespace

HMODULE UseApplicationFolder() {
  static HMODULE resource = [] {
    // Set before the load and the registration that follow, so both run with the test's program
    // folder in place.
    zyl::win::set_program_folder_for_testing(TEST_APP_DIR);
    HMODULE module = LoadLibraryA("Resource.dll");
    RResourceManager::GetResourceManager().AddResourceFile(module);
    return module;
  }();
  return resource;
}

std::string FreshFolder(const std::string& name) {
  // ZYL_USER_DATA must be set by now, since a null pointer cannot become a string.
  const std::string folder = std::string(std::getenv("ZYL_USER_DATA")) + "/" + name;
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

std::string PictureFolder() {
  const char* declared = std::getenv("TEST_UNDECLARED_OUTPUTS_DIR");
  const std::string folder = declared && *declared ? std::string(declared)
                                                   : (std::filesystem::temp_directory_path() / "zyl_picker_pages_pictures").string();
  std::filesystem::create_directories(folder);
  return folder;
}

}  // namespace picker_test
