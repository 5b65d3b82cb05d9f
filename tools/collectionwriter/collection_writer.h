// Writes collection files in the stored form of the framework's collection-file-format.md.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "collection_description.h"

namespace collection_tool {

// The item table a kind's items go to: "INAL", "ITBK", "IPRM", "INLN" or "INBR".
const char* ItemTableOf(EKind kind);

// The stored file. Items are sorted by name (case and accents ignored) unless the
// collection keeps its order.
std::vector<uint8_t> WriteCollection(const Collection& collection);
// The same into a file; false when it cannot be written.
bool WriteCollectionFile(const Collection& collection, const std::string& path);

// A small 24-bit BMP of one colour, for thumbnails.
std::vector<uint8_t> MakeThumbnail(uint8_t red, uint8_t green, uint8_t blue);

}  // namespace collection_tool
