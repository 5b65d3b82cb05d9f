// Opening a web address in the user's browser.
#include <cctype>
#include <cstring>
#include <string>

#include "comm.h"
#include "core.h"
#include "win/system/process.h"
#include "win/window.h"

using namespace netcore;

namespace {

bool startsWithNoCase(const char* text, const char* prefix) {
  for (; *prefix; ++text, ++prefix)
    if (std::tolower(static_cast<unsigned char>(*text)) != *prefix) return false;
  return true;
}

// An http or https address with a host, made only of characters that keep it one
// argument: no spaces, quotes, backslashes or control characters.
bool isWebAddress(const char* address) {
  if (!address) return false;
  const size_t scheme = startsWithNoCase(address, "http://") ? 7 : startsWithNoCase(address, "https://") ? 8 : 0;
  if (scheme == 0 || address[scheme] == '\0' || address[scheme] == '/') return false;
  for (const char* c = address; *c; ++c) {
    const auto u = static_cast<unsigned char>(*c);
    if (u <= ' ' || u == 0x7F || u == '"' || u == '\\') return false;
  }
  return true;
}

}  // namespace

int commLaunchBrowser(const char* address, const char* browser, CommAolGuide guide, HWND window) {
  cGralvexCore* core = cGralvexCore::instance();
  if (!core || !core->initialized()) return kNotInitialized;
  if (!isWebAddress(address)) return kBadArgument;
  if (core->params().params().IPConnectionType == kAmericaOnline && guide && !guide(true, window)) return kCancelled;
  const bool ownBrowser = browser && *browser;
  const HINSTANCE started = ownBrowser ? ShellExecuteA(window, "open", browser, address, nullptr, SW_SHOWNORMAL)
                                       : ShellExecuteA(window, "open", address, nullptr, nullptr, SW_SHOWNORMAL);
  return reinterpret_cast<uintptr_t>(started) > 32 ? 0 : kBadArgument;
}
