/*
 * Wraps registry access so that failures need no handling: a failed read gives no value or 0, a
 * failed open gives null, and a failed write is dropped. Numbers and texts are both built from the
 * raw bytes, whatever type the value was stored with. Functions that take a key accept null, so
 * the result of open_key can be passed on unchecked; the caller closes it with close_key. The list
 * functions convert between entries and one comma-separated text.
 */
#include "registry_values.h"

#include "win/system/registry.h"

namespace dss::reg {

std::optional<std::vector<uint8_t>> read_bytes(HKEY key, const char* name) {
  if (!key) return std::nullopt;
  // The downloader may change the value between the size query and the read.
  for (int attempt = 0; attempt < 4; ++attempt) {
    DWORD size = 0;
    if (RegQueryValueExA(key, name, nullptr, nullptr, nullptr, &size) != ERROR_SUCCESS) return std::nullopt;
    std::vector<uint8_t> bytes(size);
    DWORD read = size;
    const LONG status = RegQueryValueExA(key, name, nullptr, nullptr, bytes.empty() ? nullptr : bytes.data(), &read);
    // The value grew after the size query, so ask for the size again; after four such rounds it
    // counts as missing.
    if (status == ERROR_MORE_DATA) continue;
    if (status != ERROR_SUCCESS) return std::nullopt;
    // A value that shrank is cut to what was read. For an empty one the null buffer makes the call
    // a mere size query, which may report more than `size` if the value has grown since.
    bytes.resize(read < size ? read : size);
    return bytes;
  }
  return std::nullopt;
}

uint32_t read_number(HKEY key, const char* name) {
  const auto bytes = read_bytes(key, name);
  if (!bytes) return 0;
  uint32_t value = 0;
  // Lowest byte first: the bytes 01 01 give 257. A shorter value is filled up with zeros.
  for (size_t i = 0; i < 4 && i < bytes->size(); ++i) value |= static_cast<uint32_t>((*bytes)[i]) << (8 * i);
  return value;
}

std::optional<std::string> read_text(HKEY key, const char* name, size_t max_length) {
  const auto bytes = read_bytes(key, name);
  if (!bytes) return std::nullopt;
  std::string text;
  for (uint8_t byte : *bytes) {
    // Stored text need not end in a zero byte; without one, all its bytes are taken.
    if (byte == 0) break;
    text.push_back(static_cast<char>(byte));
  }
  if (text.size() > max_length) text.resize(max_length);
  return text;
}

void write_number(HKEY key, const char* name, uint32_t value) {
  if (!key) return;
  const BYTE bytes[4] = {static_cast<BYTE>(value), static_cast<BYTE>(value >> 8), static_cast<BYTE>(value >> 16),
                         static_cast<BYTE>(value >> 24)};
  RegSetValueExA(key, name, 0, REG_DWORD, bytes, sizeof bytes);
}

void write_text(HKEY key, const char* name, const std::string& text) {
  if (!key) return;
  // The stored size includes the terminating zero.
  RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                 static_cast<DWORD>(text.size() + 1));
}

void write_binary(HKEY key, const char* name, const std::vector<uint8_t>& bytes) {
  if (!key) return;
  RegSetValueExA(key, name, 0, REG_BINARY, bytes.data(), static_cast<DWORD>(bytes.size()));
}

HKEY open_key(HKEY parent, const std::string& path) {
  if (!parent) return nullptr;
  HKEY key = nullptr;
  // Full access is asked for even when only reading, so a key that may not be written gives null.
  if (RegOpenKeyExA(parent, path.c_str(), 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) return nullptr;
  return key;
}

void close_key(HKEY key) {
  if (key) RegCloseKey(key);
}

std::vector<std::string> list_subkeys(HKEY key, size_t max_length) {
  std::vector<std::string> names;
  if (!key) return names;
  std::vector<char> name(max_length + 1);
  for (DWORD index = 0;; ++index) {
    // The call overwrites the length, so it is set anew for each name. With a max_length of 15 the
    // buffer holds 15 characters and the zero; a longer name fails the call and ends the listing.
    DWORD length = static_cast<DWORD>(name.size());
    if (RegEnumKeyExA(key, index, name.data(), &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    names.emplace_back(name.data(), length);
  }
  return names;
}

std::vector<std::string> split_list(const std::string& text, size_t max_length) {
  std::vector<std::string> entries;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(',', start);
    if (end == std::string::npos) end = text.size();
    // Empty pieces are dropped and long ones cut: "12,,7," gives "12" and "7".
    if (end > start) entries.push_back(text.substr(start, end - start < max_length ? end - start : max_length));
    start = end + 1;
  }
  return entries;
}

// Commas within an entry are not escaped, so such an entry comes back from split_list as several.
std::string join_list(const std::vector<std::string>& entries) {
  std::string text;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (i) text.push_back(',');
    text += entries[i];
  }
  return text;
}

}  // namespace dss::reg
