// A private ZYL_USER_DATA folder (registry, mapped Windows folders) for one test,
// removed afterwards; the variable's old value comes back.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace zyl::testing {

class ScopedUserData {
 public:
  ScopedUserData() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zyl-user-XXXXXX").string();
    path_ = mkdtemp(pattern.data()) ? pattern : std::string();
    const char* old = getenv("ZYL_USER_DATA");
    hadOld_ = old != nullptr;
    if (old) old_ = old;
    setenv("ZYL_USER_DATA", path_.c_str(), 1);
  }
  ScopedUserData(const ScopedUserData&) = delete;
  ScopedUserData& operator=(const ScopedUserData&) = delete;
  ~ScopedUserData() {
    if (hadOld_) {
      setenv("ZYL_USER_DATA", old_.c_str(), 1);
    } else {
      unsetenv("ZYL_USER_DATA");
    }
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::string old_;
  bool hadOld_ = false;
};

}  // namespace zyl::testing
