#include "ProjectTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "RResourceManager.h"
#include "win/constants.h"
#include "win/module.h"

namespace project_test {
namespace {

// The registry and the per-user folders live in a folder of the binary's own, made
// before anything opens them and removed afterwards.
class UserDataEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "project-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) m_Folder = pattern;
    ::setenv("ZYL_USER_DATA", m_Folder.c_str(), 1);
  }
  void TearDown() override {
    std::error_code ignored;
    if (!m_Folder.empty()) std::filesystem::remove_all(m_Folder, ignored);
  }

 private:
  std::string m_Folder;
};
[[maybe_unused]] const auto* const gUserData = ::testing::AddGlobalTestEnvironment(new UserDataEnvironment);

int gAlertCount = 0;
std::string gLastText;

int CountAlert(const char* text, const char*, UINT) {
  ++gAlertCount;
  gLastText = text ? text : "";
  return IDOK;
}

}  // namespace

void UseResourceLibrary() {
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
