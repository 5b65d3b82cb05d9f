/*
 * Turns one single-graphic record, a fixed header followed by a stream of drawing records, into
 * the operation list and value lists of the graphic's model. Load validates the header, skips to
 * the records and runs StreamParser over them. The parser appends an operation for a drawing or
 * state record and puts its operands in separate lists, so operations and operands must be
 * appended in the same order. The current point and fill state carry over from one record to the
 * next. When parsing fails, Load clears the partly built model again.
 */
#include "RZyl3SingleGraphic.h"

#include <cmath>
#include <numbers>

#include "ByteReader.h"

using graphic_objects::ByteReader;

namespace {

constexpr uint64_t kFillDefinitionSize = 46;

// The fill method a style byte asks for: 3 and 4 are 1 and 2 with a gradient.
int KindOfStyle(uint8_t style) {
  // Bit 0x02 clear gives 1, or 3 with bit 0x10. Bit 0x02 set gives 4 with bit 0x10, otherwise 2 or
  // 0 by bit 0x01. So style 0x12 gives 4, 0x03 gives 2 and 0x02 gives 0.
  if (!(style & 0x02)) return (style & 0x10) ? 3 : 1;
  if (style & 0x10) return 4;
  return (style & 0x01) ? 2 : 0;
}

RColor ColorOf(uint8_t red, uint8_t green, uint8_t blue) {
  // COLORREF keeps red in the low byte: red 1, green 2, blue 3 become 0x030201.
  return RColor(RSolidColor(COLORREF(red + 256u * green + 65536u * blue)));
}

// Parses the record stream into the graphic's model.
class StreamParser {
 public:
  StreamParser(RSingleGraphic& graphic, ByteReader& stream, bool& usesGradients)
      : fGraphic(graphic), fStream(stream), fUsesGradients(usesGradients) {}

  bool Parse(int count) {
    for (int i = 0; i < count; ++i) {
      if (!Record()) return false;
    }
    // The end mark is written only after every record has parsed, so its presence means a complete
    // list.
    fGraphic.fOperations.push_back(RSingleGraphic::kEndGraphic);
    return true;
  }

 private:
  // Reads one opcode byte and its operands. Records carry no length, so an unknown opcode cannot
  // be stepped over and ends the parse.
  bool Record() {
    const uint8_t opcode = fStream.U8();
    if (!fStream.Ok()) return false;
    switch (opcode) {
      case 1: return Polyline();
      case 2: return Rectangle();
      case 8: return Polygon();
      case 11: return Path();
      case 12: {
        const uint8_t value = fStream.U8();
        // Operations may be appended before the read is checked. That is harmless only because
        // Load undefines the whole graphic when the parser returns false.
        Append(RSingleGraphic::kPenWidth);
        fGraphic.fLongValues.push_back(value);
        return fStream.Ok();
      }
      case 13: {
        const uint8_t value = fStream.U8();
        Append(RSingleGraphic::kLineFlags);
        fGraphic.fShortValues.push_back(value);
        return fStream.Ok();
      }
      case 14:
      case 15: {
        const uint8_t red = fStream.U8(), green = fStream.U8(), blue = fStream.U8();
        const RColor color = ColorOf(red, green, blue);
        Append(opcode == 14 ? RSingleGraphic::kFillColor : RSingleGraphic::kPenColor);
        fGraphic.fColors.push_back(color);
        // A fill colour also ends gradient mode and is remembered for FillState. A pen colour
        // affects neither.
        if (opcode == 14) {
          fSolid = color;
          fGradientMode = false;
        }
        return fStream.Ok();
      }
      // Consumes its operand so that the next opcode is read from the right place, but adds
      // nothing to the model.
      case 16: return fStream.Skip(1);
      case 17: {
        fStream.Skip(1);
        const int16_t index = fStream.S16();
        Append(RSingleGraphic::kGradientFill);
        fGraphic.fGradientSelections.push_back(index);
        // Remembered so that FillState can select the same gradient again after a solid shape.
        fGradient = index;
        fGradientMode = true;
        fUsesGradients = true;
        return fStream.Ok();
      }
      case 18: return Ramps();
      case 19: return Fills();
      default: return false;
    }
  }

  void Append(RSingleGraphic::EOperation operation) { fGraphic.fOperations.push_back(operation); }

  // Appends the fill-state operation the kind needs and answers the model's kind.
  int16_t FillState(int kind) {
    // The model has one current fill, while each shape's style asks for solid or gradient. After a
    // gradient selection, a shape of kind 1 first gets a kFillColor with the last solid colour; a
    // following shape of kind 4 gets a kGradientFill with the last index and is stored as kind 2.
    // Kind 0 changes nothing. Callers must run this before appending the shape's own operation, or
    // the fill would change too late.
    if (kind == 1 || kind == 2) {
      if (fGradientMode) {
        Append(RSingleGraphic::kFillColor);
        fGraphic.fColors.push_back(fSolid);
        fGradientMode = false;
      }
    } else if (kind == 3 || kind == 4) {
      if (!fGradientMode) {
        Append(RSingleGraphic::kGradientFill);
        fGraphic.fGradientSelections.push_back(fGradient);
        fGradientMode = true;
      }
      kind -= 2;
    }
    return static_cast<int16_t>(kind);
  }

  // Decodes count points in the packing chosen by style bits 0x0C. The compact forms are relative
  // to fX and fY, which outlive the call, so the first point can depend on the previous shape.
  // Differences are subtracted, not added.
  bool ReadPoints(uint8_t style, int16_t count, std::vector<RRealPoint>& points) {
    const int format = style & 0x0C;
    // A negative count must be refused before the casts to unsigned types below.
    if (format == 12 || count < 0) return false;
    // Every point takes at least one byte.
    if (static_cast<uint64_t>(count) > fStream.Remaining()) return false;
    points.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count && fStream.Ok(); ++i) {
      if (format == 4) {
        fX = fStream.S16();
        fY = fStream.S16();
      } else if (format == 0) {
        const uint8_t first = fStream.U8();
        // The value 0x80 announces two absolute 16-bit coordinates, so an x difference of -128
        // cannot be written in this form. Otherwise the bytes 05 FE move x by -5 and y by +2.
        if (first == 0x80) {
          fX = fStream.S16();
          fY = fStream.S16();
        } else {
          fX -= static_cast<int8_t>(first);
          fY -= fStream.S8();
        }
      } else {
        const uint8_t first = fStream.U8();
        // Two byte values are escapes: 0xF0 for absolute coordinates and 0xFF for byte-sized
        // differences.
        if (first == 0xF0) {
          fX = fStream.S16();
          fY = fStream.S16();
        } else if (first == 0xFF) {
          fX -= fStream.S8();
          fY -= fStream.S8();
        } else {
          // Each half of the byte holds a difference biased by 7, giving moves from -8 to +7. From
          // (100, 100) the byte 0x95 leads to (98, 102).
          fX = fX - ((first >> 4) & 15) + 7;
          fY = fY - (first & 15) + 7;
        }
      }
      points.emplace_back(static_cast<float>(fX), static_cast<float>(fY));
    }
    return fStream.Ok();
  }

  // Filled shapes add one kind, one count and their points together, which keeps the three lists
  // in step.
  void AppendRun(int16_t kind, const std::vector<RRealPoint>& points) {
    fGraphic.fKinds.push_back(kind);
    fGraphic.fCounts.push_back(static_cast<int32_t>(points.size()));
    fGraphic.fPoints.insert(fGraphic.fPoints.end(), points.begin(), points.end());
  }

  bool Polyline() {
    const uint8_t style = fStream.U8();
    const int16_t count = fStream.S16();
    std::vector<RRealPoint> points;
    if (!fStream.Ok() || !ReadPoints(style, count, points)) return false;
    Append(RSingleGraphic::kPolyline);
    // A polyline has no fill, so it adds a count and points but no kind, and leaves the fill state
    // alone.
    fGraphic.fCounts.push_back(count);
    fGraphic.fPoints.insert(fGraphic.fPoints.end(), points.begin(), points.end());
    return true;
  }

  bool Rectangle() {
    const uint8_t style = fStream.U8();
    const int16_t x0 = fStream.S16(), y0 = fStream.S16(), x1 = fStream.S16(), y1 = fStream.S16();
    if (!fStream.Ok()) return false;
    const int16_t kind = FillState(KindOfStyle(style));
    Append(RSingleGraphic::kPolygon);
    const float l = x0, t = y0, r = x1, b = y1;
    // Stored as a closed polygon of five points, the first repeated at the end.
    AppendRun(kind, {{l, t}, {l, b}, {r, b}, {r, t}, {l, t}});
    // The second corner becomes the current point from which a following relative point is
    // measured.
    fX = x1;
    fY = y1;
    RRealRect box;
    // Only the first rectangle of a graphic is kept as its box, with the corners as read and not
    // sorted. The timepiece graphic takes its pivot from this box.
    if (!fGraphic.GetFirstBox(box)) fGraphic.SetFirstBox(RRealRect(l, t, r, b));
    return true;
  }

  bool Polygon() {
    const uint8_t style = fStream.U8();
    const int16_t count = fStream.S16();
    std::vector<RRealPoint> points;
    if (!fStream.Ok() || !ReadPoints(style, count, points)) return false;
    const int16_t kind = FillState(KindOfStyle(style));
    Append(RSingleGraphic::kPolygon);
    AppendRun(kind, points);
    return true;
  }

  bool Path() {
    const uint8_t style = fStream.U8();
    fStream.Skip(2);
    const int16_t count = fStream.S16();
    std::vector<EPathOperator> operators;
    // The operators come first, up to a zero byte, and the points follow them. Each L or B is
    // followed by one more byte, which goes into the operator list as it stands.
    for (;;) {
      const uint8_t code = fStream.U8();
      if (!fStream.Ok()) return false;
      if (code == 0) {
        operators.push_back(kEnd);
        break;
      }
      if (code == 'M') {
        operators.push_back(kMoveTo);
      } else if (code == 'C') {
        operators.push_back(kClose);
      } else if (code == 'L' || code == 'B') {
        operators.push_back(code == 'L' ? kLine : kBezier);
        operators.push_back(static_cast<EPathOperator>(fStream.U8()));
      } else {
        return false;
      }
    }
    std::vector<RRealPoint> points;
    if (!fStream.Ok() || !ReadPoints(style, count, points)) return false;
    const int16_t kind = FillState(KindOfStyle(style));
    Append(RSingleGraphic::kPathOperation);
    fGraphic.fPathOperators.insert(fGraphic.fPathOperators.end(), operators.begin(), operators.end());
    AppendRun(kind, points);
    return true;
  }

  bool Ramps() {
    const uint16_t count = fStream.U16();
    fUsesGradients = true;
    for (uint16_t i = 0; i < count && fStream.Ok(); ++i) {
      const int16_t type = fStream.S16();
      const uint16_t points = fStream.U16();
      // Each point takes 6 bytes: three for colour, one skipped, position and midpoint. Checking
      // the total first means the loop below cannot run out of data.
      if (!fStream.Ok() || uint64_t(points) * 6 > fStream.Remaining()) return false;
      RGradientRamp ramp;
      if (type == 0) ramp.SetType(kLinearGradient);
      if (type == 1) ramp.SetType(kRadialGradient);
      for (uint16_t p = 0; p < points; ++p) {
        const uint8_t red = fStream.U8(), green = fStream.U8(), blue = fStream.U8();
        fStream.Skip(1);
        // Both are percentages, so 50 becomes 0.5.
        const uint8_t position = fStream.U8(), midpoint = fStream.U8();
        ramp.Add(RGradientRampPoint(RSolidColor(COLORREF(red + 256u * green + 65536u * blue)), position / 100.0f,
                                    midpoint / 100.0f));
      }
      fGraphic.fRamps.push_back(ramp);
    }
    return fStream.Ok();
  }

  bool Fills() {
    const uint16_t count = fStream.U16();
    fUsesGradients = true;
    // The size is the sum of the fields read below: 2 + 4 + 2 + 4 + 2 + 4 + 4 + 24 = 46 bytes.
    if (!fStream.Ok() || uint64_t(count) * kFillDefinitionSize > fStream.Remaining()) return false;
    constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;
    for (uint16_t i = 0; i < count; ++i) {
      const int16_t rampIndex = fStream.S16();
      fStream.Skip(4);
      const int16_t angle = fStream.S16();
      const float length = fStream.F32();
      fStream.Skip(2);
      const int16_t originX = fStream.S16(), originY = fStream.S16();
      const int16_t hilightAngle = fStream.S16(), hilightValue = fStream.S16();
      float m[6];
      bool finite = std::isfinite(length);
      for (float& value : m) {
        value = fStream.F32();
        finite = finite && std::isfinite(value);
      }
      // A fill refers to a ramp by index, so the ramps must come earlier in the stream than the
      // fills that use them.
      if (rampIndex < 0 || static_cast<size_t>(rampIndex) >= fGraphic.fRamps.size() || !finite) return false;
      // Angles are stored in whole degrees and change sign on the way in: 90 becomes -pi/2.
      RGradientFill fill(fGraphic.fRamps[static_cast<size_t>(rampIndex)], -angle * kDegrees, length);
      fill.SetOrigin(RIntPoint(originX, originY));
      fill.SetHilight(-hilightAngle * kDegrees, static_cast<float>(hilightValue));
      const R2dTransform transform(m[0], m[1], m[2], m[3], m[4], m[5]);
      fill.SetTransform(transform);
      fill.SetBaseTransform(transform);
      fGraphic.fFills.push_back(fill);
    }
    return fStream.Ok();
  }

  RSingleGraphic& fGraphic;
  ByteReader& fStream;
  bool& fUsesGradients;
  // Mirrors which fill the operations emitted so far leave in force. Changing it without appending
  // the matching operation would make FillState skip a needed switch.
  bool fGradientMode = false;
  RColor fSolid = RColor(kBlack);
  int32_t fGradient = 0;
  // The current point, shared by the point-reading records and moved by rectangles too.
  int32_t fX = 0;
  int32_t fY = 0;
};

}  // namespace

// Answers the size the record gives for itself, or 0 when it is smaller than the header or larger
// than the data at hand. Length may exceed the record, as when several follow one another.
uint32_t RZyl3SingleGraphic::RecordSize(const uint8_t* data, uint32_t length) {
  if (!data || length < kHeaderSize) return 0;
  ByteReader header(data, kHeaderSize);
  const uint32_t size = header.U32();
  return size >= kHeaderSize && size <= length ? size : 0;
}

bool RZyl3SingleGraphic::IsValidHeader(const uint8_t* data, uint32_t length) const {
  if (RecordSize(data, length) == 0) return false;
  ByteReader header(data, kHeaderSize);
  const uint32_t recordSize = header.U32();
  const uint32_t plainSize = header.U32();
  const uint8_t packing = header.U8();
  header.Skip(1);
  const int16_t width = header.S16(), height = header.S16();
  const uint16_t records = header.U16();
  const uint32_t blockTable = header.U32();
  // A zero block table is accepted only for unpacked data.
  return recordSize && plainSize && width && height && records && (blockTable || packing == 0);
}

bool RZyl3SingleGraphic::Load(const uint8_t* data, uint32_t length, uint8_t loadOption, bool monochrome) {
  fUsesGradients = false;
  Undefine();
  SetGraphicSize(RRealSize());
  if (!IsValidHeader(data, length)) return false;
  ByteReader header(data, kHeaderSize);
  const uint32_t recordSize = header.U32();
  header.Skip(4);
  const uint8_t packing = header.U8();
  header.Skip(1);
  const int16_t width = header.S16(), height = header.S16();
  const int16_t records = header.S16();
  const uint32_t blockTable = header.U32(), skipped = header.U32();

  // Bounded by the record's own size, so parsing cannot run on into whatever follows it.
  ByteReader stream(data, recordSize);
  stream.Skip(kHeaderSize);
  // Packed data passes the header check but is refused here, as is a record count that is negative
  // when read as signed. The two lengths are added in 64 bits so that the sum cannot wrap.
  bool loaded = packing == 0 && records >= 0 && stream.Skip(uint64_t(blockTable) + skipped);
  if (loaded) {
    SetGraphicSize(RRealSize(width, height));
    SetMonochrome(monochrome);
    loaded = StreamParser(*this, stream, fUsesGradients).Parse(records);
  }
  if (!loaded) {
    Undefine();
    SetGraphicSize(RRealSize());
  }
  // Done on failure as well, so that no cached drawing of the previous content survives.
  SetLoadOption(loadOption);
  InvalidateRenderCache();
  return loaded;
}
