/*
 * Turns a resource's 8-byte entries into a table of keys and commands, ending at the entry that
 * carries the last-entry bit.
 */
#include "byte_reader.h"

namespace zyl::win::resource {

namespace {
constexpr uint16_t kLastEntry = 0x80;
}

std::optional<std::vector<Accelerator>> read_accelerators(Bytes data) {
  if (data.empty() || data.size() % 8 != 0) {
    return std::nullopt;
  }
  std::vector<Accelerator> table;
  ByteReader reader(data);
  while (!reader.at_end()) {
    uint16_t flags = 0;
    uint16_t key = 0;
    uint16_t command = 0;
    uint16_t padding = 0;
    if (!reader.u16(flags) || !reader.u16(key) || !reader.u16(command) || !reader.u16(padding)) {
      return std::nullopt;
    }
    // The mask drops the last-entry bit, so flags of 0x93 are stored as 0x13.
    table.push_back(Accelerator{static_cast<uint8_t>(flags & 0x7F), key, command});
    if (flags & kLastEntry) {
      return table;
    }
  }
  return std::nullopt;  // No end mark: the table was cut.
}

}  // namespace zyl::win::resource
