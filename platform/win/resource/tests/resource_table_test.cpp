// Lookups on the test program's own blob and on a loaded module's blob.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "win/module.h"
#include "win/resource.h"
#include "win/resource_readers.h"

namespace {

using zyl::win::resource::Bytes;

// Builds the string from pointer and size, so zero bytes inside the data survive. The handle must
// come from a successful find on the same module, which is why callers assert it first.
std::string bytes_of(HMODULE module, HRSRC resource) {
  const auto* data = static_cast<const char*>(LockResource(LoadResource(module, resource)));
  return std::string(data, SizeofResource(module, resource));
}

// Loads the probe library anew for each test and releases it afterwards, so no test depends on
// another's handle. The fatal assertion in SetUp keeps the test body from running without a
// module.
class ProbeModule : public ::testing::Test {
 protected:
  void SetUp() override {
    probe_ = LoadLibraryA("ZylResourceProbe.dll");
    ASSERT_NE(probe_, nullptr) << GetLastError();
  }
  void TearDown() override { FreeLibrary(probe_); }
  HMODULE probe_ = nullptr;
};

// Catches: numeric type/id lookups or data spans that point at the wrong bytes.
TEST(ResourceLookup, ByNumericTypeAndId) {
  HRSRC resource = FindResourceA(nullptr, MAKEINTRESOURCEA(15031), "TSEC");
  ASSERT_NE(resource, nullptr);
  EXPECT_EQ(bytes_of(nullptr, resource), std::string("\x01\x02\x03\x04", 4));

  EXPECT_NE(FindResourceA(nullptr, MAKEINTRESOURCEA(200), RT_MENU), nullptr);
  // The same menu as the line above, with both ordinals spelled as text: RT_MENU is 4, so "#4"
  // names that type.
  EXPECT_NE(FindResourceA(nullptr, "#200", "#4"), nullptr) << "\"#n\" is the ordinal n";
}

// Catches: string names compared case-sensitively, or string and ordinal forms mixed up.
TEST(ResourceLookup, ByNameCaseInsensitive) {
  for (const char* name : {"PATH_SHAPE_ONE", "path_shape_one", "Path_Shape_One"}) {
    HRSRC resource = FindResourceA(nullptr, name, "warp");
    ASSERT_NE(resource, nullptr) << name;
    // The explicit length 2 matters: built from the literal alone, the expected string would end
    // before its zero byte.
    EXPECT_EQ(bytes_of(nullptr, resource), std::string("\x01\x00", 2));
  }
  // The type exists here and only the name is missing, while the next lookup fails on the type.
  // The two error codes must tell these cases apart.
  EXPECT_EQ(FindResourceA(nullptr, "PATH_SHAPE_TWO", "WARP"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
  EXPECT_EQ(FindResourceA(nullptr, MAKEINTRESOURCEA(1), "NOSUCHTYPE"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_TYPE_NOT_FOUND));
}

// Catches: FindResourceEx ignoring the language, FindResource passing over the neutral
// one, or failing when there is none.
TEST(ResourceLookup, Languages) {
  HRSRC neutral = FindResourceA(nullptr, MAKEINTRESOURCEA(501), RT_RCDATA);
  ASSERT_NE(neutral, nullptr);
  EXPECT_EQ(bytes_of(nullptr, neutral), "nn");
  // 500 is stored under specific languages, so a find without a language must still settle on one
  // of them. Which one is left open.
  EXPECT_NE(FindResourceA(nullptr, MAKEINTRESOURCEA(500), RT_RCDATA), nullptr);
  for (const auto& [language, expected] : {std::pair{MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), "en"},
                                           std::pair{MAKELANGID(LANG_ITALIAN, SUBLANG_ITALIAN), "it"}}) {
    HRSRC resource = FindResourceExA(nullptr, RT_RCDATA, MAKEINTRESOURCEA(500), static_cast<WORD>(language));
    ASSERT_NE(resource, nullptr) << expected;
    EXPECT_EQ(bytes_of(nullptr, resource), expected);
  }
  // MAKELANGID(0x07, 0x01) is 0x0407, a language 500 lacks. An explicit language must fail here
  // and not fall back to the English or Italian data.
  EXPECT_EQ(FindResourceExA(nullptr, RT_RCDATA, MAKEINTRESOURCEA(500), MAKELANGID(0x07, 0x01)), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_LANG_NOT_FOUND));
}

// Catches: a handle from one module accepted on another, or FreeResource claiming success.
TEST(ResourceLookup, HandlesBelongToTheirModule) {
  HRSRC resource = FindResourceA(nullptr, MAKEINTRESOURCEA(15031), "TSEC");
  ASSERT_NE(resource, nullptr);
  HGLOBAL data = LoadResource(nullptr, resource);
  // Null and the program's own module handle mean the same module, so both must give the same data
  // pointer.
  EXPECT_EQ(LoadResource(GetModuleHandleA(nullptr), resource), data);
  // The address of a local variable stands in for a foreign handle: a valid pointer, but no
  // resource of this module.
  EXPECT_EQ(LoadResource(nullptr, reinterpret_cast<HRSRC>(&data)), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_EQ(SizeofResource(nullptr, nullptr), 0u);
  EXPECT_FALSE(FreeResource(data));
}

// Catches: wrong block/index arithmetic, UTF-16 not converted to Windows-1252, or overruns.
TEST(StringLoading, ReadsWindows1252AndCuts) {
  char buffer[64];
  // Strings are stored in blocks of 16: id 17 is in block 17 / 16 + 1 = 2 at index 1. The result
  // counts 21 characters without the terminator, and \x80 is the euro sign in Windows-1252.
  ASSERT_EQ(LoadStringA(nullptr, 17, buffer, sizeof buffer), 21);
  EXPECT_STREQ(buffer, "Citt\xE0 \xE8 pi\xF9 cara: 5 \x80");
  EXPECT_EQ(LoadStringA(nullptr, 1, buffer, sizeof buffer), 5);
  EXPECT_STREQ(buffer, "Primo");
  // 7821 = 488 * 16 + 13, so this reads index 13 of block 489, far from the first blocks.
  EXPECT_EQ(LoadStringA(nullptr, 7821, buffer, sizeof buffer), 12);
  EXPECT_STREQ(buffer, "Resource.dll");

  // The size includes the terminator: 5 leaves room for four characters, and 1 for none, which
  // returns 0 but still ends the buffer.
  EXPECT_EQ(LoadStringA(nullptr, 100, buffer, 5), 4);
  EXPECT_STREQ(buffer, "ABCD");
  EXPECT_EQ(LoadStringA(nullptr, 100, buffer, 1), 0);
  EXPECT_STREQ(buffer, "");

  // The buffer is already empty from the call before; the mark makes the next check prove that a
  // failed load clears it.
  buffer[0] = 'x';
  EXPECT_EQ(LoadStringA(nullptr, 2, buffer, sizeof buffer), 0) << "missing in an existing block";
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(LoadStringA(nullptr, 5000, buffer, sizeof buffer), 0) << "missing block";
  EXPECT_EQ(LoadStringA(nullptr, 1, nullptr, 10), 0);
}

// Collects names into the vector passed through param. An ordinal arrives as a small integer in
// the pointer, so it must be recognised before anything reads it as text. Returning false at the
// tenth name bounds a runaway enumeration; the lists expected here are shorter.
BOOL CALLBACK collect_name(HMODULE, LPCSTR, LPSTR name, LONG_PTR param) {
  auto* names = reinterpret_cast<std::vector<std::string>*>(param);
  names->push_back(IS_INTRESOURCE(name) ? "#" + std::to_string(reinterpret_cast<uintptr_t>(name)) : std::string(name));
  return names->size() < 10;
}

// Refuses to continue at the first call, which the enumeration must report as a user stop.
BOOL CALLBACK stop_at_first(HMODULE, LPSTR, LONG_PTR) { return FALSE; }

// Catches: names listed once per language, or a stop request not reported.
TEST(ResourceEnumeration, NamesAndTypes) {
  std::vector<std::string> names;
  ASSERT_TRUE(EnumResourceNamesA(nullptr, RT_BITMAP, collect_name, reinterpret_cast<LONG_PTR>(&names)));
  EXPECT_EQ(names, (std::vector<std::string>{"#400", "#401", "#402", "#403", "#404"}));

  names.clear();
  ASSERT_TRUE(EnumResourceNamesA(nullptr, RT_RCDATA, collect_name, reinterpret_cast<LONG_PTR>(&names)));
  // 500 exists in two languages but must appear once.
  EXPECT_EQ(names, (std::vector<std::string>{"#500", "#501"}));

  names.clear();
  ASSERT_TRUE(EnumResourceNamesA(nullptr, "warp", collect_name, reinterpret_cast<LONG_PTR>(&names)));
  EXPECT_EQ(names, (std::vector<std::string>{"PATH_SHAPE_ONE"}));

  EXPECT_FALSE(EnumResourceNamesA(nullptr, "NOSUCHTYPE", collect_name, reinterpret_cast<LONG_PTR>(&names)));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_TYPE_NOT_FOUND));

  EXPECT_FALSE(EnumResourceTypesA(nullptr, stop_at_first, 0));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_ENUM_USER_STOP));
}

// Catches: blobs of several modules interposing (same hidden symbol names in each),
// or lookups on a module handle falling back to the program's blob.
TEST_F(ProbeModule, EachModuleFindsItsOwnBlob) {
  char buffer[32];
  // Both blobs define string 1 with different text and length, so each result shows which blob
  // answered.
  ASSERT_EQ(LoadStringA(probe_, 1, buffer, sizeof buffer), 6);
  EXPECT_STREQ(buffer, "Modulo");
  ASSERT_EQ(LoadStringA(nullptr, 1, buffer, sizeof buffer), 5);
  EXPECT_STREQ(buffer, "Primo");

  HRSRC resource = FindResourceA(probe_, MAKEINTRESOURCEA(15031), "TSEC");
  ASSERT_NE(resource, nullptr);
  // The program has the same type and id with four other bytes, so these two can only come from
  // the probe.
  EXPECT_EQ(bytes_of(probe_, resource), std::string("\x0B\x0A", 2));
  EXPECT_EQ(LoadResource(nullptr, resource), nullptr) << "the probe's handle is not the program's";
  // The program does have menu 200, so a null result shows that the search stayed inside the
  // probe.
  EXPECT_EQ(FindResourceA(probe_, MAKEINTRESOURCEA(200), RT_MENU), nullptr);
}

// Catches: registrations outliving an unloaded module.
TEST(ProbeModuleUnload, BlobGoesWithTheModule) {
  // Loads the library itself instead of using the fixture, whose TearDown would free it a second
  // time.
  HMODULE probe = LoadLibraryA("ZylResourceProbe.dll");
  ASSERT_NE(probe, nullptr);
  ASSERT_NE(FindResourceA(probe, MAKEINTRESOURCEA(15031), "TSEC"), nullptr);
  ASSERT_TRUE(FreeLibrary(probe));
  // After the unload the handle is only a stale value. The lookup must fail, where the same call
  // succeeded before FreeLibrary.
  EXPECT_EQ(FindResourceA(probe, MAKEINTRESOURCEA(15031), "TSEC"), nullptr);
}

}  // namespace
