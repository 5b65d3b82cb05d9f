/*
 * Writes and reads a headline as one run of values without field tags, so the order and width of
 * the values are the format. The reader must consume just what the writer put out, reserved zeros
 * included: one added or dropped value shifts everything after it. Small helpers store whole
 * numbers and flags in 16 bits, and the reader picks signed or unsigned for each field. A few
 * fields are not stored and are set while reading.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "FrameworkErrors.h"
#include "RFont.h"
#include "RFontList.h"
#include "YHeadlineData.h"

namespace {

// Keeps the low 16 bits: -45 is stored as 65491, which ReadSignedShort turns back into -45 but
// ReadUnsignedShort would not.
void WriteShort(RArchive& archive, int32_t value) { archive << static_cast<uint16_t>(value & 0xFFFF); }
void WriteFlag(RArchive& archive, bool value) { archive << static_cast<uint16_t>(value ? 1 : 0); }
// Clamps where WriteShort would wrap: 40000 is stored as 32767, not as a pattern that reads back
// as -25536.
void WriteSaturatedShort(RArchive& archive, int32_t value) {
  archive << static_cast<int16_t>(std::clamp<int32_t>(value, INT16_MIN, INT16_MAX));
}
void WriteReservedShort(RArchive& archive) { archive << static_cast<uint16_t>(0); }
void WriteReservedLong(RArchive& archive) { archive << static_cast<uint32_t>(0); }

int32_t ReadUnsignedShort(RArchive& archive) {
  uint16_t value = 0;
  archive >> value;
  return value;
}
int32_t ReadSignedShort(RArchive& archive) {
  int16_t value = 0;
  archive >> value;
  return value;
}
// Takes the full 16 bits but tests the low byte, so 0x0100 reads as false.
bool ReadFlag(RArchive& archive) { return (ReadUnsignedShort(archive) & 0xFF) != 0; }
void SkipShort(RArchive& archive) { ReadUnsignedShort(archive); }
void SkipLong(RArchive& archive) {
  uint32_t ignored = 0;
  archive >> ignored;
}
float ReadDoubleAsFloat(RArchive& archive) {
  double value = 0;
  archive >> value;
  return static_cast<float>(value);
}
// A depth, a fraction of the line height from 0 to 1; any other value is damage.
float ReadDepth(RArchive& archive) {
  const float depth = ReadDoubleAsFloat(archive);
  // Written as a negation so that NaN, which fails both comparisons, is refused too.
  if (!(depth >= 0.0f && depth <= 1.0f)) throw YException(kErrDamagedFile);
  return depth;
}
RColor ReadColor(RArchive& archive) {
  RColor color;
  color.Read(archive);
  return color;
}
RSolidColor ReadSolid(RArchive& archive) {
  RSolidColor color;
  archive >> color;
  return color;
}

}  // namespace

void WriteHeadlineRecord(RArchive& archive, const YHeadlineData& data) {
  const YHeadlineFaceData& face = data.face;
  archive << face.fontName;
  WriteShort(archive, face.orientation);
  WriteFlag(archive, face.bold);
  WriteFlag(archive, face.italic);
  WriteFlag(archive, face.underline);
  WriteShort(archive, face.justification);
  WriteShort(archive, face.compensation);
  // Streamed in the field's own type, so changing that type would change the record.
  archive << face.compensationDegree;
  WriteFlag(archive, face.kerning);
  WriteFlag(archive, face.leading);
  // No count is written: the reader loops over the same container, so its size is part of the
  // format.
  for (int16_t scale : face.lineScales) archive << scale;
  WriteFlag(archive, face.hideEmptyFrame);
  // Ten reserved bytes end the face section; the reader skips them in the same steps of 2, 4 and
  // 4.
  WriteReservedShort(archive);
  WriteReservedLong(archive);
  WriteReservedLong(archive);

  const YHeadlineShapeData& shape = data.shape;
  WriteShort(archive, shape.shapeType);
  WriteShort(archive, shape.shapeId);
  WriteShort(archive, shape.shearAngle);
  WriteShort(archive, shape.shearRotation);
  // Widened to double here and narrowed on reading, which gives back the same float.
  archive << static_cast<double>(shape.alternationAmount);
  WriteFlag(archive, shape.distort);
  WriteShort(archive, shape.textPlacement);
  WriteReservedShort(archive);
  WriteReservedLong(archive);

  const YHeadlineOutlineData& outline = data.outline;
  outline.fillColor.Write(archive);
  WriteShort(archive, outline.outlineStyle);
  WriteShort(archive, outline.lineWeight);
  archive << outline.strokeColor << outline.shadowColor << outline.highlightColor << outline.effectOutlineColor;
  WriteReservedLong(archive);
  WriteReservedLong(archive);

  const YHeadlineEffectsData& effects = data.effects;
  // effectBlend has no slot; reading derives it from the kind of effectColor, and shadowBlend
  // likewise from shadowColor.
  effects.effectColor.Write(archive);
  WriteShort(archive, effects.effect);
  WriteShort(archive, effects.stageCount);
  WriteSaturatedShort(archive, effects.effectVanishingPoint.x);
  WriteSaturatedShort(archive, effects.effectVanishingPoint.y);
  archive << static_cast<double>(effects.effectDepth);
  WriteReservedLong(archive);
  WriteReservedLong(archive);
  effects.shadowColor.Write(archive);
  WriteShort(archive, effects.shadowType);
  WriteSaturatedShort(archive, effects.shadowVanishingPoint.x);
  WriteSaturatedShort(archive, effects.shadowVanishingPoint.y);
  archive << static_cast<double>(effects.shadowDepth);
  archive << effects.shadowBlendColor;
  WriteReservedLong(archive);
  WriteReservedLong(archive);

  const YHeadlineBehindData& behind = data.behind;
  behind.behindColor.Write(archive);
  WriteShort(archive, behind.behindEffect);
  archive << behind.behindShadowColor << behind.behindHighlightColor;
  WriteReservedLong(archive);
  WriteReservedLong(archive);

  archive << data.readyMadeNumber;
  archive << data.text;
  WriteReservedLong(archive);
  WriteReservedLong(archive);
}

// Fills data as it goes, so when a depth is refused the fields before it have already been
// overwritten.
void ReadHeadlineRecord(RArchive& archive, YHeadlineData& data, bool checkFont) {
  YHeadlineFaceData& face = data.face;
  archive >> face.fontName;
  face.orientation = ReadUnsignedShort(archive);
  face.bold = ReadFlag(archive);
  face.italic = ReadFlag(archive);
  face.underline = ReadFlag(archive);
  face.justification = ReadUnsignedShort(archive);
  face.compensation = ReadUnsignedShort(archive);
  archive >> face.compensationDegree;
  face.kerning = ReadFlag(archive);
  face.leading = ReadFlag(archive);
  for (int16_t& scale : face.lineScales) archive >> scale;
  face.hideEmptyFrame = ReadFlag(archive);
  SkipShort(archive);
  SkipLong(archive);
  SkipLong(archive);
  // A missing font is only handed to RFontList; its name stays in the record and reading
  // continues.
  if (checkFont && !RFont::IsFontOnSystem(static_cast<const char*>(face.fontName)))
    RFontList::AddMissingFont(static_cast<const char*>(face.fontName));

  YHeadlineShapeData& shape = data.shape;
  shape.shapeType = ReadUnsignedShort(archive);
  shape.shapeId = ReadUnsignedShort(archive);
  // Signed, as shear angles can be negative; the type and id above are read as unsigned.
  shape.shearAngle = ReadSignedShort(archive);
  shape.shearRotation = ReadSignedShort(archive);
  shape.alternationAmount = ReadDoubleAsFloat(archive);
  shape.distort = ReadFlag(archive);
  shape.textPlacement = ReadUnsignedShort(archive);
  // A stored 0 becomes 2, and is written as 2 when the record is saved again.
  if (shape.textPlacement == 0) shape.textPlacement = 2;
  SkipShort(archive);
  SkipLong(archive);
  // Not in the record, so any other ratio is lost over a save and load.
  shape.pathFillRatio = 0.9f;

  YHeadlineOutlineData& outline = data.outline;
  outline.fillColor = ReadColor(archive);
  outline.outlineStyle = ReadUnsignedShort(archive);
  outline.lineWeight = ReadUnsignedShort(archive);
  outline.strokeColor = ReadSolid(archive);
  outline.shadowColor = ReadSolid(archive);
  outline.highlightColor = ReadSolid(archive);
  outline.effectOutlineColor = ReadSolid(archive);
  SkipLong(archive);
  SkipLong(archive);

  YHeadlineEffectsData& effects = data.effects;
  effects.effectColor = ReadColor(archive);
  effects.effect = ReadUnsignedShort(archive);
  effects.stageCount = ReadUnsignedShort(archive);
  effects.effectVanishingPoint.x = ReadSignedShort(archive);
  effects.effectVanishingPoint.y = ReadSignedShort(archive);
  effects.effectDepth = ReadDepth(archive);
  SkipLong(archive);
  SkipLong(archive);
  // Must follow the reading of effectColor, from which it is derived: a gradient means a blend.
  effects.effectBlend = effects.effectColor.GetColorType() == RColor::kGradient;
  effects.shadowColor = ReadColor(archive);
  effects.shadowType = ReadUnsignedShort(archive);
  effects.shadowVanishingPoint.x = ReadSignedShort(archive);
  effects.shadowVanishingPoint.y = ReadSignedShort(archive);
  effects.shadowDepth = ReadDepth(archive);
  effects.shadowBlendColor = ReadSolid(archive);
  SkipLong(archive);
  SkipLong(archive);
  effects.shadowBlend = effects.shadowColor.GetColorType() == RColor::kGradient;

  YHeadlineBehindData& behind = data.behind;
  behind.behindColor = ReadColor(archive);
  behind.behindEffect = ReadUnsignedShort(archive);
  behind.behindShadowColor = ReadSolid(archive);
  behind.behindHighlightColor = ReadSolid(archive);
  SkipLong(archive);
  SkipLong(archive);

  archive >> data.readyMadeNumber;
  archive >> data.text;
  // The last eight reserved bytes are consumed too, leaving the archive at whatever follows the
  // record.
  SkipLong(archive);
  SkipLong(archive);
}
