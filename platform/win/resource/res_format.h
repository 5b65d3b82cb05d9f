// The .res container that windres writes and each module embeds.
//
// A run of records, each starting on a 4-byte boundary from the blob's start:
//   DWORD DataSize        bytes of resource data
//   DWORD HeaderSize      bytes from the record's start to its data (>= 32)
//   TYPE                  0xFFFF + WORD ordinal, or zero-terminated UTF-16 string
//   NAME                  the same
//   (padding to a 4-byte boundary)
//   DWORD DataVersion
//   WORD  MemoryFlags
//   WORD  LanguageId
//   DWORD Version
//   DWORD Characteristics
//   (header ends at HeaderSize; data follows, DataSize bytes, then padding)
// All little-endian. The first record is an empty one (type and name ordinal 0)
// that marks the format; records of type ordinal 0 carry nothing and are skipped.
#pragma once

#include <vector>

#include "win/resource_readers.h"

namespace zyl::win::resource {

struct ResourceEntry {
  ResourceName type;
  ResourceName name;
  uint32_t data_version = 0;
  uint16_t memory_flags = 0;
  uint16_t language = 0;
  uint32_t version = 0;
  uint32_t characteristics = 0;
  Bytes data;  // Points into the parsed blob.
};

// Parses the whole blob. False, with `entries` untouched, when any record does not
// fit, a string does not end inside its header, a header is shorter than its
// fields, or bytes are left over that cannot form a record; also false for an
// empty blob or one that does not start with the empty marker record.
bool parse_res(Bytes blob, std::vector<ResourceEntry>& entries);

}  // namespace zyl::win::resource
