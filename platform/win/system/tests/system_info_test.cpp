/*
 * Compares the reported system facts with a direct uname call, so the name and release must match
 * the running kernel.
 */
#include "win/system/system_info.h"

#include <gtest/gtest.h>
#include <sys/utsname.h>

namespace {

// Catches facts that are not the machine's own.
TEST(OperatingSystemFactsTest, KernelNamesComeFromUname) {
  struct utsname names{};
  ASSERT_EQ(uname(&names), 0);
  const win::system::OperatingSystemFacts facts = win::system::GetOperatingSystemFacts();
  EXPECT_EQ(facts.systemName, names.sysname);
  EXPECT_EQ(facts.release, names.release);
  EXPECT_FALSE(facts.processor.empty());
  // A quote here would mean the value kept its quoting.
  EXPECT_EQ(facts.distribution.find('"'), std::string::npos);
}

}  // namespace
