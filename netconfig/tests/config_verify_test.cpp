/*
 * Checks the address rule and the configuration check that uses it. The fixture starts from a
 * record and parameters that pass, and the tests then spoil copies or single fields, so a changed
 * result points to one field. The flags choose what is looked at: 1 needs the mail address and
 * server, 2 the connection, 4 the browser and its URL. The auto-dial test also writes system
 * settings through the registry, because there the result depends on more than the two structures
 * passed in.
 */
#include "config_verify.h"

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "auto_dial.h"
#include "zyl_testing/scoped_user_data.h"
#include "win/system/registry.h"

namespace {

using netweave::isWellFormedAddress;
using netweave::verifyConfiguration;

// Catches each clause of the address rule dropped or moved.
TEST(EmailAddress, WellFormedRule) {
  struct Case {
    const char* address;
    bool valid;
  } cases[] = {
      {"a@b.c", true},         {"user@example.com", true}, {"a@b.c.", true},  {"ab@cd.e", true},
      {"a@.bc", false},        {"a@.b.c", false},          {"@ab.cd", false}, {"a@bc.", false},
      {"a@b.", false},         {"a@bc", false},            {"ab.cd", false},  {"@b.c", false},
      {"a@b", false},          {"", false},                {"abcde", false},  {"a.b@cd", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isWellFormedAddress(c.address, std::strlen(c.address) + 1), c.valid) << c.address;
  }
  EXPECT_FALSE(isWellFormedAddress(nullptr, 10));
  // All six bytes are text, so a scan that relied on a terminator would run past the array; the
  // size has to stop it.
  const char unterminated[6] = {'a', '@', 'b', '.', 'c', 'd'};
  EXPECT_TRUE(isWellFormedAddress(unterminated, sizeof unterminated)) << "looks only at its field";
}

// Holds a configuration that passes flags 1, 2 and 4. weSetAutoDial stays empty from the value
// initialisation, so connection type 1 passes without any auto-dial setting in the system.
class VerifyTest : public ::testing::Test {
 protected:
  VerifyTest() {
    std::strcpy(record.emailAddress, "a@b.c");
    std::strcpy(record.mailServer, "mail.example.com");
    std::strcpy(record.browserApplication, "/usr/bin/browser");
    std::strcpy(record.browserURL, "http://www.example.com/");
    params.IPConnectionType = 1;
  }
  // Writes the three places that decide whether auto-dial is in force: the enable switch, the name
  // of the default profile, and the list of known profiles. With listed false the profile is still
  // named as the default but has no entry in the list.
  void setAutoDial(DWORD enable, const char* profile, bool listed) {
    HKEY key = nullptr;
    RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings", 0, nullptr,
                    0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    RegSetValueExA(key, "EnableAutodial", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&enable), sizeof enable);
    RegCloseKey(key);
    RegCreateKeyExA(HKEY_CURRENT_USER, "RemoteAccess", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    RegSetValueExA(key, "InternetProfile", 0, REG_SZ, reinterpret_cast<const BYTE*>(profile),
                   static_cast<DWORD>(std::strlen(profile) + 1));
    RegCloseKey(key);
    RegCreateKeyExA(HKEY_CURRENT_USER, "RemoteAccess\\Addresses", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                    nullptr);
    if (listed) {
      // An entry of 400 bytes makes a query with a smaller buffer return ERROR_MORE_DATA, which
      // must still count as the profile being present.
      const std::string large(400, 'z');
      RegSetValueExA(key, profile, 0, REG_BINARY, reinterpret_cast<const BYTE*>(large.data()),
                     static_cast<DWORD>(large.size()));
    } else {
      // An earlier call in the same test may have listed the profile, so the entry has to be
      // removed, not just left unwritten.
      RegDeleteValueA(key, profile);
    }
    RegCloseKey(key);
  }

  // Declared first, so it is set up before the other members and torn down after them.
  zyl::testing::ScopedUserData userData;
  CommCfgRecord record{};
  ConnectionParams params{};
};

// Catches flags outside 1..8 accepted, or bit 3 given a check of its own.
TEST_F(VerifyTest, FlagsSelectTheChecks) {
  // 9 and 15 contain valid bits but exceed 8, so they fail. 0x10001 passes and 0x10000 fails,
  // which shows that just the low 16 bits count: they are 1 and 0.
  struct Case {
    int flags;
    int expected;
  } cases[] = {{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {7, 1}, {8, 1}, {9, 0}, {15, 0}, {0x10000, 0}, {0x10001, 1}};
  for (const Case& c : cases) EXPECT_EQ(verifyConfiguration(&record, &params, c.flags), c.expected) << c.flags;
}

// Catches an incomplete part passing its check.
TEST_F(VerifyTest, EachPartNeedsItsFields) {
  CommCfgRecord noServer = record;
  noServer.mailServer[0] = '\0';
  EXPECT_EQ(verifyConfiguration(&noServer, &params, 1), 0);
  CommCfgRecord badAddress = record;
  std::strcpy(badAddress.emailAddress, "a@.bc");
  EXPECT_EQ(verifyConfiguration(&badAddress, &params, 1), 0);
  // 6 is 2 + 4, the connection and browser checks without the mail bit, so the bad address goes
  // unnoticed.
  EXPECT_EQ(verifyConfiguration(&badAddress, &params, 6), 1) << "no e-mail check asked";

  // 0 and 7 lie just outside types 1 and 6, which are both accepted in this fixture.
  for (int32_t type : {0, 7, -1}) {
    ConnectionParams wrong = params;
    wrong.IPConnectionType = type;
    EXPECT_EQ(verifyConfiguration(&record, &wrong, 2), 0) << type;
  }
  // Type 6 with startDialer set needs a command in IPConnectionString; the same parameters fail
  // while it is empty and pass once it is filled.
  ConnectionParams dialer = params;
  dialer.IPConnectionType = 6;
  dialer.startDialer = 1;
  EXPECT_EQ(verifyConfiguration(&record, &dialer, 2), 0);
  std::strcpy(dialer.IPConnectionString, "/opt/dialer/dial");
  EXPECT_EQ(verifyConfiguration(&record, &dialer, 2), 1);

  CommCfgRecord noUrl = record;
  noUrl.browserURL[0] = '\0';
  EXPECT_EQ(verifyConfiguration(&noUrl, &params, 4), 0);
  CommCfgRecord noBrowser = record;
  noBrowser.browserApplication[0] = '\0';
  EXPECT_EQ(verifyConfiguration(&noBrowser, &params, 4), 0);
}

// Catches a null record or parameters read instead of failing the check that needs them.
TEST_F(VerifyTest, MissingRecordOrParametersFail) {
  EXPECT_EQ(verifyConfiguration(nullptr, &params, 1), 0);
  EXPECT_EQ(verifyConfiguration(nullptr, &params, 4), 0);
  EXPECT_EQ(verifyConfiguration(&record, nullptr, 2), 0);
  EXPECT_EQ(verifyConfiguration(nullptr, &params, 2), 0) << "type 1 looks at the record";
  // Flag 8 selects none of the three parts, so neither pointer is needed.
  EXPECT_EQ(verifyConfiguration(nullptr, nullptr, 8), 1);
  // Type 2 with a named connection passes without a record, unlike type 1, which needs
  // weSetAutoDial from it.
  ConnectionParams dialUp = params;
  dialUp.IPConnectionType = 2;
  dialUp.startDialer = 1;
  std::strcpy(dialUp.IPConnectionString, "Casa");
  EXPECT_EQ(verifyConfiguration(nullptr, &dialUp, 2), 1);
}

// Catches auto-dial switched off in the system still passing a connection set up for it.
TEST_F(VerifyTest, AutoDialMustStillBeInForce) {
  std::strcpy(record.weSetAutoDial, "1");
  EXPECT_EQ(verifyConfiguration(&record, &params, 2), 0) << "nothing configured in the system";
  setAutoDial(1, "Casa", true);
  std::string name;
  EXPECT_TRUE(netweave::autoDialInForce(&name));
  EXPECT_EQ(name, "Casa");
  EXPECT_EQ(verifyConfiguration(&record, &params, 2), 1);
  // Each step changes one condition from the passing state: first the switch goes off, then it is
  // on again but the profile is no longer listed.
  setAutoDial(0, "Casa", true);
  EXPECT_EQ(verifyConfiguration(&record, &params, 2), 0);
  setAutoDial(1, "Casa", false);
  EXPECT_EQ(verifyConfiguration(&record, &params, 2), 0);
  // The system still lacks a listed profile here, so passing shows that an empty weSetAutoDial
  // skips the system lookup.
  record.weSetAutoDial[0] = '\0';
  EXPECT_EQ(verifyConfiguration(&record, &params, 2), 1);
  std::strcpy(record.weSetAutoDial, "11");
  EXPECT_EQ(verifyConfiguration(&record, &params, 2), 1) << "only exactly \"1\" asks for auto-dial";
}

}  // namespace
