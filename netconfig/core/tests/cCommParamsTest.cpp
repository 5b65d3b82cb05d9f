/*
 * Checks that connection and proxy parameters keep their memory layout, get their defaults and
 * limits, and survive being written and read back. A cCommParams object is filled by setParams or
 * setProxies, written to a location and read by a second object, so that values can only come from
 * storage. A null key makes the location an INI file; otherwise it is a path below that registry
 * key. The two forms differ on absent values: an existing INI file gives zero and empty, the
 * registry keeps what the object held.
 */
#include "cCommParams.h"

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

using zyl::testing::ScopedUserData;

// One row of the layout table; the field name is printed when its offsets differ.
struct Offset {
  const char* field;
  size_t actual;
  size_t expected;
};

// Catches a field moved or resized in the records the caller and the core share.
TEST(ConnectionParamsLayout, FieldsKeepTheirOffsets) {
  // The expected numbers leave no gaps: the connection text takes 16 to 527, 512 bytes, and the
  // other texts 256 each. In the proxy record a two-byte port follows at 264, so the next host
  // starts at 266, not at a multiple of four.
  const Offset offsets[] = {
      {"IPConnectionType", offsetof(ConnectionParams, IPConnectionType), 0},
      {"startDialer", offsetof(ConnectionParams, startDialer), 4},
      {"IPConnectionTimeout", offsetof(ConnectionParams, IPConnectionTimeout), 8},
      {"ISDNDelay", offsetof(ConnectionParams, ISDNDelay), 12},
      {"IPConnectionString", offsetof(ConnectionParams, IPConnectionString), 16},
      {"winsockName", offsetof(ConnectionParams, winsockName), 528},
      {"knownHostName", offsetof(ConnectionParams, knownHostName), 784},
      {"winsockThunkLayer", offsetof(ConnectionParams, winsockThunkLayer), 1040},
      {"proxySettings", offsetof(ConnectionParams, proxySettings), netcore::kConnectionParamsDataSize},
      {"useProxies", offsetof(CommProxyRecord, useProxies), 0},
      {"proxyType", offsetof(CommProxyRecord, proxyType), 4},
      {"FTPProxy", offsetof(CommProxyRecord, FTPProxy), 8},
      {"FTPProxyPort", offsetof(CommProxyRecord, FTPProxyPort), 264},
      {"HTTPProxy", offsetof(CommProxyRecord, HTTPProxy), 266},
      {"HTTPProxyPort", offsetof(CommProxyRecord, HTTPProxyPort), 522},
      {"otherProxies", offsetof(CommProxyRecord, otherProxies), 524},
      {"noProxyList", offsetof(CommProxyRecord, noProxyList), 780},
  };
  for (const Offset& offset : offsets) EXPECT_EQ(offset.actual, offset.expected) << offset.field;
  EXPECT_EQ(sizeof(CommProxyRecord), 1036u);
  // The proxy reference is a native pointer here, so only the data part keeps 1296.
  EXPECT_EQ(sizeof(ConnectionParams), netcore::kConnectionParamsDataSize + sizeof(void*));
}

class CommParamsTest : public ::testing::Test {
 protected:
  std::string iniPath() const { return userData.path() + "/params.ini"; }
  // The default text tells an absent key from one stored empty. Values longer than 63 characters
  // would be cut here.
  std::string iniValue(const char* section, const char* key) const {
    char value[64] = {};
    GetPrivateProfileStringA(section, key, "(missing)", value, sizeof value, iniPath().c_str());
    return value;
  }
  // The numbers differ from the defaults, so a value that is lost or reset shows up in a
  // comparison. The connection text holds bytes above 0x7F to check that they pass through storage
  // unchanged.
  ConnectionParams sample() const {
    ConnectionParams params{};
    netcore::setDefaultParams(params);
    params.IPConnectionType = netcore::kDialUpNetworking;
    params.startDialer = 1;
    params.IPConnectionTimeout = 90;
    params.ISDNDelay = 7;
    std::strcpy(params.IPConnectionString, "Connessione \xE8 \xE0 \x80");
    std::strcpy(params.winsockName, "wsock.dll");
    std::strcpy(params.knownHostName, "www.example.com");
    std::strcpy(params.winsockThunkLayer, "tarnwell.dll");
    return params;
  }

  ScopedUserData userData;
};

// Catches defaults that differ from what an unconfigured core starts with.
TEST_F(CommParamsTest, DefaultsOfANewRecord) {
  cCommParams core;
  EXPECT_EQ(core.params().IPConnectionType, 0);
  EXPECT_EQ(core.params().startDialer, 0);
  EXPECT_EQ(core.params().IPConnectionTimeout, 60);
  EXPECT_EQ(core.params().ISDNDelay, 0);
  EXPECT_STREQ(core.params().IPConnectionString, "");
  EXPECT_FALSE(core.hasProxies());

  CommProxyRecord proxies;
  // The fill pattern proves that getProxies clears the record itself when the object has none;
  // otherwise proxyType would read 0x55555555.
  std::memset(&proxies, 0x55, sizeof proxies);
  EXPECT_EQ(core.getProxies(proxies), 0);
  EXPECT_EQ(proxies.proxyType, 0);
  EXPECT_EQ(proxies.FTPProxyPort, 0);

  // Asking for a proxy creates the record with its defaults.
  char host[256];
  uint16_t port = 0;
  // The result is 0 because the host is empty, but the call still creates the record and hands out
  // its default port. A mere query thus changes what hasProxies and getProxies answer afterwards.
  EXPECT_EQ(core.getProxy(cCommParams::kHTTPProxy, host, sizeof host, &port), 0);
  ASSERT_TRUE(core.hasProxies());
  EXPECT_EQ(core.getProxies(proxies), 1);
  EXPECT_EQ(proxies.useProxies, 0);
  EXPECT_EQ(proxies.proxyType, -1);
  EXPECT_EQ(proxies.FTPProxyPort, 65535);
  EXPECT_EQ(proxies.HTTPProxyPort, 65535);
  EXPECT_EQ(port, 65535);
}

// Catches numbers written signed or values lost between writing and reading.
TEST_F(CommParamsTest, IniRoundTripKeepsEveryParameter) {
  cCommParams written;
  written.setParams(sample());
  ASSERT_EQ(written.writeParams(iniPath().c_str(), nullptr), 1);
  // No proxies were set, yet writeParams stores the section with defaults. The type -1 appears as
  // 2 to the power of 32 less 1.
  EXPECT_EQ(iniValue("Proxies", "proxyType"), "4294967295");
  EXPECT_EQ(iniValue("Proxies", "FTPProxyPort"), "65535");
  EXPECT_EQ(iniValue("IPConnection", "IPConnectionType"), "2");
  EXPECT_EQ(iniValue("Winsock", "winsockThunkLayer"), "tarnwell.dll");

  // A fresh object, so nothing left over from the writer can hide a value that was not stored.
  cCommParams read;
  ASSERT_EQ(read.readParams(iniPath().c_str(), nullptr), 1);
  ConnectionParams params{};
  read.getParams(params);
  const ConnectionParams expected = sample();
  EXPECT_EQ(params.IPConnectionType, expected.IPConnectionType);
  EXPECT_EQ(params.startDialer, 1);
  EXPECT_EQ(params.IPConnectionTimeout, 90);
  EXPECT_EQ(params.ISDNDelay, 7);
  EXPECT_STREQ(params.IPConnectionString, expected.IPConnectionString);
  EXPECT_STREQ(params.winsockName, "wsock.dll");
  EXPECT_STREQ(params.knownHostName, "www.example.com");
  EXPECT_STREQ(params.winsockThunkLayer, "tarnwell.dll");
  EXPECT_EQ(params.proxySettings, nullptr) << "copies never carry the proxy reference";
  CommProxyRecord proxies{};
  // readParams brings in the proxy section as well, and the stored 4294967295 has to turn back
  // into -1.
  ASSERT_EQ(read.getProxies(proxies), 1);
  EXPECT_EQ(proxies.proxyType, -1);
  EXPECT_EQ(proxies.HTTPProxyPort, 65535);
}

// Catches the time-out and type invariants not applied after reading.
TEST_F(CommParamsTest, ReadingClampsTimeOutAndType) {
  // Time-outs from 1 to 4 are raised to 5, while 0 and -1 stay as they are. Type 6 is the highest
  // kept here; 7 and -1 become 0 without touching the time-out, as the row with 7 and 60 shows.
  struct Case {
    const char* storedType;
    const char* storedTimeout;
    int32_t type, timeout;
  } cases[] = {
      {"1", "1", 1, 5},   {"1", "3", 1, 5},           {"1", "4", 1, 5},  {"1", "0", 1, 0},
      {"1", "5", 1, 5},   {"6", "120", 6, 120},       {"7", "60", 0, 60}, {"4294967295", "4294967295", 0, -1},
  };
  for (const Case& c : cases) {
    WritePrivateProfileStringA("IPConnection", "IPConnectionType", c.storedType, iniPath().c_str());
    WritePrivateProfileStringA("IPConnection", "IPConnectionTimeout", c.storedTimeout, iniPath().c_str());
    // Each row gets a new object, so a result cannot come from the row before.
    cCommParams core;
    ASSERT_EQ(core.readParams(iniPath().c_str(), nullptr), 1);
    EXPECT_EQ(core.params().IPConnectionType, c.type) << c.storedType;
    EXPECT_EQ(core.params().IPConnectionTimeout, c.timeout) << c.storedTimeout;
  }
}

// Catches the invariants skipped when a caller hands parameters in, and -1 not written
// as an unsigned number.
TEST_F(CommParamsTest, SettingClampsAndMinusOneIsWrittenUnsigned) {
  // Pairs of the time-out given and the one kept; the limits match those applied on reading.
  const int32_t timeouts[][2] = {{1, 5}, {3, 5}, {4, 5}, {0, 0}, {-1, -1}};
  for (const auto& [given, kept] : timeouts) {
    ConnectionParams params = sample();
    params.IPConnectionTimeout = given;
    cCommParams core;
    core.setParams(params);
    EXPECT_EQ(core.params().IPConnectionTimeout, kept) << given;
  }
  ConnectionParams params = sample();
  params.IPConnectionTimeout = -1;
  cCommParams core;
  core.setParams(params);
  ASSERT_EQ(core.writeParams(iniPath().c_str(), nullptr), 1);
  EXPECT_EQ(iniValue("IPConnection", "IPConnectionTimeout"), "4294967295");
}

// Catches a missing settings file taken as an empty one.
TEST_F(CommParamsTest, MissingIniFileChangesNothing) {
  cCommParams core;
  core.setParams(sample());
  // The sample's time-out of 90 must survive, which shows that a failed read does not clear the
  // object first.
  EXPECT_EQ(core.readParams(iniPath().c_str(), nullptr), 0);
  EXPECT_EQ(core.readProxies(iniPath().c_str(), nullptr), 0);
  EXPECT_EQ(core.params().IPConnectionTimeout, 90);
  // An empty or null location is refused with 0, not taken as a default place.
  EXPECT_EQ(core.readParams("", nullptr), 0);
  EXPECT_EQ(core.writeParams("", nullptr), 0);
  EXPECT_EQ(core.writeParams(nullptr, nullptr), 0);
}

// Catches absent keys of an existing file kept instead of read as 0 and empty.
TEST_F(CommParamsTest, AbsentIniKeysReadAsZeroAndEmpty) {
  std::ofstream(iniPath()) << "[IPConnection]\r\nIPConnectionType=1\r\n";
  cCommParams core;
  // Filled beforehand, so a field that was kept would show 90 or a text where 0 and empty are
  // expected.
  core.setParams(sample());
  ASSERT_EQ(core.readParams(iniPath().c_str(), nullptr), 1);
  EXPECT_EQ(core.params().IPConnectionType, 1);
  EXPECT_EQ(core.params().IPConnectionTimeout, 0) << "no time-out switches the probe off";
  EXPECT_STREQ(core.params().IPConnectionString, "");
  EXPECT_STREQ(core.params().winsockName, "");
}

// Catches a failed write reported as success.
TEST_F(CommParamsTest, FailedWriteReturnsZero) {
  // A regular file stands where the path needs a folder, so the settings file below it cannot be
  // created.
  const std::string blocker = userData.path() + "/not-a-folder";
  std::ofstream(blocker) << "x";
  const std::string location = blocker + "/params.ini";
  cCommParams core;
  EXPECT_EQ(core.writeParams(location.c_str(), nullptr), 0);
  // Creates the proxy record. Without one writeProxies returns 0 anyway, and the check after it
  // would pass without trying to write.
  core.proxies();
  EXPECT_EQ(core.writeProxies(location.c_str(), nullptr), 0);
}

// Catches the proxy section written without a record, or not on its own.
TEST_F(CommParamsTest, ProxiesAloneRoundTrip) {
  cCommParams core;
  // With no record there is nothing to write, and the result is 0.
  EXPECT_EQ(core.writeProxies(iniPath().c_str(), nullptr), 0);
  CommProxyRecord proxies{};
  netcore::setDefaultProxies(proxies);
  proxies.useProxies = 1;
  std::strcpy(proxies.FTPProxy, "ftp.proxy.example");
  proxies.FTPProxyPort = 2121;
  std::strcpy(proxies.noProxyList, "localhost;intranet");
  core.setProxies(proxies);
  ASSERT_EQ(core.writeProxies(iniPath().c_str(), nullptr), 1);
  // writeProxies must leave the connection section out of the file.
  EXPECT_EQ(iniValue("IPConnection", "IPConnectionType"), "(missing)");

  cCommParams read;
  ASSERT_EQ(read.readProxies(iniPath().c_str(), nullptr), 1);
  char host[256];
  uint16_t port = 0;
  EXPECT_EQ(read.getProxy(cCommParams::kFTPProxy, host, sizeof host, &port), 1);
  EXPECT_STREQ(host, "ftp.proxy.example");
  EXPECT_EQ(port, 2121);
  // The port pointer may be null, as it is here for a list that has no port.
  EXPECT_EQ(read.getProxy(cCommParams::kNoProxyList, host, sizeof host, nullptr), 1);
  EXPECT_STREQ(host, "localhost;intranet");
  // The record exists, but its HTTP host is empty: the result is 0 and the caller's buffer is
  // emptied, so the earlier text does not remain.
  EXPECT_EQ(read.getProxy(cCommParams::kHTTPProxy, host, sizeof host, &port), 0);
  EXPECT_STREQ(host, "");
  EXPECT_EQ(read.getProxy(99, host, sizeof host, &port), 0);
  // Five bytes hold four characters and the terminating zero. The result is still 1, so a caller
  // cannot tell from it that the host was cut.
  char small[5];
  EXPECT_EQ(read.getProxy(cCommParams::kFTPProxy, small, sizeof small, &port), 1);
  EXPECT_STREQ(small, "ftp.");
}

// Adds an open registry key to the fixture, which the tests pass as the second argument to choose
// the registry form.
class CommParamsRegistryTest : public CommParamsTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Test", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                              nullptr),
              ERROR_SUCCESS);
  }
  // gtest calls this before it destroys the fixture, so the handle is closed while userData still
  // exists.
  void TearDown() override { RegCloseKey(key); }
  HKEY key = nullptr;
};

// Catches the registry form losing values or not using one sub-key per section.
TEST_F(CommParamsRegistryTest, RoundTripUnderSectionKeys) {
  cCommParams written;
  written.setParams(sample());
  ASSERT_EQ(written.writeParams("Gralvex", key), 1);
  char text[32] = {};
  HKEY section = nullptr;
  // The section name is the last part of the path, below the location given to writeParams.
  ASSERT_EQ(RegOpenKeyExA(key, "Gralvex\\Proxies", 0, KEY_READ, &section), ERROR_SUCCESS);
  DWORD type = 0;
  DWORD bytes = sizeof text;
  ASSERT_EQ(RegQueryValueExA(section, "proxyType", nullptr, &type, reinterpret_cast<BYTE*>(text), &bytes),
            ERROR_SUCCESS);
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
  EXPECT_STREQ(text, "4294967295");
  // Ten digits and the zero make 11 bytes.
  EXPECT_EQ(bytes, sizeof "4294967295") << "written with the terminating zero";
  RegCloseKey(section);

  cCommParams read;
  ASSERT_EQ(read.readParams("Gralvex", key), 1);
  EXPECT_EQ(read.params().IPConnectionType, 2);
  EXPECT_EQ(read.params().IPConnectionTimeout, 90);
  EXPECT_STREQ(read.params().IPConnectionString, sample().IPConnectionString);
  EXPECT_STREQ(read.params().winsockThunkLayer, "tarnwell.dll");
  CommProxyRecord proxies{};
  ASSERT_EQ(read.getProxies(proxies), 1);
  EXPECT_EQ(proxies.proxyType, -1);
}

// Catches missing registry values cleared instead of kept, and binary numbers misread.
TEST_F(CommParamsRegistryTest, MissingValuesKeepFieldsAndBinaryNumbersAreRead) {
  // Only this sub-key is made, with two values in it, so everything else the read looks for is
  // missing.
  HKEY section = nullptr;
  ASSERT_EQ(RegCreateKeyExA(key, "Partial\\IPConnection", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &section, nullptr),
            ERROR_SUCCESS);
  // Stored as a four-byte number, whereas writeParams stores text; reading has to accept both. The
  // 3 is then raised to 5 like any other time-out.
  const DWORD timeout = 3;
  RegSetValueExA(section, "IPConnectionTimeout", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&timeout),
                 sizeof timeout);
  // 600 characters exceed the 512-byte field, so 511 of them and a terminating zero must remain.
  const std::string longText(600, 'x');
  RegSetValueExA(section, "IPConnectionString", 0, REG_SZ, reinterpret_cast<const BYTE*>(longText.c_str()),
                 static_cast<DWORD>(longText.size() + 1));
  RegCloseKey(section);

  cCommParams core;
  core.setParams(sample());
  // The read counts as successful although most values are absent.
  ASSERT_EQ(core.readParams("Partial", key), 1);
  EXPECT_EQ(core.params().IPConnectionType, 2) << "kept";
  EXPECT_EQ(core.params().IPConnectionTimeout, 5) << "read from four bytes, then clamped";
  EXPECT_EQ(std::strlen(core.params().IPConnectionString), 511u) << "cut to the field";
  EXPECT_STREQ(core.params().winsockName, "wsock.dll") << "kept";
  EXPECT_EQ(core.readProxies("Partial", key), 0) << "no Proxies sub-key";
}

// Catches a caller's unterminated text running past its field.
TEST(CommParamsIntake, UnterminatedTextsStayInTheirFields) {
  ConnectionParams params{};
  // Fills just the data part, up to byte 1296, and leaves the proxy pointer behind it null.
  std::memset(&params, 'A', netcore::kConnectionParamsDataSize);
  cCommParams core;
  core.setParams(params);
  // This is the last text before the pointer. Its 256 bytes arrive without a zero, so the final
  // one has to be given up for the terminator.
  EXPECT_EQ(std::strlen(core.params().winsockThunkLayer), 255u);
  EXPECT_EQ(core.params().IPConnectionType, 0) << "0x41414141 is no connection type";
}

}  // namespace
