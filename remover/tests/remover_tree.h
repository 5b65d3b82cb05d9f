// A temporary folder per test, with ZYL_USER_DATA (the registry) pointed inside it,
// and the helpers the remover tests share.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace sweepor::testing {

class RemoverTree : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/sweepor-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = std::filesystem::canonical(pattern).string();
    std::filesystem::create_directories(root_ + "/user");
    std::filesystem::create_directories(root_ + "/argv");
    setenv("ZYL_USER_DATA", (root_ + "/user").c_str(), 1);
    setenv("ZYL_ARGV_DIR", (root_ + "/argv").c_str(), 1);
  }
  void TearDown() override {
    unsetenv("ZYL_ARGV_DIR");
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

  std::string path(const std::string& relative) const { return root_ + "/" + relative; }
  bool exists(const std::string& relative) const {
    return std::filesystem::exists(std::filesystem::symlink_status(path(relative)));
  }

  void writeFile(const std::string& relative, const std::string& text = "") const {
    const std::filesystem::path file = path(relative);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }
  std::string readFile(const std::string& relative) const {
    std::ifstream in(path(relative), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // The argv writer as the program `relative`.
  void placeProgram(const std::string& relative) const {
    const std::filesystem::path file = path(relative);
    std::filesystem::create_directories(file.parent_path());
    std::filesystem::copy_file(ZYL_ARGV_WRITER, file, std::filesystem::copy_options::overwrite_existing);
  }

  // What the program named `name` wrote (working folder, then argv), waiting up to
  // `waitMs` (the default only catches a hang); empty when it never ran.
  std::vector<std::string> startedProgram(const std::string& name, int waitMs = 30000) const {
    for (int waited = 0; waited <= waitMs; waited += 10) {
      std::ifstream in(path("argv/" + name + ".argv"));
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
};

}  // namespace sweepor::testing
