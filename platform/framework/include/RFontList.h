// RFontList: a document's fonts by index. Equal descriptions share one entry (and a
// use count); indexes stay valid until the entry's last use is removed, and a freed
// index is never given to another font while the list lives.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "RFont.h"
#include "YFont.h"

class RArchive;

class RFontList {
 public:
  // The index of an entry equal to `font` (attributes, height, symbol flag, face name
  // without regard to case, colour; the width is the list's to measure), or of a new
  // one; -1 for a description without a face name.
  int32_t AddFont(const YFont& font);
  // One use less; the entry goes with its last use. Unknown indexes are ignored.
  void RemoveFont(int32_t index);
  void ClearFontList();
  bool IsValidIndex(int32_t index) const;
  int32_t GetFontCount() const;  // entries in use

  // For an unknown index these give null, an empty description and black.
  RFont* GetRFont(int32_t index) const;
  YFontInfo GetFontInfo(int32_t index) const;
  YFont GetFont(int32_t index) const;
  // The entry's description in place, null for an unknown index; valid until the
  // list changes.
  const YFont* GetFontDescriptor(int32_t index) const;
  RSolidColor GetFontColor(int32_t index) const;

  // Stored form: uint32 slot count (at most 65536), then per slot a uint8 used flag
  // and, when used, uint32 attributes, int32 height, uint32 symbol flag, uint16 name
  // length (below 256) and the name's bytes, uint32 colour, uint32 use count.
  // Damaged data throws kErrDamagedFile and leaves the list as it was.
  void WriteFontList(RArchive& archive) const;
  void ReadFontList(RArchive& archive);

  // Faces to use in place of ones the system lacks, for every list of the process.
  static void AddFontSubstitution(const std::string& missing, const std::string& substitute);
  // Lists a face the system lacks with no substitute yet; a face already listed keeps
  // the substitute chosen for it.
  static void AddMissingFont(const std::string& missing);
  static std::string GetFontSubstitution(const std::string& name);
  // Every listed face (as first named) with its substitute, empty while none is chosen.
  static std::vector<std::pair<std::string, std::string>> GetFontSubstitutionList();
  static void ClearFontSubstitutionList();

 private:
  struct Entry {
    YFont font;
    uint32_t uses = 0;
    mutable std::unique_ptr<RFont> rendering;
  };
  const Entry* Find(int32_t index) const;

  std::vector<Entry> fEntries;
};
