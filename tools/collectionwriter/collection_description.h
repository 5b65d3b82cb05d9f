// A collection as the writer takes it: everything the stored form holds, in readable
// fields, plus the deviations tests use to make damaged files. Texts are Windows-1252.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace collection_tool {

enum class EKind { kArt, kBackdrop, kReadymade, kLine, kBorder, kEdgeMask, kFullMask, kFrame };

struct CategoryRecord {
  uint16_t id = 0;
  uint16_t order = 0;
  std::string name;
};

struct CategoryTable {
  std::vector<CategoryRecord> records;
  std::optional<uint32_t> storedCount;  // a count other than the records'
};

struct Item {
  std::string name;
  uint32_t id = 0;
  uint16_t category = 0;
  uint16_t secondCategory = 0;
  uint16_t graphicType = 0;
  uint16_t subject = 0;
  std::vector<std::string> keywords;  // up to seven
  uint16_t backdropKind = 0;
  uint16_t filterValue = 0;
  uint16_t projectType = 0;
  uint16_t secondFilter = 0;
  uint16_t theme = 0;
  uint16_t secondTheme = 0;
  int16_t kitId = 0;                   // in a ready-made's data header
  std::optional<int16_t> graphicKind;  // the kind's usual one when unset
  uint8_t backdropClass = 0;
  std::vector<uint8_t> thumbnail;
  // A ready-made's whole stored project; empty for one that holds only the thumbnail.
  std::vector<uint8_t> project;
  std::vector<uint8_t> picture;
  // In a collection that stores its pictures by reference (modes 8 and 9): the name the
  // item keeps, relative to the collection's root, with '\\' between folders; the
  // picture is written to that file.
  std::string pictureFile;
  // A graphic item's graphic data, which follows the item header in place of the
  // thumbnail and picture.
  std::vector<uint8_t> graphic;
  bool graphicMonochrome = false;
  std::optional<uint32_t> nameOffset;     // an offset other than the name's
  std::optional<uint32_t> keywordOffset;  // an offset other than the keywords'
};

struct KitEntry {
  uint32_t kitId = 0;
  uint16_t memberId = 0;
  std::string name;
};

// The stored head of an item table, when it should differ from the records written.
struct TableHead {
  std::optional<uint32_t> count;
  std::optional<int32_t> recordSize;        // records are cut or padded to it
  std::optional<int32_t> storedRecordSize;  // stored in the head alone, the records as they are
};

struct Collection {
  EKind kind = EKind::kArt;
  uint32_t id = 0;
  std::string date;  // the date text, "MMDDYYYY"; empty for none
  uint16_t storageMode = 0;
  uint32_t headerLength = 36;
  std::vector<Item> items;
  std::vector<KitEntry> kits;
  std::map<std::string, CategoryTable> categories;             // by chunk id: "CTGR", "CTBR", ...
  std::map<std::string, TableHead> tableHeads;                 // by item table: "INAL", ...
  std::vector<std::string> omittedChunks;                      // chunk ids left out
  std::map<std::string, std::vector<uint8_t>> replacedChunks;  // data written in place of a chunk's own
  bool keepOrder = false;                                      // items in the order given, not sorted by name
};

}  // namespace collection_tool
