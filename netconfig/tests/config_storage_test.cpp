/*
 * Checks the record's memory layout and its two ways into storage, the settings file and the
 * registry. Most tests start from one sample record with every field filled, write it or preset
 * it, and compare what comes back. The two stores differ on purpose in what the tests expect:
 * reading a file replaces every field, with absent keys giving empty text, while reading the
 * registry keeps the fields for which it finds no usable value. The registry fixture builds on the
 * file fixture and adds an open key.
 */
#include "config_storage.h"

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "zyl_testing/scoped_user_data.h"
#include "win/system/profile.h"
#include "win/system/registry.h"

namespace {

using netweave::readRecordFromFile;
using netweave::readRecordFromRegistry;
using netweave::writeRecordToFile;
using netweave::writeRecordToRegistry;

// Catches a field moved or resized: the main program reads the record's fields directly.
TEST(CommCfgRecordLayout, FieldsKeepTheirOffsets) {
  // Offsets and sizes are written out as numbers, so a changed field cannot change its own
  // expectation. Each offset is the previous one plus that field's size: 768 + 260 = 1028, 1028 +
  // 260 = 1288, 1288 + 8 = 1296.
  struct Offset {
    const char* field;
    size_t actual, expected, size, expectedSize;
  } offsets[] = {
      {"emailAddress", offsetof(CommCfgRecord, emailAddress), 0, sizeof CommCfgRecord::emailAddress, 256},
      {"userName", offsetof(CommCfgRecord, userName), 256, sizeof CommCfgRecord::userName, 256},
      {"mailServer", offsetof(CommCfgRecord, mailServer), 512, sizeof CommCfgRecord::mailServer, 256},
      {"lastDUNConnection", offsetof(CommCfgRecord, lastDUNConnection), 768, sizeof CommCfgRecord::lastDUNConnection,
       260},
      {"lastDialerOther", offsetof(CommCfgRecord, lastDialerOther), 1028, sizeof CommCfgRecord::lastDialerOther, 260},
      {"weSetAutoDial", offsetof(CommCfgRecord, weSetAutoDial), 1288, sizeof CommCfgRecord::weSetAutoDial, 8},
      {"overrideDefaultTimeout", offsetof(CommCfgRecord, overrideDefaultTimeout), 1296,
       sizeof CommCfgRecord::overrideDefaultTimeout, 8},
      {"browserApplication", offsetof(CommCfgRecord, browserApplication), 1304,
       sizeof CommCfgRecord::browserApplication, 260},
      {"browserURL", offsetof(CommCfgRecord, browserURL), 1564, sizeof CommCfgRecord::browserURL, 256},
  };
  for (const Offset& offset : offsets) {
    EXPECT_EQ(offset.actual, offset.expected) << offset.field;
    EXPECT_EQ(offset.size, offset.expectedSize) << offset.field;
  }
  // Catches a field added at the end, which the table would not notice: 1564 + 256 = 1820.
  EXPECT_EQ(sizeof(CommCfgRecord), 1820u);
}

// No field is empty, so one that is skipped shows up. The bytes E8, E0 and 80 (hex) are not valid
// UTF-8 where they stand, so a conversion on the way would alter them.
CommCfgRecord sample() {
  CommCfgRecord record{};
  std::strcpy(record.emailAddress, "anna.\xE8@example.com");
  std::strcpy(record.userName, "Anna Citter\xE0 \x80");
  std::strcpy(record.mailServer, "mail.example.com");
  std::strcpy(record.lastDUNConnection, "Casa");
  std::strcpy(record.lastDialerOther, "/opt/dialer/dial");
  std::strcpy(record.weSetAutoDial, "1");
  std::strcpy(record.overrideDefaultTimeout, "1");
  std::strcpy(record.browserApplication, "/usr/bin/browser");
  std::strcpy(record.browserURL, "http://www.example.com/");
  return record;
}

// Compares the whole 1820 bytes, including those after each terminator. That works because the
// record has no padding and the records compared start out zeroed, so stray bytes left behind by a
// reader fail the test even when the strings agree.
void expectSame(const CommCfgRecord& a, const CommCfgRecord& b) { EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0); }

class ConfigStorageTest : public ::testing::Test {
 protected:
  std::string nested() const { return userData.path() + "/windows/RAROZUZURUZO/SCOPEUSR/SOFTWARE/A/B/GRALVEX.INI"; }
  zyl::testing::ScopedUserData userData;
};

// Catches keys swapped between fields, accented text altered, or the folder not made.
TEST_F(ConfigStorageTest, SettingsFileRoundTrip) {
  const CommCfgRecord written = sample();
  ASSERT_EQ(writeRecordToFile(written, nested().c_str()), 1);
  char value[64];
  // Looks the values up by section and key name, because a round trip alone would still pass if
  // writer and reader used the same wrong keys.
  GetPrivateProfileStringA("Interface", "we set auto dial", "", value, sizeof value, nested().c_str());
  EXPECT_STREQ(value, "1");
  GetPrivateProfileStringA("Email", "Mail Server", "", value, sizeof value, nested().c_str());
  EXPECT_STREQ(value, "mail.example.com");

  CommCfgRecord read{};
  ASSERT_EQ(readRecordFromFile(read, nested().c_str()), 1);
  expectSame(read, written);
}

// Catches absent keys leaving old values in the record.
TEST_F(ConfigStorageTest, SettingsFileOverwritesEveryField) {
  const std::string file = userData.path() + "/partial.ini";
  std::ofstream(file) << "[Email]\r\nAddress=b@c.de\r\n";
  // Starts from a full record, so an empty field afterwards was cleared by the read. User name is
  // absent from a section that exists; the browser and interface fields belong to sections the
  // file does not have.
  CommCfgRecord record = sample();
  // One key out of the nine is enough for the answer 1.
  EXPECT_EQ(readRecordFromFile(record, file.c_str()), 1);
  EXPECT_STREQ(record.emailAddress, "b@c.de");
  EXPECT_STREQ(record.userName, "");
  EXPECT_STREQ(record.browserURL, "");
  EXPECT_STREQ(record.weSetAutoDial, "");
}

// Catches a write that fails reported as done.
TEST_F(ConfigStorageTest, FailedFileWriteReturnsZero) {
  // A regular file stands where a folder is needed. In the first path a folder would have to be
  // made beneath it; in the second the settings file itself would have to lie in it.
  const std::string blocker = userData.path() + "/file";
  std::ofstream(blocker) << "x";
  EXPECT_EQ(writeRecordToFile(sample(), (blocker + "/sub/GRALVEX.INI").c_str()), 0);
  EXPECT_EQ(writeRecordToFile(sample(), (blocker + "/GRALVEX.INI").c_str()), 0);
}

// Catches an unterminated field read past its end when written.
TEST_F(ConfigStorageTest, UnterminatedFieldIsWrittenWithinItsSize) {
  CommCfgRecord record = sample();
  // Eight '1' bytes fill the 8-byte field and leave no room for a terminator. Read back, the field
  // holds seven of them and the terminator.
  std::memset(record.weSetAutoDial, '1', sizeof record.weSetAutoDial);
  ASSERT_EQ(writeRecordToFile(record, nested().c_str()), 1);
  CommCfgRecord read{};
  readRecordFromFile(read, nested().c_str());
  EXPECT_STREQ(read.weSetAutoDial, "1111111") << "read back cut to the field";
}

// Catches a pasted line break that writes lines of its own into the settings file: a
// key of the same section, or a section whose keys override the next one's.
TEST_F(ConfigStorageTest, ALineBreakInAValueStaysOnItsLine) {
  CommCfgRecord record = sample();
  // Contains both CR LF and a lone LF, and tries both a key line and a section header with a key
  // of its own.
  std::strcpy(record.userName, "Anna\r\nBcc: x@example.com\n[Interface]\r\nwe set auto dial=0");
  ASSERT_EQ(writeRecordToFile(record, nested().c_str()), 1);
  // Opened as binary so that the line breaks are examined exactly as stored.
  std::ifstream in(nested(), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The search includes the line break because "Bcc:" itself remains part of the user name; it
  // would be a key only at the start of a line.
  EXPECT_EQ(bytes.find("\nBcc:"), std::string::npos) << bytes;
  size_t sections = 0;
  // Counts headers that directly follow a line break. The one inside the user name follows a space
  // and is not counted, which leaves the real section. Searching on from at + 1 steps past the
  // previous hit.
  for (size_t at = bytes.find("\n[Interface]"); at != std::string::npos; at = bytes.find("\n[Interface]", at + 1))
    ++sections;
  EXPECT_EQ(sections, 1u) << bytes;
  CommCfgRecord read{};
  ASSERT_EQ(readRecordFromFile(read, nested().c_str()), 1);
  // Each CR and each LF becomes one space, so a CR LF pair leaves two spaces and the lone LF
  // leaves one.
  EXPECT_STREQ(read.userName, "Anna  Bcc: x@example.com [Interface]  we set auto dial=0");
  // The sample's own value survives; "0" here would mean that the pasted section had been read
  // first.
  EXPECT_STREQ(read.weSetAutoDial, "1");
}

// The inherited userData is constructed before SetUp and destroyed after TearDown, so the key is
// opened and closed within its lifetime.
class ConfigRegistryTest : public ConfigStorageTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Test", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                              nullptr),
              ERROR_SUCCESS);
  }
  void TearDown() override { RegCloseKey(key); }
  HKEY key = nullptr;
};

// Catches registry values under the wrong sub-key, or the interface fields stored there.
TEST_F(ConfigRegistryTest, RoundTripKeepsInterfaceFieldsOut) {
  ASSERT_EQ(writeRecordToRegistry(sample(), key, "Cfg"), 1);
  char value[64] = {};
  // Goes in as the buffer's capacity and comes back as the number of bytes stored.
  DWORD size = sizeof value;
  DWORD type = 0;
  HKEY email = nullptr;
  ASSERT_EQ(RegOpenKeyExA(key, "Cfg\\Email", 0, KEY_READ, &email), ERROR_SUCCESS);
  ASSERT_EQ(RegQueryValueExA(email, "Mail Server", nullptr, &type, reinterpret_cast<BYTE*>(value), &size),
            ERROR_SUCCESS);
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
  // The stored size counts the terminator: 16 characters + 1 = 17.
  EXPECT_EQ(size, sizeof "mail.example.com");
  RegCloseKey(email);

  CommCfgRecord read{};
  // The sample holds "Casa" in this field, so finding "kept" afterwards shows that the registry
  // read did not touch it.
  std::strcpy(read.lastDUNConnection, "kept");
  ASSERT_EQ(readRecordFromRegistry(read, key, "Cfg"), 1);
  const CommCfgRecord expected = sample();
  // Compared field by field, since the connection and interface fields are meant to differ from
  // the sample.
  EXPECT_STREQ(read.emailAddress, expected.emailAddress);
  EXPECT_STREQ(read.userName, expected.userName);
  EXPECT_STREQ(read.mailServer, expected.mailServer);
  EXPECT_STREQ(read.browserApplication, expected.browserApplication);
  EXPECT_STREQ(read.browserURL, expected.browserURL);
  EXPECT_STREQ(read.lastDUNConnection, "kept");
  EXPECT_STREQ(read.weSetAutoDial, "");
}

// Catches a partial key read as a configuration, or missing values clearing fields.
TEST_F(ConfigRegistryTest, MissingSubKeyOrValuesKeepTheFields) {
  HKEY browser = nullptr;
  // Creates the Browser sub-key without its Email neighbour, to make a configuration that is only
  // half there.
  ASSERT_EQ(RegCreateKeyExA(key, "NoEmail\\Browser", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &browser, nullptr),
            ERROR_SUCCESS);
  const char url[] = "http://other.example/";
  RegSetValueExA(browser, "URL", 0, REG_SZ, reinterpret_cast<const BYTE*>(url), sizeof url);
  RegCloseKey(browser);

  CommCfgRecord record = sample();
  EXPECT_EQ(readRecordFromRegistry(record, key, "NoEmail"), 0);
  // A usable URL was stored, yet even browserURL must be unchanged: a read that answers 0 leaves
  // no part of the record replaced.
  expectSame(record, sample());

  HKEY email = nullptr;
  ASSERT_EQ(RegCreateKeyExA(key, "NoEmail\\Email", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &email, nullptr),
            ERROR_SUCCESS);
  // Four bytes would fit the address field easily, so it is the value's type that keeps it out.
  const DWORD number = 7;
  RegSetValueExA(email, "Address", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
  // With its terminator this is 301 bytes for a 256-byte field. The old value must stay whole,
  // whereas the settings file cuts an overlong value to the field.
  const std::string tooLong(300, 'x');
  RegSetValueExA(email, "User Name", 0, REG_SZ, reinterpret_cast<const BYTE*>(tooLong.c_str()),
                 static_cast<DWORD>(tooLong.size() + 1));
  RegCloseKey(email);
  // Neither value under Email is usable, and the answer is still 1: with both sub-keys present the
  // read succeeds, and each value is then taken or passed over by itself.
  EXPECT_EQ(readRecordFromRegistry(record, key, "NoEmail"), 1);
  EXPECT_STREQ(record.browserURL, url);
  EXPECT_STREQ(record.emailAddress, sample().emailAddress) << "a number is no string value";
  EXPECT_STREQ(record.userName, sample().userName) << "longer than 256 bytes";
  EXPECT_STREQ(record.browserApplication, sample().browserApplication) << "missing value";
}

}  // namespace
