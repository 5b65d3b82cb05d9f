/*
 * Walks a .res blob record by record: parse_res keeps the offset, and parse_record checks one
 * record and hands back where the next one begins. Entries gather in a local vector that is moved
 * out only after the last record, so a bad one leaves the caller's list alone. Their data are
 * views, so the blob has to outlive them.
 */
#include "res_format.h"

#include "byte_reader.h"

namespace zyl::win::resource {

namespace {

constexpr size_t kMinimumHeaderSize = 32;

bool parse_record(Bytes blob, size_t start, ResourceEntry& entry, size_t& next) {
  ByteReader reader(blob, start);
  uint32_t data_size = 0;
  uint32_t header_size = 0;
  if (!reader.u32(data_size) || !reader.u32(header_size)) {
    return false;
  }
  // The order of the tests keeps the subtractions from wrapping: the caller's loop guarantees
  // start < blob.size(), and data_size is compared only once header_size is known to fit. With 100
  // bytes left, a 32-byte header allows at most 68 bytes of data.
  if (header_size < kMinimumHeaderSize || header_size % 4 != 0 || header_size > blob.size() - start ||
      data_size > blob.size() - start - header_size) {
    return false;
  }
  // The header's fields must lie inside its own declared size.
  ByteReader header(blob.subspan(start, header_size), 8);
  ResourceName type;
  ResourceName name;
  if (!header.name(type) || !header.name(name) || type.kind == ResourceName::Kind::none ||
      name.kind == ResourceName::Kind::none) {
    // A first WORD of 0 is no valid string or ordinal form; the marker record
    // uses 0xFFFF 0x0000 for both.
    return false;
  }
  header.align4();
  if (!header.u32(entry.data_version) || !header.u16(entry.memory_flags) || !header.u16(entry.language) ||
      !header.u32(entry.version) || !header.u32(entry.characteristics)) {
    return false;
  }
  entry.type = std::move(type);
  entry.name = std::move(name);
  entry.data = blob.subspan(start + header_size, data_size);
  next = start + header_size + data_size;
  // A record ending at 70 puts the next at 72. After an unpadded last record this can pass the
  // blob's end, which just stops the loop in parse_res.
  next = (next + 3) & ~static_cast<size_t>(3);
  return true;
}

}  // namespace

bool parse_res(Bytes blob, std::vector<ResourceEntry>& entries) {
  std::vector<ResourceEntry> parsed;
  size_t offset = 0;
  bool first = true;
  while (offset < blob.size()) {
    ResourceEntry entry;
    size_t next = 0;
    if (!parse_record(blob, offset, entry, next)) {
      return false;
    }
    const bool marker = entry.type.is_ordinal() && entry.type.ordinal == 0;
    if (first && (!marker || !entry.data.empty())) {
      return false;
    }
    first = false;
    if (!marker) {
      parsed.push_back(std::move(entry));
    }
    offset = next;
  }
  // Still set only if the loop never ran.
  if (first) {
    return false;
  }
  entries = std::move(parsed);
  return true;
}

}  // namespace zyl::win::resource
