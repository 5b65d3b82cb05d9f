/*
 * Splits the data into one entry per control message and gives an entry's bytes as ANSI text on
 * request.
 */
#include "ansi.h"
#include "byte_reader.h"

namespace zyl::win::resource {

std::optional<std::vector<DlgInitEntry>> read_dlginit(Bytes data) {
  std::vector<DlgInitEntry> entries;
  ByteReader reader(data);
  while (!reader.at_end()) {
    DlgInitEntry entry;
    uint32_t length = 0;
    Bytes bytes;
    if (!reader.u16(entry.control_id)) {
      return std::nullopt;
    }
    // A zero id ends the list; data that stops exactly between entries is accepted too.
    if (entry.control_id == 0) {
      break;
    }
    if (!reader.u16(entry.message) || !reader.u32(length) || !reader.bytes(length, bytes)) {
      return std::nullopt;
    }
    entry.data.assign(bytes.begin(), bytes.end());
    entries.push_back(std::move(entry));
  }
  return entries;
}

std::string dlginit_text(const DlgInitEntry& entry) {
  std::string_view bytes(reinterpret_cast<const char*>(entry.data.data()), entry.data.size());
  const size_t end = bytes.find('\0');
  if (end != std::string_view::npos) {
    bytes = bytes.substr(0, end);
  }
  std::string text;
  // Text that isn't valid UTF-8 is returned byte for byte, cut at the first zero.
  if (utf8_to_ansi(bytes, text)) {
    return text;
  }
  return std::string(bytes);
}

}  // namespace zyl::win::resource
