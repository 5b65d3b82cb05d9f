/*
 * Sets the program folder before the single load, which later calls reuse.
 */
#include "picker_library.h"

#include <gtest/gtest.h>

namespace picker_tests {

HMODULE Library() {
  static HMODULE library = [] {
    zyl::win::set_program_folder_for_testing(ZYL_TEST_APP_DIR);
    return LoadLibraryA("Picker.dll");
  }();
  // Outside the initializer, so a failed load fails every calling test.
  EXPECT_NE(library, nullptr) << "Picker.dll did not load from the application folder";
  return library;
}

}  // namespace picker_tests
