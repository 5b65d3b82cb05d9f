// The stored run of a headline record, byte by byte, and what reading it back
// corrects.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "ByteArchive.h"
#include "HeadlineColors.h"
#include "RFontList.h"
#include "YHeadlineData.h"

namespace {

// Builds a record whose values show how each kind of field is narrowed. An orientation of 0x12345
// keeps just 0x2345 in 16 bits, a vanishing point of 100000 saturates to 32767, and negative
// angles and scales test the sign. Fields that reading replaces get values unlike their
// replacements, such as a fill ratio of 0.5. Both tests of the layout and the read-back expect
// these exact numbers, so a change here has to be carried into them.
YHeadlineData EdgeRecord() {
  YHeadlineData data;
  data.face.fontName = "Techno";
  data.face.orientation = 0x12345;
  data.face.bold = true;
  data.face.underline = true;
  data.face.justification = 3;
  data.face.compensation = 2;
  data.face.compensationDegree = 1.5f;
  data.face.kerning = true;
  data.face.lineScales[0] = -1;
  data.face.lineScales[1] = 2;
  data.face.lineScales[2] = 300;
  data.face.hideEmptyFrame = true;
  data.shape.shapeType = 6;
  data.shape.shapeId = 0xFFFF;
  data.shape.shearAngle = -45;
  data.shape.shearRotation = 89;
  data.shape.alternationAmount = 0.25f;
  data.shape.distort = true;
  // Stored as 0 but read back as 2, so the two tests expect different values for it.
  data.shape.textPlacement = 0;
  data.shape.pathFillRatio = 0.5f;
  data.outline.fillColor = MakeTwoColorGradient(RSolidColor(kRed), RSolidColor(kBlue), 0);
  data.outline.outlineStyle = 17;
  data.outline.lineWeight = 4;
  data.outline.strokeColor = RSolidColor(kRed);
  data.outline.shadowColor = RSolidColor(kGreen);
  data.outline.highlightColor = RSolidColor(kWhite);
  data.outline.effectOutlineColor = RSolidColor(kYellow);
  data.effects.effectColor = RColor(RSolidColor(kBlue));
  data.effects.effect = 6;
  data.effects.stageCount = 100;
  // One coordinate past each end of the 16-bit range: they are stored as 0x7FFF and 0x8000.
  data.effects.effectVanishingPoint = RIntPoint(100000, -100000);
  data.effects.effectDepth = 0.5f;
  data.effects.effectBlend = true;  // not stored: the colour is solid
  data.effects.shadowColor = MakeTwoColorGradient(RSolidColor(kBlack), RSolidColor(kWhite), 2);
  data.effects.shadowType = 2;
  data.effects.shadowVanishingPoint = RIntPoint(-5, 7);
  data.effects.shadowDepth = 0.25f;
  data.effects.shadowBlendColor = RSolidColor(kCyan);
  // A transparent colour takes a single type byte, 0, in the run, which is why the behind effect
  // follows at b + 1.
  data.behind.behindColor = RColor();
  data.behind.behindEffect = 5;
  data.behind.behindShadowColor = RSolidColor(kDarkGray);
  data.behind.behindHighlightColor = RSolidColor(kLightGray);
  data.readyMadeNumber = 0x00010002;
  data.text = "Ciao\nMondo";
  return data;
}

// Joins `size` bytes with the lowest first, starting from the last one: 45 23 gives 0x2345. The
// result is not sign-extended, so a stored -45 has to be compared as 0xFFD3. A run that is too
// short makes at() throw instead of reading past its end.
uint64_t Field(const std::vector<uint8_t>& bytes, size_t offset, int size) {
  uint64_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = (value << 8) | bytes.at(offset + static_cast<size_t>(i));
  return value;
}

// Copies the bit pattern, so that a stored float can be compared as an integer field without
// rounding.
uint32_t FloatBits(float value) {
  uint32_t bits = 0;
  std::memcpy(&bits, &value, 4);
  return bits;
}

// The alternation amount and the depths are floats in the record but take 8 bytes in the run.
// Values such as 0.25 and 0.5 are exact in both widths, so their patterns can be stated outright.
uint64_t DoubleBits(double value) {
  uint64_t bits = 0;
  std::memcpy(&bits, &value, 8);
  return bits;
}

// Catches a field in the wrong place or width, a byte not kept in a 16-bit field's low
// half, a vanishing point that wraps instead of saturating, a reserved field not zero.
TEST(HeadlineRecord, EdgeValuesLieAtTheirOffsets) {
  RByteArchive archive;
  WriteHeadlineRecord(archive, EdgeRecord());
  const std::vector<uint8_t>& bytes = archive.Bytes();
  // The gradient fill colour's size is the framework's: find what follows it.
  RByteArchive colour;
  // Written alone, the colour shows how many bytes it takes inside the record.
  EdgeRecord().outline.fillColor.Write(colour);
  const size_t fill = colour.Bytes().size();
  RByteArchive shadow;
  EdgeRecord().effects.shadowColor.Write(shadow);
  const size_t shade = shadow.Bytes().size();
  // From here on offsets are relative, because two gradients of unfixed length lie in the run. The
  // effect colour is solid and takes 5 bytes, a type and a 4-byte value, so the effect is at e + 5
  // and the fixed part up to the shadow colour is 29 bytes.
  const size_t o = 74 + fill;  // the outline style
  const size_t e = o + 28;     // the effect colour
  const size_t s = e + 29;     // the shadow colour
  const size_t b = s + shade + 26;  // the behind colour

  struct Case {
    size_t offset;
    int size;
    uint64_t value;
  } cases[] = {
      {0, 4, 6},           {10, 2, 0x2345},     {12, 2, 1},          {14, 2, 0},
      {16, 2, 1},          {18, 2, 3},          {20, 2, 2},          {22, 4, FloatBits(1.5f)},
      {26, 2, 1},          {28, 2, 0},          {30, 2, 0xFFFF},     {32, 2, 2},
      {34, 2, 300},        {36, 2, 1},          {38, 2, 0},          {40, 8, 0},
      {48, 2, 6},          {50, 2, 0xFFFF},     {52, 2, 0xFFD3},     {54, 2, 89},
      {56, 8, DoubleBits(0.25)}, {64, 2, 1},    {66, 2, 0},          {68, 2, 0},
      {70, 4, 0},          {74, 1, 2},          {o, 2, 17},          {o + 2, 2, 4},
      {o + 4, 4, 0x0000FF}, {o + 20, 8, 0},     {e, 1, 1},           {e + 1, 4, 0xFF0000},
      {e + 5, 2, 6},       {e + 7, 2, 100},     {e + 9, 2, 0x7FFF},  {e + 11, 2, 0x8000},
      {e + 13, 8, DoubleBits(0.5)}, {e + 21, 8, 0}, {s, 1, 2},       {s + shade, 2, 2},
      {s + shade + 2, 2, 0xFFFB}, {s + shade + 4, 2, 7}, {s + shade + 6, 8, DoubleBits(0.25)},
      {s + shade + 14, 4, 0xFFFF00}, {s + shade + 18, 8, 0}, {b, 1, 0}, {b + 1, 2, 5},
      {b + 11, 8, 0},      {b + 19, 4, 0x00010002}, {b + 23, 4, 10}, {b + 37, 8, 0},
  };
  // Field widths matter as much as offsets here: a field written too wide shifts those after it,
  // and the later cases fail too.
  for (const Case& c : cases)
    EXPECT_EQ(Field(bytes, c.offset, c.size), c.value) << "offset " << c.offset;
  // The length 10 at b + 23 is followed by the text itself, with its line break kept as one byte.
  // The cases above have already reached b + 44 through at(), so the run is long enough for this
  // direct access.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[b + 27]), 10), "Ciao\nMondo");
  // The text ends at b + 37 and 8 zero bytes close the run, which gives b + 45.
  EXPECT_EQ(bytes.size(), b + 45);
}

// Catches a field read back in the wrong width or sign, and the listed corrections:
// text placement 0 read as 2, the fill ratio 0.9, blend flags from the colours,
// vanishing points saturated.
TEST(HeadlineRecord, ReadsBackEqualButForTheListedDifferences) {
  const YHeadlineData written = EdgeRecord();
  RByteArchive archive;
  WriteHeadlineRecord(archive, written);
  RByteArchive reader(archive.Bytes());
  YHeadlineData read;
  ReadHeadlineRecord(reader, read, false);
  // Reading must use up exactly what was written; a field skipped at the end would show only here.
  EXPECT_EQ(reader.Position(), archive.Bytes().size());

  EXPECT_EQ(read.face.fontName, written.face.fontName);
  EXPECT_EQ(read.face.orientation, 0x2345);
  EXPECT_TRUE(read.face.bold);
  EXPECT_FALSE(read.face.italic);
  EXPECT_TRUE(read.face.underline);
  EXPECT_EQ(read.face.justification, 3);
  EXPECT_EQ(read.face.compensation, 2);
  EXPECT_EQ(read.face.compensationDegree, 1.5f);
  EXPECT_TRUE(read.face.kerning);
  EXPECT_EQ(read.face.lineScales[0], -1);
  EXPECT_EQ(read.face.lineScales[2], 300);
  EXPECT_TRUE(read.face.hideEmptyFrame);
  EXPECT_EQ(read.shape.shapeType, 6);
  // The same 16 bits, 0xFFFF, come back as 65535 for the shape id but as -1 for the first line
  // scale, so the two need different signedness when read.
  EXPECT_EQ(read.shape.shapeId, 65535);
  EXPECT_EQ(read.shape.shearAngle, -45);
  EXPECT_EQ(read.shape.shearRotation, 89);
  EXPECT_EQ(read.shape.alternationAmount, 0.25f);
  EXPECT_EQ(read.shape.textPlacement, 2);
  EXPECT_EQ(read.shape.pathFillRatio, 0.9f);
  EXPECT_EQ(read.outline.fillColor, written.outline.fillColor);
  EXPECT_EQ(read.outline.outlineStyle, 17);
  EXPECT_EQ(read.outline.effectOutlineColor, RSolidColor(kYellow));
  // Written as true with a solid colour, while the shadow's flag was left false with a gradient:
  // both come back reversed, since the colours decide.
  EXPECT_FALSE(read.effects.effectBlend);
  EXPECT_TRUE(read.effects.shadowBlend);
  EXPECT_EQ(read.effects.effectVanishingPoint, RIntPoint(32767, -32768));
  EXPECT_EQ(read.effects.shadowVanishingPoint, RIntPoint(-5, 7));
  EXPECT_EQ(read.effects.shadowColor, written.effects.shadowColor);
  EXPECT_EQ(read.effects.shadowBlendColor, RSolidColor(kCyan));
  EXPECT_TRUE(read.behind.behindColor.IsTransparent());
  EXPECT_EQ(read.behind.behindEffect, 5);
  EXPECT_EQ(read.readyMadeNumber, 0x00010002u);
  EXPECT_EQ(read.text, written.text);
}

// Catches a short record applied in part, and a font check that lists installed faces
// or wipes a chosen substitute.
TEST(HeadlineRecord, ShortDataThrowsAndMissingFacesAreListedOnce) {
  RByteArchive archive;
  YHeadlineData record = EdgeRecord();
  record.face.fontName = "Carattere Che Non C'\xE8";
  WriteHeadlineRecord(archive, record);
  std::vector<uint8_t> cut = archive.Bytes();
  // Three bytes fewer cut into the closing 8 zero bytes, after the text, so even this last field
  // has to be read for the error to appear.
  cut.resize(cut.size() - 3);
  RByteArchive shortReader(cut);
  YHeadlineData read;
  EXPECT_THROW(ReadHeadlineRecord(shortReader, read, false), YException);

  // The substitution list is shared by the whole process, so it is emptied before use and again at
  // the end to keep entries out of other tests.
  RFontList::ClearFontSubstitutionList();
  // With a substitute already chosen for the missing face, a checked read must leave that choice
  // alone.
  RFontList::AddFontSubstitution(static_cast<const char*>(record.face.fontName), "DejaVu Sans");
  RByteArchive reader(archive.Bytes());
  ReadHeadlineRecord(reader, read, true);
  EXPECT_EQ(RFontList::GetFontSubstitution(static_cast<const char*>(record.face.fontName)), "DejaVu Sans");
  // Emptied again, so that the next read meets the missing face with no entry and has to add one
  // itself.
  RFontList::ClearFontSubstitutionList();
  RByteArchive again(archive.Bytes());
  ReadHeadlineRecord(again, read, true);
  const auto listed = RFontList::GetFontSubstitutionList();
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].first, static_cast<const char*>(record.face.fontName));
  EXPECT_EQ(read.face.fontName, record.face.fontName);
  RFontList::ClearFontSubstitutionList();
}

// Catches a stored depth that is not a number, infinite, huge or negative taken as it
// is: it freezes the drawing of a stack or an extrusion. The ends 0 and 1 are kept.
TEST(HeadlineRecord, ADepthOutsideZeroToOneIsADamagedRecord) {
  // 1.001 lies just past the upper end, while 0 and 1 are the ends that must still be read.
  const float values[] = {NAN, INFINITY, 1e9f, 1.001f, -0.5f, 0.0f, 1.0f};
  for (const bool shadow : {false, true})
    for (const float value : values) {
      SCOPED_TRACE(testing::Message() << (shadow ? "shadow " : "effect ") << value);
      YHeadlineData record = EdgeRecord();
      (shadow ? record.effects.shadowDepth : record.effects.effectDepth) = value;
      RByteArchive archive;
      // The bad depth has to get through the writer unchanged, as the check under test belongs to
      // reading.
      WriteHeadlineRecord(archive, record);
      RByteArchive reader(archive.Bytes());
      YHeadlineData read;
      // NaN equals neither end, so it goes on to the branch that expects an error.
      if (value == 0.0f || value == 1.0f) {
        EXPECT_NO_THROW(ReadHeadlineRecord(reader, read, false));
        continue;
      }
      try {
        ReadHeadlineRecord(reader, read, false);
        // Unlike FAIL, this does not leave the test, so the remaining values are still tried.
        ADD_FAILURE() << "read";
      } catch (YException code) {
        // The run is complete here, so the code must name damage and not the end of data.
        EXPECT_EQ(code, kErrDamagedFile);
      }
    }
}

}  // namespace
