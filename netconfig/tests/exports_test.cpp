// The exports, called in a copy of the built library that lies in a temporary folder,
// so that "beside the library" means that folder.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "comm_cfg.h"
#include "win/detail/headless.h"
#include "win/module.h"
#include "win/resource.h"
#include "win/system/registry.h"
#include "zyl_testing/scoped_user_data.h"

namespace {

namespace fs = std::filesystem;

using LocationQuery = int (*)(char*, int, HKEY*, int);
using Configure = int (*)(HWND, CommCfgRecord*, ConnectionParams*, int, int);
using GetConfiguration = int (*)(CommCfgRecord*, const char*, HKEY);
using SetConfiguration = int (*)(const CommCfgRecord*, const char*, HKEY);
using Verify = int (*)(const CommCfgRecord*, const ConnectionParams*, int);
using VerifyFixed = int (*)(const CommCfgRecord*, const ConnectionParams*);

// Loads one copy of the library for the whole suite and calls it only through looked-up exports.
// The folder and module are shared by the tests, while the user data is new for each one, so
// identification files have to be removed after every test.
class ExportsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // mkdtemp replaces the XXXXXX in place, so the pattern afterwards holds the real folder name.
    std::string pattern = (fs::temp_directory_path() / "zyl-netweave-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    fs::copy_file(NETWEAVE_LIBRARY, folder + "/Netweave.so");
    library = LoadLibraryA((folder + "/Netweave.so").c_str());
    ASSERT_NE(library, nullptr);
  }
  static void TearDownTestSuite() {
    // The library is released before its file is deleted, and the error code overload keeps a
    // failed cleanup from throwing.
    FreeLibrary(library);
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }
  // A leftover identification would make the test for a missing one find a file. Removing a path
  // that does not exist is no error, so tests that wrote nothing pass through here too.
  void TearDown() override {
    fs::remove(folder + "/proident.pi");
    fs::remove_all(folder + "/other");
  }

  // The cast is unchecked: Function must match the export's real signature, and a missing export
  // gives a null pointer that must not be called.
  template <typename Function>
  static Function get(const char* name) {
    return reinterpret_cast<Function>(GetProcAddress(library, name));
  }
  static void writeIdentification(const std::string& path, const std::string& text) {
    // Creates folders such as "other" that a redirected file needs; existing ones are left as they
    // are.
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  // Builds the expected path from this test's own user data, with the scope telling per-user
  // settings from machine-wide ones.
  std::string settingsFolder(const char* scope) const {
    return userData.path() + "/windows/RAROZUZURUZO/" + scope + "/SOFTWARE";
  }

  static inline std::string folder;
  static inline HMODULE library = nullptr;
  zyl::testing::ScopedUserData userData;
};

// The company and family lines end up in the settings path. The two-word company is cut to four
// letters of each word, Trin and Soft, while the single-word family is kept whole.
constexpr char kIdentification[] =
    "[Product Identification]\r\ncompany=Trindle Software\r\nfamily=Calimor\r\nproduct=Quillet\r\n"
    "version=5.0\r\nproduct identification number=12345\r\n";

// Catches a missing export or one left with a decorated or mangled name.
TEST_F(ExportsTest, EveryFunctionIsExportedByItsPlainName) {
  for (const char* name : {"GetGralvexInternalCfgLocDLL", "GetGralvexParamCfgLocDLL", "comm_cfgConfigureDLL",
                           "comm_cfgGetConfigurationDLL", "comm_cfgSetConfigurationDLL", "comm_cfgVerifyConfigDLL",
                           "comm_cfgVerifyEmailConfigDLL", "comm_cfgVerifyInternetConfigDLL"}) {
    EXPECT_NE(GetProcAddress(library, name), nullptr) << name;
  }
  char name[32];
  // The file name comes from string resource 3, so this also shows that the library carries its
  // resources.
  ASSERT_GT(LoadStringA(library, 3, name, sizeof name), 0);
  EXPECT_STREQ(name, "proident.pi");
}

// Catches the settings looked for anywhere but beside the library, or the key touched.
TEST_F(ExportsTest, LocationsComeFromTheIdentificationBesideTheLibrary) {
  writeIdentification(folder + "/proident.pi", kIdentification);
  char location[MAX_PATH];
  HKEY key = nullptr;
  ASSERT_EQ(get<LocationQuery>("GetGralvexParamCfgLocDLL")(location, sizeof location, &key, 0), 1);
  EXPECT_EQ(location, settingsFolder("SCOPEUSR") + "/TrinSoft/Calimor/GRALVEX.INI");
  // A null key tells the caller that the location is a file. The pointer is still required, as a
  // null one makes the query fail.
  EXPECT_EQ(key, nullptr);
  ASSERT_EQ(get<LocationQuery>("GetGralvexInternalCfgLocDLL")(location, sizeof location, &key, 0), 1);
  EXPECT_EQ(location, settingsFolder("SCOPELOC") + "/TrinSoft/Calimor/GRALVEX.INI");
  EXPECT_EQ(key, nullptr);
}

// Catches "file redirect" ignored or taken relative to the wrong folder.
TEST_F(ExportsTest, RedirectedIdentification) {
  // The target is given relative to the library's folder, so "other/real.pi" means the file
  // written next. That file has no product or version lines and is still enough.
  writeIdentification(folder + "/proident.pi", "[Product Identification]\r\nfile redirect=other/real.pi\r\n");
  writeIdentification(folder + "/other/real.pi", "[Product Identification]\r\ncompany=Gralvex\r\nfamily=Net Tools\r\n");
  char location[MAX_PATH];
  HKEY key = nullptr;
  ASSERT_EQ(get<LocationQuery>("GetGralvexParamCfgLocDLL")(location, sizeof location, &key, 0), 1);
  // "Net Tools" becomes NetTool: the first word is shorter than four letters and is kept, the
  // second is cut to Tool.
  EXPECT_EQ(location, settingsFolder("SCOPEUSR") + "/Gralvex/NetTool/GRALVEX.INI");
}

// Catches a location built without an identification.
TEST_F(ExportsTest, MissingOrEmptyIdentificationFails) {
  // The marker text shows that a failed query leaves the caller's buffer untouched.
  char location[MAX_PATH] = "unchanged";
  HKEY key = nullptr;
  EXPECT_EQ(get<LocationQuery>("GetGralvexParamCfgLocDLL")(location, sizeof location, &key, 0), 0);
  EXPECT_EQ(get<LocationQuery>("GetGralvexInternalCfgLocDLL")(location, sizeof location, &key, 0), 0);
  EXPECT_STREQ(location, "unchanged");
  // The file and its section exist here, but without company or family there is nothing to build a
  // path from.
  writeIdentification(folder + "/proident.pi", "[Product Identification]\r\nunrelated=1\r\n");
  EXPECT_EQ(get<LocationQuery>("GetGralvexParamCfgLocDLL")(location, sizeof location, &key, 0), 0);
}

// Catches a null pointer handed to an export being used.
TEST_F(ExportsTest, NullPointersGiveZero) {
  // With a valid identification in place, a zero from the location queries has to come from the
  // null argument and not from a missing file.
  writeIdentification(folder + "/proident.pi", kIdentification);
  char location[MAX_PATH];
  HKEY key = nullptr;
  CommCfgRecord record{};
  ConnectionParams params{};
  EXPECT_EQ(get<LocationQuery>("GetGralvexParamCfgLocDLL")(nullptr, MAX_PATH, &key, 0), 0);
  EXPECT_EQ(get<LocationQuery>("GetGralvexParamCfgLocDLL")(location, sizeof location, nullptr, 0), 0);
  EXPECT_EQ(get<LocationQuery>("GetGralvexInternalCfgLocDLL")(nullptr, MAX_PATH, nullptr, 0), 0);
  EXPECT_EQ(get<Configure>("comm_cfgConfigureDLL")(nullptr, nullptr, &params, 1, 0), 0);
  EXPECT_EQ(get<Configure>("comm_cfgConfigureDLL")(nullptr, &record, nullptr, 1, 0), 0);
  EXPECT_EQ(get<GetConfiguration>("comm_cfgGetConfigurationDLL")(nullptr, "x.ini", nullptr), 0);
  EXPECT_EQ(get<GetConfiguration>("comm_cfgGetConfigurationDLL")(&record, nullptr, nullptr), 0);
  EXPECT_EQ(get<SetConfiguration>("comm_cfgSetConfigurationDLL")(nullptr, "x.ini", nullptr), 0);
  EXPECT_EQ(get<SetConfiguration>("comm_cfgSetConfigurationDLL")(&record, nullptr, nullptr), 0);
  // 7 asks for all three checks. With flag 8 the same null pointers would be accepted, since
  // nothing is checked then.
  EXPECT_EQ(get<Verify>("comm_cfgVerifyConfigDLL")(nullptr, nullptr, 7), 0);
  EXPECT_EQ(get<VerifyFixed>("comm_cfgVerifyEmailConfigDLL")(nullptr, nullptr), 0);
  EXPECT_EQ(get<VerifyFixed>("comm_cfgVerifyInternetConfigDLL")(nullptr, nullptr), 0);
}

// Catches the record not stored where the parameter location points, or read back wrong.
TEST_F(ExportsTest, RecordStoredAtTheParameterLocation) {
  writeIdentification(folder + "/proident.pi", kIdentification);
  char location[MAX_PATH];
  HKEY key = nullptr;
  // The key stays null, and passing it on below selects the file form of storage.
  ASSERT_EQ(get<LocationQuery>("GetGralvexParamCfgLocDLL")(location, sizeof location, &key, 0), 1);
  CommCfgRecord written{};
  std::strcpy(written.emailAddress, "anna@example.com");
  // The byte 0xE8 lies outside ASCII and has to survive the trip through the file unchanged.
  std::strcpy(written.userName, "Anna \xE8");
  std::strcpy(written.mailServer, "mail.example.com");
  ASSERT_EQ(get<SetConfiguration>("comm_cfgSetConfigurationDLL")(&written, location, key), 1);
  EXPECT_TRUE(fs::exists(location));
  CommCfgRecord read{};
  ASSERT_EQ(get<GetConfiguration>("comm_cfgGetConfigurationDLL")(&read, location, key), 1);
  // Both records start zeroed, so the comparison covers every field and the bytes behind each
  // terminator, not just the three strings set above.
  EXPECT_EQ(std::memcmp(&read, &written, sizeof read), 0);
  // Without a key the name is the only place to look, so an empty one fails.
  EXPECT_EQ(get<GetConfiguration>("comm_cfgGetConfigurationDLL")(&read, "", nullptr), 0);
}

// Catches the registry form not chosen by a non-null key.
TEST_F(ExportsTest, RecordStoredUnderARegistryKey) {
  // A real key takes the place of the file, so the empty location passed below is accepted.
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Test", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                            nullptr),
            ERROR_SUCCESS);
  CommCfgRecord written{};
  std::strcpy(written.emailAddress, "anna@example.com");
  std::strcpy(written.lastDUNConnection, "not kept in the registry");
  ASSERT_EQ(get<SetConfiguration>("comm_cfgSetConfigurationDLL")(&written, "", key), 1);
  HKEY email = nullptr;
  // The mail settings go into a subkey of the caller's key, which stays open and is closed by the
  // test itself.
  EXPECT_EQ(RegOpenKeyExA(key, "Email", 0, KEY_READ, &email), ERROR_SUCCESS);
  RegCloseKey(email);
  CommCfgRecord read{};
  ASSERT_EQ(get<GetConfiguration>("comm_cfgGetConfigurationDLL")(&read, "", key), 1);
  EXPECT_STREQ(read.emailAddress, "anna@example.com");
  // Set before writing but empty after reading, because this field is left out of the registry
  // form.
  EXPECT_STREQ(read.lastDUNConnection, "");
  RegCloseKey(key);
}

// Catches the two fixed verifications checking the wrong parts.
TEST_F(ExportsTest, FixedVerificationsCheckTheirParts) {
  // Starts with just the mail and connection parts filled, so the two fixed checks disagree.
  // Filling in the browser and clearing the address then swaps their results, which shows that
  // neither looks at the other's part.
  CommCfgRecord record{};
  std::strcpy(record.emailAddress, "a@b.c");
  std::strcpy(record.mailServer, "mail.example.com");
  ConnectionParams params{};
  params.IPConnectionType = 1;
  EXPECT_EQ(get<VerifyFixed>("comm_cfgVerifyEmailConfigDLL")(&record, &params), 1);
  EXPECT_EQ(get<VerifyFixed>("comm_cfgVerifyInternetConfigDLL")(&record, &params), 0) << "no browser";
  std::strcpy(record.browserApplication, "/usr/bin/browser");
  std::strcpy(record.browserURL, "http://www.example.com/");
  record.emailAddress[0] = '\0';
  EXPECT_EQ(get<VerifyFixed>("comm_cfgVerifyEmailConfigDLL")(&record, &params), 0);
  EXPECT_EQ(get<VerifyFixed>("comm_cfgVerifyInternetConfigDLL")(&record, &params), 1);
  // 9 contains the mail bit, but values above 8 are refused whole; 8 passes even though the
  // address is now empty.
  EXPECT_EQ(get<Verify>("comm_cfgVerifyConfigDLL")(&record, &params, 9), 0);
  EXPECT_EQ(get<Verify>("comm_cfgVerifyConfigDLL")(&record, &params, 8), 1);
}

// Catches the export not running the wizard from the library's own dialogs, or a
// wizard cancelled on its first page reported as finished or writing its arguments.
TEST_F(ExportsTest, ConfigureCancelledOnTheFirstPageLeavesArgumentsAlone) {
  // The answers and the list of requests are shared state, so they are cleared first to leave the
  // dialog without a prepared answer, and again at the end for the tests that follow.
  win::headless::ClearModalAnswers();
  CommCfgRecord record{};
  std::strcpy(record.emailAddress, "a@b.c");
  ConnectionParams params{};
  // An arbitrary value that would show any write to the parameters.
  params.IPConnectionTimeout = 33;
  EXPECT_EQ(get<Configure>("comm_cfgConfigureDLL")(nullptr, &record, &params, 3, 0), 0);  // answered with Cancel
  EXPECT_STREQ(record.emailAddress, "a@b.c");
  EXPECT_EQ(params.IPConnectionTimeout, 33);
  const std::vector<win::headless::SeenModal> seen = win::headless::ModalRequests();
  // A single request means the wizard stopped at its first page and opened no further dialog or
  // message.
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].kind, win::detail::ModalKind::Dialog);
  win::headless::ClearModalAnswers();
}

}  // namespace
