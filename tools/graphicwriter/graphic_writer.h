// Writes graphic data in the stored forms the graphic objects read: single-graphic
// records with every opcode, point format and path code, the composite graphics built
// from them (ruled lines, banners, borders, timepieces), graphic library files and the
// 'PHDR' graphic header resources.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace graphic_tool {

using Bytes = std::vector<uint8_t>;

struct Point {
  int16_t x = 0;
  int16_t y = 0;
};

// How the points of polylines, polygons and paths are stored.
enum class EPointFormat : uint8_t {
  kByteDelta = 0,    // two signed bytes subtracted from the current point, or 0x80 and an absolute point
  kAbsolute = 4,     // two s16
  kNibbleDelta = 8,  // one byte of two nibbles, 0xFF and two signed bytes, or 0xF0 and an absolute point
};

// The kind of a shape as its style byte gives it: 3 and 4 fill with the gradient in force.
enum class EShapeKind : uint8_t { kOutline = 0, kFill = 1, kFillAndOutline = 2, kGradientFill = 3, kGradientFillAndOutline = 4 };

uint8_t StyleByte(EShapeKind kind, EPointFormat format);

struct RampPoint {
  uint8_t red = 0, green = 0, blue = 0;
  uint8_t position = 0;  // percent
  uint8_t midpoint = 50;
};

struct Ramp {
  int16_t type = 0;  // 0 linear, 1 radial
  std::vector<RampPoint> points;
};

struct Fill {
  int16_t ramp = 0;
  int16_t angle = 0;  // degrees
  float length = 0;
  int16_t originX = 0, originY = 0;
  int16_t hilightAngle = 0;
  int16_t hilightValue = 0;
  std::array<float, 6> transform{1, 0, 0, 1, 0, 0};
};

// Header fields that differ from the ones the records give, for damaged data.
struct RecordHeader {
  std::optional<uint32_t> recordSize;
  std::optional<uint32_t> plainSize;
  std::optional<uint16_t> recordCount;
  uint8_t packing = 0;
  uint32_t blockTableSize = 0;  // bytes of zeros written as the block table
  uint32_t skippedSize = 0;     // bytes of zeros written as the skipped block
};

// One single-graphic record, built record by record. Points are kept relative to the
// current point as the reader keeps it.
class SingleGraphicWriter {
 public:
  SingleGraphicWriter(int16_t width, int16_t height) : fWidth(width), fHeight(height) {}

  SingleGraphicWriter& Polyline(EPointFormat format, const std::vector<Point>& points);                   // 1
  SingleGraphicWriter& Rectangle(EShapeKind kind, int16_t x0, int16_t y0, int16_t x1, int16_t y1);        // 2
  SingleGraphicWriter& Polygon(EShapeKind kind, EPointFormat format, const std::vector<Point>& points);    // 8
  // `codes`: 'M', 'C', 'L' n, 'B' n, ended by 0 (added when missing).
  SingleGraphicWriter& Path(EShapeKind kind, EPointFormat format, Bytes codes, const std::vector<Point>& points);  // 11
  SingleGraphicWriter& PenWidth(uint8_t width);                              // 12
  SingleGraphicWriter& LineFlags(uint8_t flags);                             // 13
  SingleGraphicWriter& FillColor(uint8_t red, uint8_t green, uint8_t blue);  // 14
  SingleGraphicWriter& PenColor(uint8_t red, uint8_t green, uint8_t blue);   // 15
  SingleGraphicWriter& Skip(uint8_t value);                                  // 16
  SingleGraphicWriter& Gradient(int16_t fill);                               // 17
  SingleGraphicWriter& Ramps(const std::vector<Ramp>& ramps);                // 18
  SingleGraphicWriter& Fills(const std::vector<Fill>& fills);                // 19
  // A record of any opcode, as given.
  SingleGraphicWriter& Raw(const Bytes& record);

  Bytes Finish(const RecordHeader& header = {}) const;

 private:
  void Points(EPointFormat format, const std::vector<Point>& points);
  void Begin(uint8_t opcode);

  int16_t fWidth, fHeight;
  Bytes fStream;
  uint16_t fRecords = 0;
  Point fCurrent;
};

// Composite graphics: a 56-byte head, then the pieces' records back to back.
Bytes RuledLine(uint16_t mask, uint16_t options, const std::vector<Bytes>& pieces);
Bytes Banner(uint8_t mask, uint8_t options, const std::vector<Bytes>& pieces);
// `options`: data bytes 4, 5 and 6.
Bytes Border(uint16_t mask, std::array<uint8_t, 3> options, const std::vector<Bytes>& pieces);
// kind 3: placement, face; 15: placement, face, hour hand, minute hand.
Bytes Timepiece(uint16_t kind, const std::vector<Bytes>& pieces);

struct LibraryEntry {
  std::string name;
  uint32_t id = 0;
  bool monochrome = false;
  uint8_t subKind = 0xFF;
  Bytes data;
};

struct LibraryOptions {
  std::string signature = "VORBELLA.";
  std::optional<int16_t> count;  // a count other than the entries'
  uint16_t kindNumber = 0;       // the unread kind field at 52
  size_t offset = 0;             // bytes of 0xEE before the library
};

// A graphic library file: 128-byte header, 52-byte directory entries, the data.
Bytes Library(const std::string& suffix, const std::string& name, const std::vector<LibraryEntry>& entries,
              const LibraryOptions& options = {});

// A 'PHDR' header resource: a library of one graphic in the mixed-case signature,
// whose data ends in four bytes no reader uses.
Bytes HeaderResource(const std::string& suffix, uint16_t kindNumber, const LibraryEntry& entry);

// The record's width and height from its header.
Point RecordSize(const Bytes& record);

}  // namespace graphic_tool
