// One match of a collection search, copied by value.
#pragma once

#include <cstdint>

class RChunkStorage;

struct SearchResult {
  RChunkStorage* collection;  // the collection manager's storage; not owned
  uint32_t dataPosition;      // items: of the item data in the file; categories: the id
  const char* name;           // inside the searcher's tables; lives as long as the searcher
  uint32_t itemId;            // kits: the member's id; categories: the id
};
