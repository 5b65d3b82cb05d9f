// Silent registry reads and writes of the splash store: a missing key or value reads
// as empty or 0, and a failed write is ignored.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "win/base.h"

namespace dss::reg {

// The whole value, or nullopt when it cannot be read.
std::optional<std::vector<uint8_t>> read_bytes(HKEY key, const char* name);
// The first 32 bits of the value, little-endian; 0 when missing.
uint32_t read_number(HKEY key, const char* name);
inline uint16_t read_low16(HKEY key, const char* name) { return static_cast<uint16_t>(read_number(key, name) & 0xFFFF); }
// The text up to its first zero, cut to `max_length` characters; nullopt when missing.
std::optional<std::string> read_text(HKEY key, const char* name, size_t max_length = SIZE_MAX);

void write_number(HKEY key, const char* name, uint32_t value);
void write_text(HKEY key, const char* name, const std::string& text);
void write_binary(HKEY key, const char* name, const std::vector<uint8_t>& bytes);

// A subkey opened with full access, or null.
HKEY open_key(HKEY parent, const std::string& path);
void close_key(HKEY key);

// Subkey names in enumeration order, up to the first that fails to enumerate: a name
// longer than `max_length` characters ends the list there.
std::vector<std::string> list_subkeys(HKEY key, size_t max_length);

// "a,b,c" into its entries, each cut to `max_length` characters; empty entries are
// dropped. The join puts "," between the entries, without blanks.
std::vector<std::string> split_list(const std::string& text, size_t max_length);
std::string join_list(const std::vector<std::string>& entries);

}  // namespace dss::reg
