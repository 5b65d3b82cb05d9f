// A temporary folder per test, with ZYL_USER_DATA pointed inside it, and the helpers
// the launcher tests share: writing files, placing the argv writer, reading what it
// wrote.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace ostrel::testing {

class TestTree : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/ostrel-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = std::filesystem::canonical(pattern).string();
    std::filesystem::create_directories(root_ + "/user");
    setenv("ZYL_USER_DATA", (root_ + "/user").c_str(), 1);
    argvOut_ = root_ + "/argv.txt";
    setenv("ZYL_ARGV_OUT", argvOut_.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("ZYL_ARGV_OUT");
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

  std::string path(const std::string& relative) const { return root_ + "/" + relative; }

  void writeFile(const std::string& relative, const std::string& text) const {
    const std::filesystem::path file = path(relative);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }

  // The argv writer as the program `relative` of a stand-in disc.
  void placeProgram(const std::string& relative) const {
    const std::filesystem::path file = path(relative);
    std::filesystem::create_directories(file.parent_path());
    std::filesystem::copy_file(ZYL_ARGV_WRITER, file, std::filesystem::copy_options::overwrite_existing);
  }

  // The lines the argv writer wrote (working folder, then argv), waiting up to
  // `waitMs` (the default only catches a hang); empty when it never ran.
  std::vector<std::string> startedProgram(int waitMs = 30000) const {
    for (int waited = 0; waited <= waitMs; waited += 10) {
      std::ifstream in(argvOut_);
      if (in) {
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return {};
  }

  std::string root_;
  std::string argvOut_;
};

}  // namespace ostrel::testing
