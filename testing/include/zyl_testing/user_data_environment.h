// The registry and the per-user folders of a whole test binary in a folder of its own,
// made before anything opens them and removed after the last test. A binary registers
// it once: ::testing::AddGlobalTestEnvironment(new zyl::testing::UserDataEnvironment).
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "zyl_testing/scoped_user_data.h"

namespace zyl::testing {

class UserDataEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { userData_ = std::make_unique<ScopedUserData>(); }
  void TearDown() override { userData_.reset(); }

 private:
  std::unique_ptr<ScopedUserData> userData_;
};

}  // namespace zyl::testing
