/*
 * Reads the proxy settings of Netscape Navigator and Internet Explorer from the current user's
 * registry and hands them out as "name=value" texts. One reader per browser fills a
 * BrowserProxies, which commGetBrowserProxies packs into the caller's buffer.
 * commListBrowserProxySources calls that function without a buffer and takes its "too small"
 * answer as proof that entries exist. Nothing is cached, so two calls can see different settings.
 */
#include "comm_proxies.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "settings_place.h"
#include "win/system/registry.h"

namespace {

using netcore::queryRegistryNumber;
using netcore::queryRegistryText;

constexpr char kNetscapeKey[] = "Software\\Netscape\\Netscape Navigator\\Proxy Information";
constexpr char kExplorerKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";
constexpr char kNoProxiesName[] = "no proxies";
constexpr size_t kValueLimit = 1024;

// Entries are collected even when the browser has its proxies switched off; `enabled` reports that
// separately.
struct BrowserProxies {
  std::vector<std::string> entries;
  bool enabled = false;
};

// The host inside a proxy value: after the first '/' (or "//") that comes before the
// value's end or its first ';', else from the start; the run of letters, digits and
// periods there.
std::string_view hostOf(std::string_view value) {
  // In "x//proxy:8080" the first '/' is at 1, the second is skipped, and the run from 3 ends at
  // the ':', giving "proxy". A value that ends with its first '/' gives an empty host.
  const size_t end = value.find(';');
  const size_t slash = value.substr(0, end).find('/');
  size_t start = 0;
  if (slash != std::string_view::npos) {
    start = slash + 1;
    if (start < value.size() && value[start] == '/') ++start;
  }
  size_t stop = start;
  while (stop < value.size() &&
         (std::isalnum(static_cast<unsigned char>(value[stop])) || value[stop] == '.')) {
    ++stop;
  }
  return value.substr(start, stop - start);
}

std::string entry(const char* name, std::string_view host, int port) {
  // A registry text has at most 1023 characters here, so the extra 32 bytes hold the name, the
  // signs and the port. The precision in the format is needed because a string_view has no
  // terminating zero.
  char text[kValueLimit + 32];
  std::snprintf(text, sizeof text, "%s=%.*s:%d", name, static_cast<int>(host.size()), host.data(), port);
  return text;
}

bool readText(HKEY key, const char* name, std::string& value) {
  char buffer[kValueLimit];
  if (!queryRegistryText(key, name, buffer, sizeof buffer)) return false;
  value = buffer;
  return true;
}

void addHostEntry(BrowserProxies& found, const char* name, std::string_view value, int port) {
  const std::string_view host = hostOf(value);
  if (!host.empty()) found.entries.push_back(entry(name, host, port));
}

BrowserProxies readNetscape() {
  BrowserProxies found;
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kNetscapeKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return found;
  std::string value;
  if (readText(key, "FTP_Proxy", value)) addHostEntry(found, "ftp", value, 21);
  if (readText(key, "HTTP_Proxy", value)) addHostEntry(found, "http", value, 80);
  if (readText(key, "No_Proxy", value)) {
    const std::string_view hosts = hostOf(value);
    if (!hosts.empty()) found.entries.push_back(std::string(kNoProxiesName) + "=" + std::string(hosts));
  }
  // A missing or unreadable number counts as switched off.
  uint32_t type = 0;
  found.enabled = queryRegistryNumber(key, "Proxy Type", type) && type != 0;
  RegCloseKey(key);
  return found;
}

BrowserProxies readExplorer() {
  BrowserProxies found;
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kExplorerKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return found;
  std::string servers;
  if (readText(key, "ProxyServer", servers)) {
    // Lower case lets "HTTP=" match the prefixes below; the host names are lowered with it.
    for (char& c : servers) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    size_t start = 0;
    // For "ftp=a;http=b", 12 characters long, the tokens start at 0 and 6; the last stop is 12, so
    // start becomes 13 and the loop ends. Empty tokens between separators match neither prefix.
    while (start <= servers.size()) {
      size_t stop = servers.find_first_of(";, ", start);
      if (stop == std::string::npos) stop = servers.size();
      const std::string_view token = std::string_view(servers).substr(start, stop - start);
      if (token.starts_with("ftp=")) addHostEntry(found, "ftp", token.substr(4), 21);
      if (token.starts_with("http=")) addHostEntry(found, "http", token.substr(5), 80);
      start = stop + 1;
    }
  }
  std::string bypass;
  // The bypass list is passed on whole, with its separators, and not reduced to a host.
  if (readText(key, "ProxyOverride", bypass) && !bypass.empty()) {
    found.entries.push_back(std::string(kNoProxiesName) + "=" + bypass);
  }
  uint32_t enable = 0;
  found.enabled = queryRegistryNumber(key, "ProxyEnable", enable) && enable != 0;
  RegCloseKey(key);
  return found;
}

}  // namespace

// Gives 0 when the text was written, 1 when there are no entries, 2 when the buffer is too small
// and 3 for a bad argument. `enabled` is set in the first three cases, while `*size` changes only
// with 2.
int commGetBrowserProxies(int browser, char* text, int* size, int* enabled) {
  if (!size || (browser != netcore::kNetscapeNavigator && browser != netcore::kInternetExplorer)) return 3;
  const BrowserProxies found = browser == netcore::kNetscapeNavigator ? readNetscape() : readExplorer();
  if (enabled) *enabled = found.enabled ? 1 : 0;
  const int capacity = text ? *size : 0;
  if (found.entries.empty()) {
    if (capacity > 0) text[0] = '\0';
    return 1;
  }
  // Every entry takes its length plus a zero, and one more zero closes the list: "ftp=a:21" and
  // "http=a:80" need 1 + 9 + 10 = 20 bytes.
  size_t needed = 1;
  for (const std::string& each : found.entries) needed += each.size() + 1;
  // The negative test comes first because the cast would turn a negative capacity into a huge one.
  if (capacity < 0 || needed > static_cast<size_t>(capacity)) {
    *size = static_cast<int>(needed);
    return 2;
  }
  char* out = text;
  for (const std::string& each : found.entries) {
    std::memcpy(out, each.c_str(), each.size() + 1);
    out += each.size() + 1;
  }
  *out = '\0';
  return 0;
}

int commListBrowserProxySources(int* list, int* count) {
  int sources[2];
  int found = 0;
  for (int browser : {netcore::kNetscapeNavigator, netcore::kInternetExplorer}) {
    int size = 0;
    int enabled = 0;
    // With no buffer the capacity is 0 and at least one byte is needed, so existing entries always
    // give 2.
    if (commGetBrowserProxies(browser, nullptr, &size, &enabled) == 2 && enabled) sources[found++] = browser;
  }
  const int room = count && list ? *count : 0;
  for (int i = 0; i < found && i < room; ++i) list[i] = sources[i];
  // When the list is too short, `*count` receives the number found and the return value is the old
  // capacity: with 2 found and room for 1, one is stored, `*count` becomes 2 and 1 is returned.
  // Otherwise `*count` stays as it was.
  if (count && *count < found) {
    const int smaller = *count;
    *count = found;
    return smaller;
  }
  return found;
}
