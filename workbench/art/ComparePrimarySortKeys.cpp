#include "ComparePrimarySortKeys.h"

#include <cstring>
#include <string>

#include "win/system/locale.h"

namespace {

// The key of `text`, ended by its 0; empty on failure. An empty text has a key of its
// own, which LCMapString does not take.
std::string SortKey(LCID locale, DWORD flags, const char* text, int length) {
  if (length == 0 || (length < 0 && *text == '\0')) return std::string(1, '\0');
  const int size = LCMapStringA(locale, flags | LCMAP_SORTKEY, text, length, nullptr, 0);
  if (size <= 0) return std::string();
  std::string key(static_cast<size_t>(size), '\0');
  if (LCMapStringA(locale, flags | LCMAP_SORTKEY, text, length, key.data(), size) <= 0) return std::string();
  return key;
}

}  // namespace

int ComparePrimarySortKeys(LCID locale, DWORD flags, const char* first, int firstLength, const char* second,
                           int secondLength) {
  const std::string a = SortKey(locale, flags, first, firstLength);
  const std::string b = SortKey(locale, flags, second, secondLength);
  if (a.empty() || b.empty()) return 0;
  // The primary weights end at the level separator 1 or at the key's closing 0.
  size_t at = 0;
  while (at < a.size() && at < b.size() && a[at] == b[at] && static_cast<uint8_t>(a[at]) > 1) ++at;
  const uint8_t x = at < a.size() ? static_cast<uint8_t>(a[at]) : 0;
  const uint8_t y = at < b.size() ? static_cast<uint8_t>(b[at]) : 0;
  if (x == y || (x <= 1 && y <= 1)) return CSTR_EQUAL;
  return x < y ? CSTR_LESS_THAN : CSTR_GREATER_THAN;
}
