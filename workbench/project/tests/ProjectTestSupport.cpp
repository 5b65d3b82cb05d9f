/*
 * Loads one resource module for the whole process and records alerts instead of showing them. The
 * presenter is a plain function, so the count and last text are globals. Counters alive at the
 * same time would share them.
 */
#include "ProjectTestSupport.h"

#include <gtest/gtest.h>

#include "RResourceManager.h"
#include "win/constants.h"
#include "win/module.h"
#include "zyl_testing/user_data_environment.h"

namespace project_test {
namespace {

[[maybe_unused]] const auto* const gUserData =
    ::testing::AddGlobalTestEnvironment(new zyl::testing::UserDataEnvironment);

int gAlertCount = 0;
std::string gLastText;

// Answers as if OK was pressed; a null text is kept as empty.
int CountAlert(const char* text, const char*, UINT) {
  ++gAlertCount;
  gLastText = text ? text : "";
  return IDOK;
}

}  // namespace

void UseResourceLibrary() {
  // The static initializer runs on the first call only, so later calls add nothing.
  static HMODULE resource = [] {
    // The project-type list file lies in the application folder.
    zyl::win::set_program_folder_for_testing(TEST_APP_DIR);
    HMODULE module = LoadLibraryA(TEST_RESOURCE_MODULE);
    RResourceManager::GetResourceManager().AddResourceFile(module);
    return module;
  }();
  (void)resource;
}

AlertCounter::AlertCounter() {
  gAlertCount = 0;
  gLastText.clear();
  RAlert::SetPresenter(CountAlert);
}

AlertCounter::~AlertCounter() { RAlert::SetPresenter(nullptr); }

int AlertCounter::Count() const { return gAlertCount; }

const std::string& AlertCounter::LastText() const { return gLastText; }

}  // namespace project_test
