/*
 * Finds the running executable through /proc/self/exe, and the load base of a module by asking the
 * dynamic linker which object holds an address. The real path is read once and kept, while
 * program_folder() lets a folder set for testing take its place. program_path() builds on
 * program_folder(), so it follows that substitute folder but keeps the real file name.
 */
#include "program.h"

#include <dlfcn.h>
#include <sys/auxv.h>
#include <unistd.h>

#include <mutex>
#include <vector>

#include "module_name.h"
#include "win/module.h"

namespace zyl::win::module {

namespace {

std::mutex gFolderMutex;
std::string gTestFolder;

std::string executable_path() {
  std::vector<char> buffer(256);
  for (;;) {
    // readlink adds no terminator and cuts a long path without an error, so a result that fills
    // the buffer counts as cut: 300 characters fail at 256 and fit at 512.
    const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length < 0) {
      return {};
    }
    if (static_cast<size_t>(length) < buffer.size()) {
      return std::string(buffer.data(), static_cast<size_t>(length));
    }
    buffer.resize(buffer.size() * 2);
  }
}

const std::string& real_executable_path() {
  static const std::string path = executable_path();
  return path;
}

}  // namespace

std::string program_path() {
  const std::string& real = real_executable_path();
  return program_folder() + "/" + std::string(file_part(real));
}

const void* module_base_of(const void* address) {
  Dl_info info{};
  if (::dladdr(address, &info) == 0) {
    return nullptr;
  }
  return info.dli_fbase;
}

const void* program_base() {
  // The entry point lies in the executable's text whether it is position
  // independent or not.
  static const void* base = module_base_of(reinterpret_cast<const void*>(::getauxval(AT_ENTRY)));
  return base;
}

}  // namespace zyl::win::module

namespace zyl::win {

std::string program_folder() {
  {
    std::lock_guard lock(module::gFolderMutex);
    if (!module::gTestFolder.empty()) {
      return module::gTestFolder;
    }
  }
  const std::string& real = module::real_executable_path();
  const size_t slash = real.rfind('/');
  if (slash == std::string::npos) {
    return ".";
  }
  // For "/prog" the slash is at 0 and the prefix would be empty, so the root is named outright.
  return slash == 0 ? std::string("/") : real.substr(0, slash);
}

void set_program_folder_for_testing(const char* folder) {
  std::lock_guard lock(module::gFolderMutex);
  module::gTestFolder = folder ? folder : "";
  // Trailing slashes go so that joining with "/" gives no double one; a lone "/" stays.
  while (module::gTestFolder.size() > 1 && module::gTestFolder.back() == '/') {
    module::gTestFolder.pop_back();
  }
}

}  // namespace zyl::win
