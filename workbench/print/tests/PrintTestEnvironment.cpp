// Every test of this binary sees only the "PDF" printer, and prints into a documents
// folder and a user-data folder of its own.
#include <gtest/gtest.h>

#include <cstdlib>

#include "zyl_testing/temporary_folder.h"

namespace {

class PrintTestEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    ::setenv("CUPS_SERVER", fFolder.File("no-cups.sock").c_str(), 1);
    ::setenv("XDG_DOCUMENTS_DIR", fFolder.File("Documenti").c_str(), 1);
    if (std::getenv("ZYL_USER_DATA") == nullptr) ::setenv("ZYL_USER_DATA", fFolder.File("user").c_str(), 1);
  }

 private:
  zyl::testing::TemporaryFolder fFolder;
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new PrintTestEnvironment);

}  // namespace
