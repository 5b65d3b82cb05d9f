#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "module_name.h"
#include "win/module.h"

namespace {

namespace fs = std::filesystem;
using namespace zyl::win::module;

// A scratch folder holding a copy of the probe under another name, so that only the
// folder it is in decides whether it loads.
class ScratchFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/zyl-module-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    folder_ = pattern;
    fs::copy_file(zyl::win::program_folder() + "/ZylModuleProbe.so", folder_ / "ZylElsewhere.so");
    std::ofstream(folder_ / "Broken.so") << "not a library";
  }
  void TearDown() override {
    zyl::win::set_program_folder_for_testing(nullptr);
    fs::remove_all(folder_);
  }
  fs::path folder_;
};

// Catches: wrong mapping of Windows module names to shared-object names.
TEST(ModuleName, MapsDllToSo) {
  const std::pair<const char*, const char*> cases[] = {
      {"Resource.dll", "Resource.so"}, {"RESOURCE.DLL", "RESOURCE.so"}, {"Picker", "Picker.so"},
      {"Picker.", "Picker"},           {"lib.so", "lib.so"},            {"a.b/Name", "a.b/Name.so"},
      {"dir/Name.Dll", "dir/Name.so"}, {"Name.drv", "Name.drv"},       {"Workbench.exe", "Workbench"},
  };
  for (const auto& [name, expected] : cases) {
    EXPECT_EQ(shared_object_name(name), expected) << name;
  }
}

// Catches: a missing module reported as anything but ERROR_MOD_NOT_FOUND.
TEST(LoadLibrary, MissingModuleFails) {
  SetLastError(0);
  EXPECT_EQ(LoadLibraryA("NoSuchModule.dll"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
  EXPECT_EQ(LoadLibraryA("/nonexistent/folder/Resource.dll"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
  EXPECT_EQ(LoadLibraryA(""), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

// Catches: exports not found, or dependencies' symbols returned as the module's own.
TEST(LoadLibrary, LoadsFromProgramFolderAndFindsExports) {
  HMODULE probe = LoadLibraryA("ZylModuleProbe.dll");
  ASSERT_NE(probe, nullptr) << GetLastError();
  EXPECT_EQ(LoadLibraryA("zylmoduleprobe.DLL"), probe) << "names match case-insensitively";
  auto answer = reinterpret_cast<int (*)()>(GetProcAddress(probe, "zyl_probe_answer"));
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer(), 42);
  EXPECT_EQ(GetProcAddress(probe, "malloc"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
  EXPECT_EQ(GetProcAddress(probe, MAKEINTRESOURCEA(1)), nullptr);

  char path[512];
  const DWORD length = GetModuleFileNameA(probe, path, sizeof path);
  EXPECT_EQ(std::string(path, length), zyl::win::program_folder() + "/ZylModuleProbe.so");
  EXPECT_TRUE(FreeLibrary(probe));
  EXPECT_TRUE(FreeLibrary(probe));
}

// Catches: an address mapped to the wrong module, or a lookup that counts a reference.
TEST(GetModuleHandleEx, FromAnAddressInsideTheModule) {
  constexpr DWORD kFromAddress = GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT;
  HMODULE probe = LoadLibraryA("ZylModuleProbe.dll");
  ASSERT_NE(probe, nullptr);
  auto answer = reinterpret_cast<LPCSTR>(GetProcAddress(probe, "zyl_probe_answer"));
  HMODULE found = nullptr;
  ASSERT_TRUE(GetModuleHandleExA(kFromAddress, answer, &found));
  EXPECT_EQ(found, probe);
  static const int inTheProgram = 0;
  ASSERT_TRUE(GetModuleHandleExA(kFromAddress, reinterpret_cast<LPCSTR>(&inTheProgram), &found));
  EXPECT_EQ(found, GetModuleHandleA(nullptr));
  EXPECT_FALSE(GetModuleHandleExA(kFromAddress, reinterpret_cast<LPCSTR>(16), &found));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
  EXPECT_EQ(found, nullptr);
  EXPECT_FALSE(GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, answer, &found));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_SUPPORTED));
  EXPECT_TRUE(FreeLibrary(probe));
  EXPECT_EQ(GetModuleHandleA("ZylModuleProbe.dll"), nullptr) << "the lookups took no reference";
}

// Catches: the count of references ignored, or a freed handle still accepted.
TEST(FreeLibrary, CountsReferences) {
  HMODULE first = LoadLibraryA("ZylModuleProbe.dll");
  HMODULE second = LoadLibraryA("ZylModuleProbe.dll");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, second);
  EXPECT_TRUE(FreeLibrary(first));
  EXPECT_EQ(GetModuleHandleA("ZylModuleProbe.dll"), first);
  EXPECT_TRUE(FreeLibrary(first));
  EXPECT_EQ(GetModuleHandleA("ZylModuleProbe.dll"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
  EXPECT_FALSE(FreeLibrary(first));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_TRUE(FreeLibrary(GetModuleHandleA(nullptr))) << "the program's handle is left alone";
}

// Catches: wrong length, missing terminator or wrong error on a short buffer.
TEST(GetModuleFileName, ProgramPathAndShortBuffer) {
  char path[512];
  const DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
  ASSERT_GT(length, 0u);
  EXPECT_EQ(std::string(path), zyl::win::program_folder() + "/win_module_tests");
  char small[5];
  EXPECT_EQ(GetModuleFileNameA(nullptr, small, sizeof small), 5u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(std::string(small), std::string(path, 4));
  EXPECT_EQ(GetModuleHandleA(nullptr), GetModuleHandleA("WIN_MODULE_TESTS.EXE"));
}

// Catches: a module found in the current directory.
TEST_F(ScratchFolder, CurrentDirectoryIsNotSearched) {
  const fs::path before = fs::current_path();
  fs::current_path(folder_);
  SetLastError(0);
  HMODULE module = LoadLibraryA("ZylElsewhere.dll");
  const DWORD error = GetLastError();
  fs::current_path(before);
  EXPECT_EQ(module, nullptr);
  EXPECT_EQ(error, static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
}

// Catches: a module found through LD_LIBRARY_PATH. The dynamic linker reads it when
// a process starts, so a probe program is started with it set.
TEST_F(ScratchFolder, LibraryPathIsNotSearched) {
  const std::string probe = zyl::win::program_folder() + "/win_module_search_probe";
  const std::string library_path = "LD_LIBRARY_PATH=" + folder_.string();
  const char* argv[] = {probe.c_str(), "ZylElsewhere", nullptr};
  const char* envp[] = {library_path.c_str(), nullptr};
  pid_t child = 0;
  ASSERT_EQ(::posix_spawn(&child, probe.c_str(), nullptr, nullptr, const_cast<char**>(argv), const_cast<char**>(envp)), 0);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: loaded from LD_LIBRARY_PATH; 3: probe environment not in effect";
}

// Catches: the program folder not honoured, names with a folder not taken as given,
// or a file that is no library reported as missing.
TEST_F(ScratchFolder, ProgramFolderAndExplicitFolders) {
  EXPECT_EQ(LoadLibraryA("ZylElsewhere.dll"), nullptr);
  HMODULE by_path = LoadLibraryA((folder_ / "ZylElsewhere.dll").c_str());
  ASSERT_NE(by_path, nullptr);
  zyl::win::set_program_folder_for_testing(folder_.c_str());
  EXPECT_EQ(LoadLibraryA("ZylElsewhere.dll"), by_path);
  EXPECT_EQ(LoadLibraryA("Broken.dll"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_BAD_EXE_FORMAT));
  EXPECT_TRUE(FreeLibrary(by_path));
  EXPECT_TRUE(FreeLibrary(by_path));
}

}  // namespace
