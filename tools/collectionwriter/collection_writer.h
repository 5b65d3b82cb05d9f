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
// The same into a file; false when it cannot be written. A collection that stores its
// pictures by reference also writes them, each below `pictureRoot` under its item's
// name (none written without a root).
bool WriteCollectionFile(const Collection& collection, const std::string& path,
                         const std::string& pictureRoot = std::string());

// True for storage modes whose items keep a picture file's name.
bool StoresPicturesByReference(const Collection& collection);

// A small 24-bit BMP of one colour, for thumbnails.
std::vector<uint8_t> MakeThumbnail(uint8_t red, uint8_t green, uint8_t blue);

// The BMP file of a collection picture (tools/bitmapgen's collection_pictures.h names
// the subjects) at that size; empty for an unknown subject.
std::vector<uint8_t> DrawPicture(const std::string& subject, int width, int height);

}  // namespace collection_tool
