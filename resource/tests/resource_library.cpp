/*
 * Loads Resource.dll on first use and hands its resources to the tests as byte spans or counts,
 * all read through one shared handle.
 */
#include "resource_library.h"

#include <gtest/gtest.h>

namespace resource_tests {

HMODULE Library() {
  static HMODULE library = [] {
    zyl::win::set_program_folder_for_testing(ZYL_TEST_APP_DIR);
    return LoadLibraryA("Resource.dll");
  }();
  // Checked outside the initializer, which runs only once, so that each test calling this fails,
  // not just the first.
  EXPECT_NE(library, nullptr) << "Resource.dll did not load from the application folder";
  return library;
}

std::span<const uint8_t> Bytes(LPCSTR name, LPCSTR type) {
  auto bytes = zyl::win::resource::resource_bytes(Library(), name, type);
  return bytes ? *bytes : std::span<const uint8_t>();
}

int CountOf(LPCSTR type) {
  int count = 0;
  EnumResourceNamesA(
      Library(), type,
      [](HMODULE, LPCSTR, LPSTR, LONG_PTR param) -> BOOL {
        ++*reinterpret_cast<int*>(param);
        return TRUE;
      },
      reinterpret_cast<LONG_PTR>(&count));
  return count;
}

}  // namespace resource_tests
