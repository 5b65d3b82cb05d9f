// A private ZYL_USER_DATA folder for one test, removed afterwards.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

namespace win::system::test {

// The constructor saves the current variable and points it at a new folder; the destructor puts
// the old state back before deleting. The environment belongs to the whole process, so instances
// must nest.
class ScopedUserData {
 public:
  ScopedUserData() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zyl-system-XXXXXX").string();
    path_ = mkdtemp(pattern.data()) ? pattern : std::string();
    const char* old = getenv("ZYL_USER_DATA");
    if (old) old_ = old;
    hadOld_ = old != nullptr;
    setenv("ZYL_USER_DATA", path_.c_str(), 1);
  }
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
  // Tells a variable that was unset from one set to empty, which old_ alone can't.
  bool hadOld_ = false;
};

}  // namespace win::system::test
