/*
 * Takes the graphic classes through their stored form: each type is created, given data made by
 * the graphic writer, written out and read back. Types() supplies one row per type, and the
 * creation and round-trip tests walk the same rows. The stream form is a 6-byte header, with a
 * little-endian length, a reserved byte and the monochrome flag, followed by the data. The
 * clipboard form puts 52 bytes before the same kind of data.
 */
#include <gtest/gtest.h>

#include "GraphicClipboardRecord.h"
#include "FrameworkErrors.h"
#include "RBufferStream.h"
#include "RStorage.h"
#include "RZyl3BannerGraphic.h"
#include "RZyl3BorderGraphic.h"
#include "RZyl3RuledLineGraphic.h"
#include "RZyl3SingleGraphic.h"
#include "RZyl3TimepieceGraphic.h"
#include "graphic_writer.h"

using namespace graphic_tool;

namespace {

Bytes Piece(int16_t width, int16_t height) {
  return SingleGraphicWriter(width, height).Rectangle(EShapeKind::kFill, 0, 0, width, height).Finish();
}

// A square filled through a ramp, so that a graphic holding it has to report UsesGradients().
Bytes GradientPiece() {
  return SingleGraphicWriter(10, 10)
      .Ramps({Ramp{0, {{0, 0, 0, 0, 50}}}})
      .Fills({Fill{}})
      .Gradient(0)
      .Rectangle(EShapeKind::kGradientFill, 0, 0, 10, 10)
      .Finish();
}

// Data each type loads, the class's chunk id and load option.
struct TypeCase {
  int32_t type;
  Bytes data;
  uint32_t chunk;
  uint8_t option;
};

// One row per type from 0 to 10. Types 4, 5, 7, 8 and 10 are composites, so their data carries
// whole pieces inside.
std::vector<TypeCase> Types() {
  return {{0, Piece(10, 10), 0x02160001, 1},
          {1, Piece(20, 10), 0x02160001, 1},
          {2, Piece(10, 20), 0x02160001, 1},
          {3, GradientPiece(), 0x02160001, 1},
          {4, Border(1, {0, 0, 0}, {Piece(10, 10)}), 0x02160006, 1},
          {5, RuledLine(5, 1, {Piece(10, 10), GradientPiece()}), 0x02160005, 1},
          {6, Piece(30, 20), 0x02160008, 0},
          {7, Banner(1, 1, {Piece(10, 10)}), 0x02160003, 0},
          {8, Banner(1, 0, {Piece(10, 10)}), 0x02160004, 0},
          {9, Piece(10, 10), 0x02160009, 1},
          {10, Timepiece(3, {Piece(10, 10), Piece(10, 10)}), 0x02160007, 0}};
}

TEST(GraphicCreate, TypesMakeTheirClasses) {
  for (int32_t type : {11, -1, 1000}) EXPECT_EQ(RZyl3Graphic::Create(type), nullptr) << type;
  for (int32_t type : {0, 1, 2, 3})
    EXPECT_NE(dynamic_cast<RZyl3SingleGraphic*>(RZyl3Graphic::Create(type).get()), nullptr);
  EXPECT_NE(dynamic_cast<RZyl3HorizontalBannerGraphic*>(RZyl3Graphic::Create(7).get()), nullptr);
  EXPECT_NE(dynamic_cast<RBannerGraphic*>(RZyl3Graphic::Create(8)->GetGraphic()), nullptr);
  for (const TypeCase& c : Types()) {
    std::unique_ptr<RZyl3Graphic> graphic = RZyl3Graphic::Create(c.type);
    ASSERT_NE(graphic, nullptr);
    EXPECT_EQ(graphic->GetChunkId(), c.chunk) << c.type;
    EXPECT_EQ(graphic->GetLoadOption(), c.option) << c.type;
    EXPECT_NE(graphic->GetGraphic(), nullptr);
    // The type's parity serves as the monochrome flag, so both values are tried: type 3 is loaded
    // as monochrome, type 4 is not.
    EXPECT_TRUE(graphic->SetData(c.data.data(), uint32_t(c.data.size()), c.type % 2)) << c.type;
    EXPECT_EQ(graphic->GetGraphic()->IsMonochrome(), c.type % 2 == 1) << c.type;
    // Type 5 counts here because its second piece is the gradient one.
    EXPECT_EQ(graphic->UsesGradients(), c.type == 3 || c.type == 5) << c.type;
  }
  // Composites keep the base's proportions.
  EXPECT_FLOAT_EQ(RZyl3Graphic::Create(4)->GetGraphic()->GetAspectRatio(), 1.0f);
}

TEST(GraphicStoredForm, WriteThenReadGivesTheSameData) {
  for (const TypeCase& c : Types()) {
    std::unique_ptr<RZyl3Graphic> graphic = RZyl3Graphic::Create(c.type);
    graphic->SetData(c.data.data(), uint32_t(c.data.size()), true);
    RBufferStream stream;
    RStorage storage(&stream);
    graphic->Write(storage);
    ASSERT_EQ(stream.GetSize(), 6 + c.data.size());
    EXPECT_EQ(stream.GetBuffer()[4], 0);
    EXPECT_EQ(stream.GetBuffer()[5], 1);
    stream.SeekAbsolute(0);
    std::unique_ptr<RZyl3Graphic> back = RZyl3Graphic::Create(c.type);
    EXPECT_TRUE(back->Read(storage)) << c.type;
    EXPECT_EQ(back->GetData(), c.data);
    EXPECT_TRUE(back->GetMonochromeFlag());
  }
}

TEST(GraphicStoredForm, EmptyReservedAndDamagedForms) {
  RZyl3SingleGraphic empty;
  RBufferStream stream;
  RStorage storage(&stream);
  empty.Write(storage);
  // With no data the header is still written, and reading it back reports false.
  EXPECT_EQ(stream.GetSize(), 6u);
  stream.SeekAbsolute(0);
  RZyl3SingleGraphic back;
  EXPECT_FALSE(back.Read(storage));

  // The reserved byte is skipped; a length past the end is the storage's error, before
  // any huge block is made.
  const Bytes piece = Piece(10, 10);
  // The length goes into the first byte alone, which holds while the piece is under 256 bytes.
  // 0x5A puts a non-zero value in the reserved byte.
  Bytes stored = {uint8_t(piece.size()), 0, 0, 0, 0x5A, 0};
  stored.insert(stored.end(), piece.begin(), piece.end());
  RBufferStream reserved(stored.data(), YStreamLength(stored.size()));
  RStorage reading(&reserved);
  EXPECT_TRUE(back.Read(reading));
  EXPECT_EQ(back.fOperations, (std::vector<int32_t>{5, 7}));

  // Read as little-endian the length is 0xF0FFFFFF, but only three bytes follow the header.
  const Bytes huge = {0xFF, 0xFF, 0xFF, 0xF0, 0, 0, 1, 2, 3};
  RBufferStream cut(huge.data(), YStreamLength(huge.size()));
  RStorage cutReading(&cut);
  EXPECT_THROW(back.Read(cutReading), YException);
}

TEST(GraphicStoredForm, ReadOnAGraphicWithDataStartsClean) {
  RZyl3SingleGraphic graphic;
  const Bytes first = Piece(10, 10);
  graphic.SetData(first.data(), uint32_t(first.size()), false);
  RZyl3SingleGraphic other;
  const Bytes second = SingleGraphicWriter(5, 5).FillColor(1, 1, 1).Finish();
  other.SetData(second.data(), uint32_t(second.size()), false);
  RBufferStream stream;
  RStorage storage(&stream);
  other.Write(storage);
  stream.SeekAbsolute(0);
  EXPECT_TRUE(graphic.Read(storage));
  // Only the second graphic's operations remain; had the first one's been kept, its 5 would stand
  // in front.
  EXPECT_EQ(graphic.fOperations, (std::vector<int32_t>{2, 7}));
  EXPECT_EQ(graphic.GetData(), second);
}

TEST(GraphicClipboard, RecordRoundTrip) {
  RZyl3BackdropGraphic backdrop;
  const Bytes data = Piece(30, 20);
  backdrop.SetData(data.data(), uint32_t(data.size()), true);
  const std::vector<uint8_t> record = MakeGraphicClipboardRecord(backdrop);
  ASSERT_EQ(record.size(), 52 + data.size());
  // Byte 36 holds the low byte of the data size and byte 46 the monochrome flag. With a size below
  // 256 these are the only two of the 52 that are not zero, as the count below demands.
  EXPECT_EQ(record[36], data.size());
  EXPECT_EQ(record[46], 1);
  EXPECT_EQ(record[49], 0);
  EXPECT_EQ(std::count(record.begin(), record.begin() + 52, 0), 52 - 2);

  // Pasting makes a single graphic even from a backdrop, so the chunk id changes while data and
  // flag stay.
  std::unique_ptr<RZyl3SingleGraphic> pasted = ReadGraphicClipboardRecord(record.data(), record.size());
  ASSERT_NE(pasted, nullptr);
  EXPECT_EQ(pasted->GetData(), data);
  EXPECT_TRUE(pasted->IsMonochrome());
  EXPECT_EQ(pasted->GetChunkId(), RZyl3SingleGraphic::kChunkId);

  // One byte short of the full record is refused, and so is a record that ends inside the 52 bytes
  // before the data.
  EXPECT_EQ(ReadGraphicClipboardRecord(record.data(), record.size() - 1), nullptr);
  EXPECT_EQ(ReadGraphicClipboardRecord(record.data(), 40), nullptr);
  std::vector<uint8_t> bad = record;
  // This spoils byte 14 of the graphic data; the sizes still agree, so the refusal comes from the
  // data itself.
  bad[52 + 14] = 0;
  EXPECT_EQ(ReadGraphicClipboardRecord(bad.data(), bad.size()), nullptr);
}

}  // namespace
