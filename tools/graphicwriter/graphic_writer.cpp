/*
 * Builds graphic data as little-endian bytes, in layers. SingleGraphicWriter appends opcode
 * records to a stream, and Finish puts a 24-byte header with sizes and the record count before it.
 * The composite functions put a 56-byte head before such finished records, and Library puts a
 * header and a directory before finished graphics of either sort. The shape methods share one
 * current point, against which the delta formats store their points, so the order of calls decides
 * the bytes as well as the drawing.
 */
#include "graphic_writer.h"

#include <cstring>
#include <stdexcept>

namespace graphic_tool {

namespace {

void U8(Bytes& out, uint8_t v) { out.push_back(v); }
// Shifting instead of copying memory gives low byte first on any host: 0x1234 becomes 34 12.
void U16(Bytes& out, uint16_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}
void S16(Bytes& out, int16_t v) { U16(out, uint16_t(v)); }
void U32(Bytes& out, uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(uint8_t(v >> shift));
}
// Copies the bit pattern, not the value: 1.0 becomes 0x3F800000, stored as 00 00 80 3F.
void F32(Bytes& out, float v) {
  uint32_t bits;
  std::memcpy(&bits, &v, 4);
  U32(out, bits);
}
// Overwrites bytes that must already exist; callers resize the buffer first.
void Put16(Bytes& out, size_t at, uint16_t v) {
  out[at] = uint8_t(v);
  out[at + 1] = uint8_t(v >> 8);
}
void Put32(Bytes& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + size_t(i)] = uint8_t(v >> (8 * i));
}
uint16_t Get16(const Bytes& in, size_t at) { return uint16_t(in[at] | in[at + 1] << 8); }

// -128 is left out because its byte, 0x80, marks an absolute point in the byte format.
bool FitsByte(int value) { return value >= -127 && value <= 127; }

// Pads the head with zeros to 56 bytes, where the first piece starts. A longer head would be cut,
// but the callers here build at most 20 bytes.
Bytes Composite(const Bytes& head, const std::vector<Bytes>& pieces) {
  Bytes out = head;
  out.resize(56, 0);
  for (const Bytes& piece : pieces) out.insert(out.end(), piece.begin(), piece.end());
  return out;
}

}  // namespace

// The kind uses bits 0x01, 0x02 and 0x10 and the format 0x04 and 0x08, so the two never collide: a
// filled and outlined shape in nibbles is 0x03 | 0x08 = 0x0B.
uint8_t StyleByte(EShapeKind kind, EPointFormat format) {
  static constexpr uint8_t kKindBits[] = {0x02, 0x00, 0x03, 0x10, 0x12};
  return uint8_t(kKindBits[uint8_t(kind)] | uint8_t(format));
}

// Goes once before the bytes of each record; the count ends up in the header that Finish writes.
void SingleGraphicWriter::Begin(uint8_t opcode) {
  fStream.push_back(opcode);
  ++fRecords;
}

void SingleGraphicWriter::Points(EPointFormat format, const std::vector<Point>& points) {
  for (const Point& p : points) {
    // Deltas are current minus new, the reverse of the usual sense. From (100,100) to (90,120)
    // they are 10 and -20, stored as 0A EC.
    const int dx = fCurrent.x - p.x, dy = fCurrent.y - p.y;
    switch (format) {
      case EPointFormat::kAbsolute:
        S16(fStream, p.x), S16(fStream, p.y);
        break;
      case EPointFormat::kByteDelta:
        if (FitsByte(dx) && FitsByte(dy)) {
          U8(fStream, uint8_t(int8_t(dx))), U8(fStream, uint8_t(int8_t(dy)));
        } else {
          U8(fStream, 0x80), S16(fStream, p.x), S16(fStream, p.y);
        }
        break;
      case EPointFormat::kNibbleDelta: {
        // A bias of 7 lets a nibble hold -7 to 8. From (10,10) to (8,13) the deltas 2 and -3
        // become 9 and 4, the single byte 0x94.
        const int hx = dx + 7, hy = dy + 7;
        const int nibbles = hx << 4 | hy;
        // The deltas (8,-7) and (8,8) would give 0xF0 and 0xFF, which are the markers, so these
        // two take the three-byte form although they fit.
        if (hx >= 0 && hx <= 15 && hy >= 0 && hy <= 15 && nibbles != 0xF0 && nibbles != 0xFF) {
          U8(fStream, uint8_t(nibbles));
        } else if (FitsByte(dx) && FitsByte(dy)) {
          U8(fStream, 0xFF), U8(fStream, uint8_t(int8_t(dx))), U8(fStream, uint8_t(int8_t(dy)));
        } else {
          U8(fStream, 0xF0), S16(fStream, p.x), S16(fStream, p.y);
        }
        break;
      }
    }
    // Kept up in the absolute format too, so that a later shape in deltas starts from the right
    // place.
    fCurrent = p;
  }
}

// The count goes into 16 signed bits, so a list may hold at most 32767 points; the same goes for
// Polygon and Path.
SingleGraphicWriter& SingleGraphicWriter::Polyline(EPointFormat format, const std::vector<Point>& points) {
  Begin(1);
  U8(fStream, uint8_t(format));
  S16(fStream, int16_t(points.size()));
  Points(format, points);
  return *this;
}

SingleGraphicWriter& SingleGraphicWriter::Rectangle(EShapeKind kind, int16_t x0, int16_t y0, int16_t x1, int16_t y1) {
  Begin(2);
  U8(fStream, StyleByte(kind, EPointFormat::kAbsolute));
  S16(fStream, x0), S16(fStream, y0), S16(fStream, x1), S16(fStream, y1);
  // The second corner becomes the current point, from which the next delta shape counts.
  fCurrent = {x1, y1};
  return *this;
}

SingleGraphicWriter& SingleGraphicWriter::Polygon(EShapeKind kind, EPointFormat format,
                                                  const std::vector<Point>& points) {
  Begin(8);
  U8(fStream, StyleByte(kind, format));
  S16(fStream, int16_t(points.size()));
  Points(format, points);
  return *this;
}

SingleGraphicWriter& SingleGraphicWriter::Path(EShapeKind kind, EPointFormat format, Bytes codes,
                                               const std::vector<Point>& points) {
  // The codes carry no length, so the closing zero is what ends them before the points. The empty
  // test comes first because back() needs an element.
  if (codes.empty() || codes.back() != 0) codes.push_back(0);
  Begin(11);
  U8(fStream, StyleByte(kind, format));
  U16(fStream, 0);
  S16(fStream, int16_t(points.size()));
  fStream.insert(fStream.end(), codes.begin(), codes.end());
  Points(format, points);
  return *this;
}

SingleGraphicWriter& SingleGraphicWriter::PenWidth(uint8_t width) {
  Begin(12);
  U8(fStream, width);
  return *this;
}

SingleGraphicWriter& SingleGraphicWriter::LineFlags(uint8_t flags) {
  Begin(13);
  U8(fStream, flags);
  return *this;
}

SingleGraphicWriter& SingleGraphicWriter::FillColor(uint8_t red, uint8_t green, uint8_t blue) {
  Begin(14);
  U8(fStream, red), U8(fStream, green), U8(fStream, blue);
  return *this;
}

SingleGraphicWriter& SingleGraphicWriter::PenColor(uint8_t red, uint8_t green, uint8_t blue) {
  Begin(15);
  U8(fStream, red), U8(fStream, green), U8(fStream, blue);
  return *this;
}

SingleGraphicWriter& SingleGraphicWriter::Skip(uint8_t value) {
  Begin(16);
  U8(fStream, value);
  return *this;
}

SingleGraphicWriter& SingleGraphicWriter::Gradient(int16_t fill) {
  Begin(17);
  U8(fStream, 0);
  S16(fStream, fill);
  return *this;
}

SingleGraphicWriter& SingleGraphicWriter::Ramps(const std::vector<Ramp>& ramps) {
  Begin(18);
  U16(fStream, uint16_t(ramps.size()));
  for (const Ramp& ramp : ramps) {
    S16(fStream, ramp.type);
    U16(fStream, uint16_t(ramp.points.size()));
    for (const RampPoint& p : ramp.points) {
      // Each point takes six bytes, with a zero after the colour, so a ramp of two points is 4 +
      // 12 = 16 bytes.
      U8(fStream, p.red), U8(fStream, p.green), U8(fStream, p.blue), U8(fStream, 0);
      U8(fStream, p.position), U8(fStream, p.midpoint);
    }
  }
  return *this;
}

SingleGraphicWriter& SingleGraphicWriter::Fills(const std::vector<Fill>& fills) {
  Begin(19);
  U16(fStream, uint16_t(fills.size()));
  // Each fill takes 46 bytes, with the zeros at fixed places between the fields; leaving out one
  // would shift all that follows.
  for (const Fill& fill : fills) {
    S16(fStream, fill.ramp);
    U32(fStream, 0);
    S16(fStream, fill.angle);
    F32(fStream, fill.length);
    U16(fStream, 0);
    S16(fStream, fill.originX), S16(fStream, fill.originY);
    S16(fStream, fill.hilightAngle), S16(fStream, fill.hilightValue);
    for (float value : fill.transform) F32(fStream, value);
  }
  return *this;
}

// The record brings its own opcode, so Begin is not used, but it still counts as one. The current
// point stays as it was, and later deltas count from there.
SingleGraphicWriter& SingleGraphicWriter::Raw(const Bytes& record) {
  fStream.insert(fStream.end(), record.begin(), record.end());
  ++fRecords;
  return *this;
}

Bytes SingleGraphicWriter::Finish(const RecordHeader& header) const {
  // Values set in the header replace the stored numbers below, not the real length of the output.
  const uint32_t size = uint32_t(24 + header.blockTableSize + header.skippedSize + fStream.size());
  Bytes out;
  U32(out, header.recordSize.value_or(size));
  U32(out, header.plainSize.value_or(uint32_t(fStream.size())));
  U8(out, header.packing);
  U8(out, 1);
  S16(out, fWidth), S16(out, fHeight);
  U16(out, header.recordCount.value_or(fRecords));
  U32(out, header.blockTableSize);
  U32(out, header.skippedSize);
  // The 24 header bytes are written by now; this adds the block table and the skipped block as
  // zeros.
  out.resize(size_t(size) - fStream.size(), 0);
  out.insert(out.end(), fStream.begin(), fStream.end());
  return out;
}

Point RecordSize(const Bytes& record) {
  if (record.size() < 24) throw std::invalid_argument("not a single-graphic record");
  // Width and height follow two 32-bit sizes and two single bytes, hence offsets 10 and 12.
  return {int16_t(Get16(record, 10)), int16_t(Get16(record, 12))};
}

Bytes RuledLine(uint16_t mask, uint16_t options, const std::vector<Bytes>& pieces) {
  Bytes head;
  U16(head, mask), U16(head, mask), U16(head, options), U16(head, 0);
  // The pieces' sizes, left, right, middle, as the header resources keep them.
  size_t next = 0;
  // Pieces come in bit order, and one is used up for each set bit. Mask 5 with two pieces stores
  // the first as left, 0 by 0 for right, and the second as middle.
  for (uint16_t bit : {1, 2, 4}) {
    Point size;
    if ((mask & bit) && next < pieces.size()) size = RecordSize(pieces[next++]);
    S16(head, size.x), S16(head, size.y);
  }
  return Composite(head, pieces);
}

Bytes Banner(uint8_t mask, uint8_t options, const std::vector<Bytes>& pieces) {
  Bytes head{mask, 0, 0, 0, options};
  return Composite(head, pieces);
}

Bytes Border(uint16_t mask, std::array<uint8_t, 3> options, const std::vector<Bytes>& pieces) {
  Bytes head;
  U16(head, mask), U16(head, 0);
  head.insert(head.end(), options.begin(), options.end());
  return Composite(head, pieces);
}

Bytes Timepiece(uint16_t kind, const std::vector<Bytes>& pieces) {
  Bytes head;
  U16(head, kind);
  return Composite(head, pieces);
}

Bytes Library(const std::string& suffix, const std::string& name, const std::vector<LibraryEntry>& entries,
              const LibraryOptions& options) {
  // The header fields below are placed from base, so they shift with the filler.
  Bytes out(options.offset, 0xEE);
  const size_t base = out.size();
  out.resize(base + 128, 0);
  // The signature and suffix join without a gap, as in VORBELLA.KBK. Longer texts are cut, and a
  // name of 32 bytes fills its field with no closing zero.
  std::memcpy(out.data() + base, options.signature.data(), std::min<size_t>(options.signature.size(), 9));
  std::memcpy(out.data() + base + 9, suffix.data(), std::min<size_t>(suffix.size(), 3));
  std::memcpy(out.data() + base + 16, name.data(), std::min<size_t>(name.size(), 32));
  Put16(out, base + 52, options.kindNumber);
  Put16(out, base + 54, uint16_t(options.count.value_or(int16_t(entries.size()))));
  for (const LibraryEntry& entry : entries) {
    // An index stays valid when resize moves the buffer; a pointer would not.
    const size_t at = out.size();
    out.resize(at + 52, 0);
    std::memcpy(out.data() + at, entry.name.data(), std::min<size_t>(entry.name.size(), 32));
    Put32(out, at + 32, entry.id);
    Put32(out, at + 36, uint32_t(entry.data.size()));
    out[at + 46] = entry.monochrome ? 1 : 0;
    out[at + 47] = 100;
    out[at + 48] = entry.subKind;
  }
  // The directory holds sizes but no offsets, so the data must follow in the order of the entries.
  for (const LibraryEntry& entry : entries) out.insert(out.end(), entry.data.begin(), entry.data.end());
  return out;
}

Bytes HeaderResource(const std::string& suffix, uint16_t kindNumber, const LibraryEntry& entry) {
  LibraryEntry padded = entry;
  padded.subKind = 0xFF;
  // Added to a copy and before Library runs, so the four bytes count in the directory's size and
  // the caller's entry stays unchanged.
  padded.data.resize(padded.data.size() + 4, 0);
  LibraryOptions options;
  options.signature = "Vorbella.";
  options.kindNumber = kindNumber;
  Bytes out = Library(suffix, entry.name, {padded}, options);
  // These fixed positions hold because options.offset is left at 0, which puts the header at byte
  // 0.
  out[13] = ' ', out[14] = ' ';
  out[51] = 1;
  Put32(out, 68, 1);
  return out;
}

}  // namespace graphic_tool
