/*
 * Checks how a descriptor and the product's names become either a settings-file path or a registry
 * sub-key with its root. The name shortening is tested by itself first, then through the full
 * paths. The path tests share a fixture whose scoped user data supplies the folder that the
 * expected file paths start from. The last test covers refusals: buffers, pointers, scopes and
 * names for which no location may be produced.
 */
#include "config_location.h"

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "zyl_testing/scoped_user_data.h"
#include "win/system/registry.h"

namespace {

using netweave::buildLocation;
using netweave::LocationDescriptor;
using netweave::LocationKind;
using netweave::LocationScope;
using netweave::ProductIdentification;
using netweave::shortenNamePart;

// Catches a wrong share per word, or a piece taken past the end of its word.
TEST(ShortenNamePart, SharesEightCharactersAmongWords) {
  // The cases fit one rule. Text of up to eight characters stays whole; in longer text each word
  // gets 8 / words characters, the first word also gets the remainder, and a share that a short
  // word leaves unused is lost. "Alpha Beta Gamma": 8 / 3 = 2 with remainder 2, so 4 + 2 + 2. Five
  // words: 1 each and 1 + 3 = 4 for the first, but "One" has three letters, so the result has 7.
  struct Case {
    const char* part;
    const char* expected;
  } cases[] = {
      {"Trindle", "Trindle"},
      {"Software", "Software"},
      {"Ab Cd Ef", "Ab Cd Ef"},
      {"Two Words", "TwoWord"},
      {"Trindle Software", "TrinSoft"},
      {"Alpha Beta Gamma", "AlphBeGa"},
      {"Supercalifragilistic", "Supercal"},
      {"One Two Three Four Five", "OneTTFF"},
      {"Abcdefgh Xy", "AbcdXy"},
      {"Ab Cdefghij", "AbCdef"},
      {"  Leading   Spaces  ", "LeadSpac"},
      {"          ", "________"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shortenNamePart(c.part), c.expected) << c.part;
  }
}

// Zero-initialised, so identificationNumber, which is not set here, stays an empty string.
ProductIdentification product(const char* company, const char* family) {
  ProductIdentification result{};
  std::strcpy(result.company, company);
  std::strcpy(result.family, family);
  std::strcpy(result.product, "Product");
  std::strcpy(result.version, "5.0");
  return result;
}

class BuildLocationTest : public ::testing::Test {
 protected:
  std::string windowsFolder() const { return userData.path() + "/windows"; }
  zyl::testing::ScopedUserData userData;
};

// Catches wrong folders, scopes, shortening or extension handling in the file forms.
TEST_F(BuildLocationTest, FileLocations) {
  // The company name is longer than eight characters, so the paths show which locations shorten
  // it: both predefined ones do, kIniFile does not. The descriptor's number says how many of
  // company, family, product and version become folders, from 0 to 4 here. "settings" gains
  // ".INI", while "A.CFG" keeps its own ending.
  const ProductIdentification names = product("Trindle Software", "Calimor");
  struct Case {
    LocationDescriptor descriptor;
    std::string expected;
  } cases[] = {
      {netweave::kParamLocation, "/RAROZUZURUZO/SCOPEUSR/SOFTWARE/TrinSoft/Calimor/GRALVEX.INI"},
      {netweave::kInternalLocation, "/RAROZUZURUZO/SCOPELOC/SOFTWARE/TrinSoft/Calimor/GRALVEX.INI"},
      {{LocationKind::kIniFile, LocationScope::kUser, 4, "settings", nullptr},
       "/RAROZUZURUZO/SCOPEUSR/SOFTWARE/Trindle Software/Calimor/Product/5.0/settings.INI"},
      {{LocationKind::kShortNameIniFile, LocationScope::kMachine, 0, "A.CFG", nullptr},
       "/RAROZUZURUZO/SCOPELOC/SOFTWARE/A.CFG"},
  };
  for (const Case& c : cases) {
    char location[MAX_PATH] = {};
    // An arbitrary non-null value that is never used as a handle; had the call stored null or a
    // root key, the comparison below would fail.
    HKEY key = reinterpret_cast<HKEY>(0x1234);
    ASSERT_EQ(buildLocation(location, sizeof location, &key, c.descriptor, names), 1) << c.expected;
    EXPECT_EQ(location, windowsFolder() + c.expected);
    EXPECT_EQ(key, reinterpret_cast<HKEY>(0x1234)) << "a file location leaves the key alone";
  }
}

// Catches the registry form's path or root key wrong.
TEST_F(BuildLocationTest, RegistryLocations) {
  const ProductIdentification names = product("Trindle Software", "Calimor");
  char location[MAX_PATH];
  HKEY key = nullptr;
  // Two name parts give company and family, unshortened in the registry form. The ".INI" ending is
  // dropped from the name, and "Params" becomes the last level.
  const LocationDescriptor user{LocationKind::kRegistryKey, LocationScope::kUser, 2, "GRALVEX.INI", "Params"};
  ASSERT_EQ(buildLocation(location, sizeof location, &key, user, names), 1);
  EXPECT_STREQ(location, "SOFTWARE\\Trindle Software\\Calimor\\GRALVEX\\Params");
  EXPECT_EQ(key, HKEY_CURRENT_USER);
  const LocationDescriptor machine{LocationKind::kRegistryKey, LocationScope::kMachine, 1, "GRALVEX", nullptr};
  ASSERT_EQ(buildLocation(location, sizeof location, &key, machine, names), 1);
  EXPECT_STREQ(location, "SOFTWARE\\Trindle Software\\GRALVEX");
  // The variable still held HKEY_CURRENT_USER from the first call, so this also shows that the
  // root is stored anew.
  EXPECT_EQ(key, HKEY_LOCAL_MACHINE);
}

// Catches a path written past the caller's buffer, and names that would leave the tree.
TEST_F(BuildLocationTest, RefusesWhatDoesNotFit) {
  char location[MAX_PATH];
  // The filler makes a write visible: after the refusal for 20 bytes the first character must
  // still be '#'.
  std::memset(location, '#', sizeof location);
  HKEY key = nullptr;
  const ProductIdentification names = product("Trindle", "Calimor");
  EXPECT_EQ(buildLocation(location, 20, &key, netweave::kParamLocation, names), 0);
  EXPECT_EQ(location[0], '#');
  EXPECT_EQ(buildLocation(nullptr, sizeof location, &key, netweave::kParamLocation, names), 0);
  EXPECT_EQ(buildLocation(location, sizeof location, nullptr, netweave::kParamLocation, names), 0);

  // Buffer, names and pointers are the same as would do for a user location, so the network scope
  // alone causes the refusal.
  const LocationDescriptor network{LocationKind::kIniFile, LocationScope::kNetwork, 2, "GRALVEX.INI", nullptr};
  EXPECT_EQ(buildLocation(location, sizeof location, &key, network, names), 0);

  // As a folder name ".." would climb one level, "." would add none and "a/b" would add two.
  for (const char* bad : {"..", ".", "a/b"}) {
    EXPECT_EQ(buildLocation(location, sizeof location, &key, netweave::kParamLocation, product(bad, "Calimor")), 0)
        << bad;
  }
  // In a sub-key path the backslash is the separator, so this company name would become two
  // levels.
  const LocationDescriptor registry{LocationKind::kRegistryKey, LocationScope::kUser, 2, "GRALVEX.INI", nullptr};
  EXPECT_EQ(buildLocation(location, sizeof location, &key, registry, product("a\\b", "Calimor")), 0);
}

}  // namespace
