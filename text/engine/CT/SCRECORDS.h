// Records exchanged between the engine and its host: points, rectangles,
// damage lists, text locations, key records and spec lists.
#pragma once

#include <cstdint>

#include "CT/SCGEOMET.h"
#include "CT/SCMEMARR.h"
#include "CT/SCTYPES.h"
#include "Lib/scarray.h"
#include "SPECMGR/SPECMGR.h"

class scColumn;
class scContUnit;

struct scLineDamage {
  int16_t first = 0;
  int16_t last = 0;
  scRect extents;
};

struct scRedispEntry {
  scColumn* column = nullptr;
  void* hostContext = nullptr;
  int32_t width = 0;
  int32_t height = 0;
  scRect textExtents;
  int32_t moreText = 0;
  uint32_t eraseFlag = 0;
  scRect eraseArea;
  uint32_t repaintFlag = 0;
  scRect repaintArea;
  uint32_t lineFlag = 0;
  scLineDamage lineDamage;
};

// The damage list: one entry per column.
class scRedispList : public scMemArray {
 public:
  scRedispList() : scMemArray(sizeof(scRedispEntry), false) {}
  scRedispEntry GetEntry(int32_t index) const;
  void SetEntry(int32_t index, const scRedispEntry& entry);
  int32_t FindEntry(const scColumn* column) const;  // -1 when missing
  int32_t AddEntry(scColumn* column, void* hostContext);  // the entry's index; added when missing
};

struct scTextLocation {
  scTextLocation() = default;
  scContUnit* stream = nullptr;
  void* hostContext = nullptr;
  int32_t paraNumber = 0;
  int32_t offset = 0;
  uint32_t endOfLine = 0;
  int16_t charCode = 0;
  int32_t charValue = 0;
  int32_t charKind = 0;
  int32_t charWidth = 0;
  RefCountPtr<stSpec> charSpec;
  RefCountPtr<stSpec> paraSpec;
  int32_t x = 0;
  int32_t desiredX = 0;
  int32_t fontValue1 = 0;
  int32_t fontValue2 = 0;
  int32_t lineBaseline = 0;
  int32_t lineValue1 = 0;
  int32_t lineValue2 = 0;
  int32_t nextSpaceWidth = 0;
};

struct scKeyRecord {
  uint32_t overwrite = 0;  // reserved word; 1 replaces the record at the caret
  uint16_t keyCode = 0;
  uint16_t restoreCode = 0;
  uint8_t flagA = 0;
  uint8_t flagB = 0;
  int32_t value = 0;
  RefCountPtr<stSpec> spec;
  uint32_t noOp = 0;
  uint32_t forward = 0;
  scTextLocation location;

  // Swaps key and restore code and the two flags: applying the result undoes
  // this record.
  void Invert() {
    uint16_t code = keyCode;
    keyCode = restoreCode;
    restoreCode = code;
    uint8_t flag = flagA;
    flagA = flagB;
    flagB = flag;
  }
};

struct scSpecListEntry {
  int32_t paraNumber = -1;
  int32_t offset = -1;  // -1: the whole paragraph
  RefCountPtr<stSpec> spec;
};

class scSpecList : public scSizeableArrayD<scSpecListEntry> {
 public:
  explicit scSpecList(scContUnit* stream = nullptr) : stream_(stream) {}
  scContUnit* GetStream() const { return stream_; }
  void SetStream(scContUnit* stream) { stream_ = stream; }

 private:
  scContUnit* stream_;
};

// A set of distinct specs; adding one already present does nothing.
class scSpecSet : public scSizeableArrayD<RefCountPtr<stSpec>> {
 public:
  void Add(const RefCountPtr<stSpec>& spec) {
    if (!spec) return;
    for (const auto& held : *this)
      if (held == spec) return;
    Append(spec);
  }
};
