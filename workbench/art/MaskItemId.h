// The id a mask item keeps at the head of its data in the collection file, which a
// special edge remembers to find its mask again.
#pragma once

#include <cstdint>

#include "SearchResult.h"

// A collection without its header, or an item whose four bytes do not lie inside the
// file, throws the damaged-file error; the file's position is kept.
uint32_t ReadMaskItemId(const SearchResult& result);
