// Graphic library files: a 128-byte header ("VORBELLA." in any case, a type suffix
// such as "KSG", s16 count at 54), one 52-byte directory entry per graphic (name,
// u32 id at 32, u32 size at 36, monochrome flag at 46, sub-kind at 48), then the
// graphics' data in directory order. Offsets count from where the stream stood when
// the library was opened.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "RObject.h"
#include "RStream.h"
#include "RZyl3Graphic.h"

class RZyl3GraphicLibrary : public RObject {
 public:
  static constexpr uint32_t kHeaderSize = 128;
  static constexpr uint32_t kEntrySize = 52;
  static constexpr size_t kNameLength = 32;

  // The library kinds, in the order of the suffix table.
  enum EKind { kBackdrops, kBorders, kBordersToo, kSquare, kColumn, kRow, kRuledLines, kSingleE, kSingleI,
               kTimepieces, kSingleU, kSingleB };

  // Reads the header and directory at the stream's position; false for a wrong
  // signature, an unknown suffix (case counts), a negative count or a directory whose
  // data runs past the stream's end. Stream errors while reading the directory pass
  // to the caller.
  bool Open(RStream& stream);

  int16_t GetCount() const { return static_cast<int16_t>(fNames.size()); }
  // Zero-terminated copies of up to 32 characters of each name, in directory order.
  const std::vector<std::string>& GetNames() const { return fNames; }
  const std::vector<uint32_t>& GetIds() const { return fIds; }
  EKind GetKind() const { return fKind; }

  // A new graphic of the entry, or null when its class rejects the data. Stream errors
  // while reading the data pass to the caller.
  std::unique_ptr<RZyl3Graphic> LoadByIndex(RStream& stream, uint16_t index) const;
  // The first entry whose name equals `name` over at most 32 characters.
  std::unique_ptr<RZyl3Graphic> LoadByName(RStream& stream, const std::string& name) const;
  std::unique_ptr<RZyl3Graphic> LoadById(RStream& stream, uint32_t id) const;

  // The graphic type an entry of the kind and sub-kind creates.
  static int32_t GraphicTypeOf(EKind kind, uint8_t subKind);

 private:
  struct Entry {
    std::array<char, kNameLength> name;
    uint32_t id;
    uint32_t size;
    bool monochrome;
    uint8_t subKind;
    uint64_t offset;  // from the base
  };

  std::array<uint8_t, kHeaderSize> fHeader{};
  std::vector<Entry> fEntries;
  std::vector<std::string> fNames;
  std::vector<uint32_t> fIds;
  YStreamPosition fBase = 0;
  EKind fKind = kSquare;
};
