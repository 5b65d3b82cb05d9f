/*
 * Checks how proxy settings that two browsers keep in the user's registry are turned into a list
 * of entries and a list of usable sources. The tests write values with setText and setNumber, then
 * call the functions directly or through read, which gathers result, switch and entries in one
 * Proxies value. Some tests first expect that nothing is configured, so they depend on starting
 * without settings from another test.
 */
#include "comm_proxies.h"

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "zyl_testing/scoped_user_data.h"
#include "win/system/registry.h"

namespace {

constexpr char kExplorerKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";
constexpr char kNetscapeKey[] = "Software\\Netscape\\Netscape Navigator\\Proxy Information";

// A failed ASSERT_EQ leaves only this helper; the calling test is marked as failed but runs on.
void setText(const char* path, const char* name, const std::string& value) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                 static_cast<DWORD>(value.size() + 1));
  RegCloseKey(key);
}

void setNumber(const char* path, const char* name, DWORD value) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
  RegCloseKey(key);
}

// The entries of a run of zero-terminated texts ended by an empty one.
std::vector<std::string> entries(const char* text) {
  std::vector<std::string> list;
  // An empty text ends the run, so "a", "b" and an empty one give two entries.
  for (const char* at = text; *at; at += std::strlen(at) + 1) list.emplace_back(at);
  return list;
}

// The -1 values show when a call left a field unset.
struct Proxies {
  int result = -1;
  int enabled = -1;
  std::vector<std::string> entries;
};

Proxies read(int browser) {
  char text[512];
  int size = sizeof text;
  Proxies found;
  found.result = commGetBrowserProxies(browser, text, &size, &found.enabled);
  // Other results leave the buffer without a list to walk.
  if (found.result == 0) found.entries = entries(text);
  return found;
}

class BrowserProxiesTest : public ::testing::Test {
 protected:
  zyl::testing::ScopedUserData userData;
};

// Catches the browsers' own ports used, or hosts taken with their scheme or port.
TEST_F(BrowserProxiesTest, ExplorerEntriesUseFixedPorts) {
  struct Case {
    const char* server;
    const char* override;
    std::vector<std::string> expected;
  } cases[] = {
      {"ftp=ftphost.example:8080;http=webhost.example:8080", "",
       {"ftp=ftphost.example:21", "http=webhost.example:80"}},
      {"HTTP=http://Proxy.Example:3128, gopher=g:70 ftp=ftp://f.example/", "*.local;<local>",
       {"http=proxy.example:80", "ftp=f.example:21", "no proxies=*.local;<local>"}},
  };
  // In the second case the name and host become lower case, the scheme and port 3128 go, and 80 is
  // put in; gopher is left out. Entries follow the order of the input, and the override list is
  // kept whole.
  for (const Case& c : cases) {
    setText(kExplorerKey, "ProxyServer", c.server);
    setText(kExplorerKey, "ProxyOverride", c.override);
    // ProxyEnable is not written in this test: entries are expected even so.
    const Proxies found = read(netcore::kInternetExplorer);
    EXPECT_EQ(found.result, 0) << c.server;
    EXPECT_EQ(found.entries, c.expected) << c.server;
  }
}

// Catches the switch of each browser misread, and the Netscape values' hosts.
TEST_F(BrowserProxiesTest, NetscapeValuesAndEnabledSwitches) {
  setText(kNetscapeKey, "FTP_Proxy", "ftp.proxy.example");
  setText(kNetscapeKey, "HTTP_Proxy", "http://web.proxy.example:8000/");
  // Unlike Explorer's override list, this one is expected to end at the comma, leaving just
  // localhost.
  setText(kNetscapeKey, "No_Proxy", "localhost, intranet");
  setNumber(kNetscapeKey, "Proxy Type", 1);
  Proxies found = read(netcore::kNetscapeNavigator);
  EXPECT_EQ(found.result, 0);
  EXPECT_EQ(found.enabled, 1);
  EXPECT_EQ(found.entries,
            (std::vector<std::string>{"ftp=ftp.proxy.example:21", "http=web.proxy.example:80", "no proxies=localhost"}));

  setNumber(kNetscapeKey, "Proxy Type", 0);
  EXPECT_EQ(read(netcore::kNetscapeNavigator).enabled, 0);

  setText(kExplorerKey, "ProxyServer", "ftp=a.example:1");
  setNumber(kExplorerKey, "ProxyEnable", 1);
  EXPECT_EQ(read(netcore::kInternetExplorer).enabled, 1);
}

// Catches an overflowing buffer, and results for no entries or an unknown browser.
TEST_F(BrowserProxiesTest, ResultCodes) {
  EXPECT_EQ(read(netcore::kInternetExplorer).result, 1) << "nothing configured";
  // The switch is filled in even when the result says there are no entries.
  EXPECT_EQ(read(netcore::kInternetExplorer).enabled, 0);
  EXPECT_EQ(read(2).result, 3);
  EXPECT_EQ(read(-1).result, 3);
  EXPECT_EQ(commGetBrowserProxies(netcore::kInternetExplorer, nullptr, nullptr, nullptr), 3);

  // socks is neither of the two wanted kinds, and the ftp entry has a port but no host.
  setText(kExplorerKey, "ProxyServer", "socks=s:1 ftp=:8080");
  EXPECT_EQ(read(netcore::kInternetExplorer).result, 1) << "no ftp or http entry with a host";

  setText(kExplorerKey, "ProxyServer", "http=h.example:8080");
  char text[8];
  std::memset(text, '#', sizeof text);
  int size = 8;
  EXPECT_EQ(commGetBrowserProxies(netcore::kInternetExplorer, text, &size, nullptr), 2);
  // The needed size is 19: 17 characters, their terminating zero and the empty text that ends the
  // list.
  EXPECT_EQ(size, static_cast<int>(sizeof "http=h.example:80" + 1));
  EXPECT_EQ(std::string(text, sizeof text), std::string(8, '#')) << "nothing written when it does not fit";
  // Exactly 19 bytes must be enough, which guards the limit against an error of one.
  char exact[sizeof "http=h.example:80" + 1];
  size = sizeof exact;
  EXPECT_EQ(commGetBrowserProxies(netcore::kInternetExplorer, exact, &size, nullptr), 0);
  EXPECT_EQ(entries(exact), std::vector<std::string>{"http=h.example:80"});
}

// Catches browsers listed that are switched off or have no entries, and the count rule.
TEST_F(BrowserProxiesTest, ListsSwitchedOnSourcesWithEntries) {
  int list[2] = {-1, -1};
  int count = 2;
  // count is not set again before the next two calls, so finding fewer sources than fit must not
  // lower it.
  EXPECT_EQ(commListBrowserProxySources(list, &count), 0);

  setText(kExplorerKey, "ProxyServer", "http=h.example:8080");
  setNumber(kExplorerKey, "ProxyEnable", 1);
  setNumber(kNetscapeKey, "Proxy Type", 1);  // switched on, but without entries
  EXPECT_EQ(commListBrowserProxySources(list, &count), 1);
  EXPECT_EQ(list[0], netcore::kInternetExplorer);

  setText(kNetscapeKey, "HTTP_Proxy", "n.example");
  EXPECT_EQ(commListBrowserProxySources(list, &count), 2);
  // Netscape comes first although Explorer was configured before it.
  EXPECT_EQ(list[0], netcore::kNetscapeNavigator);
  EXPECT_EQ(list[1], netcore::kInternetExplorer);

  int one[1] = {-1};
  count = 1;
  // With room for one, the result is the number stored and count is raised to the number found.
  EXPECT_EQ(commListBrowserProxySources(one, &count), 1);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(one[0], netcore::kNetscapeNavigator);
}

}  // namespace
