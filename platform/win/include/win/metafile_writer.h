// Placeable Windows metafiles (WMF) written record by record: the 22-byte placeable
// header (key, bounds, units per inch, checksum), the metafile header, the records
// and the end record. Coordinates are 16-bit logical units; larger values are cut to
// the 16-bit range. Pens and brushes are created as they are selected and deleted
// when the next one replaces them, so a player never holds more than three objects.
#pragma once

#include <cstdint>
#include <vector>

#include "win/gdi.h"
#include "win/image_codecs.h"

namespace win::metafile {

// Record functions written here.
enum Function : uint16_t {
  kEof = 0x0000,
  kSetBkMode = 0x0102,
  kSetPolyFillMode = 0x0106,
  kSelectObject = 0x012D,
  kDeleteObject = 0x01F0,
  kSetWindowOrg = 0x020B,
  kSetWindowExt = 0x020C,
  kCreatePenIndirect = 0x02FA,
  kCreateBrushIndirect = 0x02FC,
  kPolygon = 0x0324,
  kPolyline = 0x0325,
  kPolyPolygon = 0x0538,
  kStretchDib = 0x0F43,
};

inline constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
inline constexpr size_t kPlaceableHeaderSize = 22;

// The checksum of a placeable header: the exclusive-or of its first ten 16-bit words.
uint16_t PlaceableChecksum(const uint8_t* header);

class Writer {
 public:
  // A picture of `width` x `height` logical units (its window), `unitsPerInch` of them
  // to the inch.
  Writer(int width, int height, int unitsPerInch);

  void SetPolyFillMode(int mode);
  // The pen (PS_ style, width in logical units, 0 for one device pixel) and brush
  // (BS_SOLID or BS_NULL) of the shapes that follow.
  void SelectPen(int style, int width, COLORREF color);
  void SelectBrush(int style, COLORREF color);
  // Figures of `counts` points each, one after another in `points`.
  void PolyPolygon(const std::vector<POINT>& points, const std::vector<int>& counts);
  void Polyline(const std::vector<POINT>& points);
  // The whole DIB stretched into `destination` (corners may be given in either order,
  // a reversed side mirrors the picture) with a ternary raster operation.
  void StretchDib(const RECT& destination, const image::Dib& dib, DWORD rasterOperation);

  // The file: headers, records, end record.
  std::vector<uint8_t> Finish() const;

 private:
  struct ObjectState {
    bool created = false;
    int style = -1;
    int width = 0;
    COLORREF color = 0;
  };
  void Record(Function function, const std::vector<uint16_t>& words);
  void Record(Function function, const std::vector<uint16_t>& words, const std::vector<uint8_t>& tail);
  // Creates an object in the lowest free slot (as a player does), selects it and
  // deletes the one it replaces.
  void Replace(int& slot, Function create, const std::vector<uint16_t>& words);

  int fWidth;
  int fHeight;
  int fUnitsPerInch;
  std::vector<uint8_t> fRecords;
  std::vector<bool> fSlots;
  int fPenSlot = -1;
  int fBrushSlot = -1;
  ObjectState fPen;
  ObjectState fBrush;
  uint32_t fMaxRecordWords = 0;
};

}  // namespace win::metafile
