/*
 * Checks the lookup of root names and the deletion of keys. The fixture's createKey and keyExists
 * go straight to the registry calls, so a test sets up and inspects keys without the code under
 * test. Each deletion test also creates keys that resemble the target and must survive: the same
 * subkey under another root, or a sibling with a longer name.
 */
#include "registry_sweep.h"

#include <gtest/gtest.h>

#include "remover_tree.h"
#include "win/system/registry.h"

namespace sweepor {
namespace {

TEST(RegistryRootTest, OnlyExactNamesAreRoots) {
  EXPECT_EQ(registryRootNamed("HKEY_CLASSES_ROOT"), HKEY_CLASSES_ROOT);
  EXPECT_EQ(registryRootNamed("HKEY_CURRENT_CONFIG"), HKEY_CURRENT_CONFIG);
  EXPECT_EQ(registryRootNamed("HKEY_CURRENT_USER"), HKEY_CURRENT_USER);
  EXPECT_EQ(registryRootNamed("HKEY_LOCAL_MACHINE"), HKEY_LOCAL_MACHINE);
  EXPECT_EQ(registryRootNamed("HKEY_USERS"), HKEY_USERS);
  // These differ by extra or missing characters, by case or by a trailing blank, so a prefix,
  // substring or case-blind comparison would accept some of them.
  for (const char* nearMiss : {"HKEY_CURRENT_USERX", "XHKEY_USERS", "HKEY_CURRENT", "hkey_current_user", "",
                               "HKEY_LOCAL_MACHINE ", "Software"}) {
    EXPECT_FALSE(registryRootNamed(nearMiss)) << nearMiss;
  }
}

class RegistrySweepTest : public testing::RemoverTree {
 protected:
  // A failed ASSERT here returns from this helper only; the calling test goes on.
  static void createKey(HKEY root, const char* subKey) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(root, subKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr), ERROR_SUCCESS);
    RegCloseKey(key);
  }
  static bool keyExists(HKEY root, const char* subKey) {
    HKEY key = nullptr;
    // Any failure to open counts as absent, not just a missing key.
    if (RegOpenKeyExA(root, subKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
  }
};

TEST_F(RegistrySweepTest, DeletesTheKeyUnderTheRootNamedFirst) {
  const HKEY roots[] = {HKEY_CLASSES_ROOT, HKEY_CURRENT_CONFIG, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_USERS};
  for (HKEY root : roots) createKey(root, "Software\\Some Key");
  // This subkey has a root's name in it; the pair shows which of the two roots the deletion uses.
  createKey(HKEY_LOCAL_MACHINE, "Software\\HKEY_USERS");
  createKey(HKEY_USERS, "Software\\HKEY_USERS");

  EXPECT_TRUE(deleteRegistryKey("HKEY_CURRENT_USER\\Software\\Some Key"));
  EXPECT_FALSE(keyExists(HKEY_CURRENT_USER, "Software\\Some Key"));
  EXPECT_TRUE(keyExists(HKEY_LOCAL_MACHINE, "Software\\Some Key"));
  EXPECT_TRUE(keyExists(HKEY_CURRENT_CONFIG, "Software\\Some Key"));  // "HKEY_CURRENT" is a prefix of both

  // A root named later in the value does not win over the one before the backslash.
  EXPECT_TRUE(deleteRegistryKey("HKEY_LOCAL_MACHINE\\Software\\HKEY_USERS"));
  EXPECT_FALSE(keyExists(HKEY_LOCAL_MACHINE, "Software\\HKEY_USERS"));
  EXPECT_TRUE(keyExists(HKEY_USERS, "Software\\HKEY_USERS"));

  // No root, no subkey: nothing is deleted.
  for (const char* value : {"HKEY_CURRENT_USERX\\Software\\Some Key", "Software\\Some Key", "HKEY_USERS",
                            "HKEY_USERS\\", "HKEY_CLASSES_ROOT"}) {
    EXPECT_FALSE(deleteRegistryKey(value)) << value;
  }
  // HKEY_CURRENT_USER is left out because its key was deleted above.
  for (HKEY root : {HKEY_CLASSES_ROOT, HKEY_CURRENT_CONFIG, HKEY_LOCAL_MACHINE, HKEY_USERS}) {
    EXPECT_TRUE(keyExists(root, "Software\\Some Key"));
  }
}

// Catches a key left behind because it has subkeys or values.
TEST_F(RegistrySweepTest, KeyGoesWithItsSubkeys) {
  // Creating a nested path also creates the keys above it, so Software\Zyl exists from here on.
  createKey(HKEY_CURRENT_USER, "Software\\Zyl\\Impostazioni\\Finestre");
  createKey(HKEY_CURRENT_USER, "Software\\Zyl\\Recenti");
  createKey(HKEY_CURRENT_USER, "Software\\Zylografia");
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Zyl", 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
  // The size of 2 covers "C" and its terminator.
  ASSERT_EQ(RegSetValueExA(key, "Cartella", 0, REG_SZ, reinterpret_cast<const BYTE*>("C"), 2), ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_TRUE(deleteRegistryKey("HKEY_CURRENT_USER\\Software\\Zyl"));
  EXPECT_FALSE(keyExists(HKEY_CURRENT_USER, "Software\\Zyl"));
  EXPECT_FALSE(keyExists(HKEY_CURRENT_USER, "Software\\Zyl\\Impostazioni\\Finestre"));
  EXPECT_TRUE(keyExists(HKEY_CURRENT_USER, "Software\\Zylografia"));  // a sibling sharing the prefix stays
  EXPECT_TRUE(keyExists(HKEY_CURRENT_USER, "Software"));
}

}  // namespace
}  // namespace sweepor
