#include "RPrinter.h"

#include <gtest/gtest.h>

#include "FrameworkErrors.h"
#include "PrintingTestSupport.h"
#include "RBufferStream.h"
#include "RPrintManager.h"
#include "RStorage.h"

namespace {

class RPrinterTest : public ::testing::Test {
 protected:
  void SetUp() override { printing_test::UseNoCupsServer(folder); }
  zyl::testing::TemporaryFolder folder;
  RPrinter printer;  // "PDF": every paper, quarter-inch margins
};

// Catches sheets or printable areas that are wrong, not turned, or not calibrated.
TEST_F(RPrinterTest, PaperGeometryByPaperAndOrientation) {
  struct Case {
    int paper;
    int orientation;
    RRect<long> sheet;
    RRect<long> printable;
  } cases[] = {
      {RPrinter::kLetter, RPrinter::kTall, {0, 0, 12240, 15840}, {360, 360, 11880, 15480}},
      {RPrinter::kLetter, RPrinter::kWide, {0, 0, 15840, 12240}, {360, 360, 15480, 11880}},
      {RPrinter::kA4, RPrinter::kTall, {0, 0, 11906, 16838}, {360, 360, 11546, 16478}},
      {RPrinter::kA4, RPrinter::kWide, {0, 0, 16838, 11906}, {360, 360, 16478, 11546}},
      {RPrinter::kTabloid, RPrinter::kTall, {0, 0, 15840, 24480}, {360, 360, 15480, 24120}},
      {9, RPrinter::kTall, {0, 0, 12240, 15840}, {360, 360, 11880, 15480}},  // unknown: Letter
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "paper " << c.paper << " orientation " << c.orientation);
    EXPECT_EQ(printer.CalcPaperRect(c.paper, c.orientation != 0), c.sheet);
    EXPECT_EQ(printer.GetPrintableArea(c.paper, c.orientation), c.printable);
    EXPECT_EQ(printer.GetAdjustedPrintableArea(c.paper, c.orientation), c.printable);
  }
  EXPECT_TRUE(printer.IsPaperSupported(RPrinter::kB5));
  EXPECT_FALSE(printer.IsPaperSupported(6));
  EXPECT_EQ(RPrinter::GetPaperName(RPrinter::kA4), RMBCString("A4"));
}

// Catches a calibration applied to the wrong orientation or edge, or one that may push
// the area off the sheet.
TEST_F(RPrinterTest, CalibrationMovesEachEdgeOfItsOrientation) {
  printer.SetCalibration(RPrinter::kTall, {45, 90, 0, -45});
  EXPECT_EQ(printer.GetAdjustedPrintableArea(RPrinter::kLetter, RPrinter::kTall), RRect<long>(405, 450, 11880, 15525));
  EXPECT_EQ(printer.GetAdjustedPrintableArea(RPrinter::kLetter, RPrinter::kWide), RRect<long>(360, 360, 15480, 11880));
  EXPECT_EQ(printer.GetPrintableArea(RPrinter::kLetter, RPrinter::kTall), RRect<long>(360, 360, 11880, 15480));
  printer.SetCalibration(RPrinter::kWide, {-2000, 0, 0, 0});
  EXPECT_EQ(printer.GetAdjustedPrintableArea(RPrinter::kA4, RPrinter::kWide), RRect<long>(0, 360, 16478, 11546));
}

// Catches a preference that is not restored when an exception passes, and wrong
// previous or chosen values.
TEST_F(RPrinterTest, PreferPaperScopeRestoresAfterAnException) {
  printer.PreferPaper(RPrinter::kLegal, RPrinter::kTall);
  try {
    RPreferPaperScope scope(&printer, RPrinter::kA3, 5);
    EXPECT_EQ(printer.GetPaperSize(), RPrinter::kA3);
    EXPECT_EQ(printer.GetOrientation(), RPrinter::kWide);
    EXPECT_EQ(printer.GetPaperArea(), RRect<long>(0, 0, 23811, 16838));
    throw YException(kErrPrintingCancelled);
  } catch (YException) {
  }
  EXPECT_EQ(printer.GetPaperSize(), RPrinter::kLegal);
  EXPECT_EQ(printer.GetOrientation(), RPrinter::kTall);

  int paper = -1, orientation = -1;
  const RPrinter::RPaperPreference previous = printer.PreferPaper(17, 0, &paper, &orientation);
  EXPECT_EQ(previous.paperSize, RPrinter::kLegal);
  EXPECT_EQ(paper, RPrinter::kLegal);  // an unknown paper leaves the paper alone
  EXPECT_EQ(orientation, RPrinter::kTall);
}

// Catches an orientation transform that puts the other sheet's corners elsewhere
// than the printer's printable area.
TEST_F(RPrinterTest, OrientationTransformTurnsTheOtherSheetOntoThePrintableArea) {
  printer.PreferPaper(RPrinter::kLetter, RPrinter::kTall);
  const RRect<long> a = printer.GetPrintableArea();
  const RRect<long> s = printer.GetPaperArea();
  R2dTransform t;
  printer.CalcOrientationTransform(RPrinter::kWide, t, 0);
  t.PreTranslate(float(-a.top), float(a.right - s.Width()));
  // The wide sheet's printable corners land on the tall printable area's corners.
  const RRect<long> wide = printer.GetPrintableArea(RPrinter::kLetter, RPrinter::kWide);
  RRealPoint topLeft{float(wide.left), float(wide.top)}, bottomRight{float(wide.right), float(wide.bottom)};
  topLeft *= t;
  bottomRight *= t;
  EXPECT_NEAR(std::min(topLeft.x, bottomRight.x), 0, 0.5);
  EXPECT_NEAR(std::max(topLeft.x, bottomRight.x), a.Width(), 0.5);
  EXPECT_NEAR(std::min(topLeft.y, bottomRight.y), 0, 0.5);
  EXPECT_NEAR(std::max(topLeft.y, bottomRight.y), a.Height(), 0.5);

  R2dTransform same;
  printer.CalcOrientationTransform(RPrinter::kTall, same, 0);
  EXPECT_TRUE(same.IsIdentity());
}

class RPrinterRecordTest : public RPrinterTest {
 protected:
  std::vector<uint8_t> StoredRecord() {
    RPrinter stored;
    stored.MakeTemplate(2);
    stored.PreferPaper(RPrinter::kA3, RPrinter::kWide);
    stored.SetCalibration(RPrinter::kWide, {45, -45, 90, 0});
    RBufferStream stream;
    RStorage storage(&stream);
    stored.Write(storage);
    storage << uint32_t(0xC0FFEE);
    return std::vector<uint8_t>(stream.GetBuffer(), stream.GetBuffer() + stream.GetSize());
  }
  // Reads a record followed by the marker; the marker must come right after it.
  RPrinter ReadBack(const std::vector<uint8_t>& bytes) {
    RBufferStream stream(bytes.data(), YStreamLength(bytes.size()));
    RStorage storage(&stream);
    RPrinter read;
    read.PreferPaper(RPrinter::kB5, RPrinter::kTall);
    read.Read(storage);
    uint32_t marker = 0;
    storage >> marker;
    EXPECT_EQ(marker, 0xC0FFEEu);
    return read;
  }
};

// Catches a field lost or misplaced on the way to the file and back.
TEST_F(RPrinterRecordTest, RoundTripKeepsEveryField) {
  const RPrinter read = ReadBack(StoredRecord());
  EXPECT_EQ(read.GetPrinterName(), RMBCString("PDF"));
  EXPECT_TRUE(read.IsSimilar(&printer, 0x3E));
  EXPECT_EQ(read.GetTemplateReason(), 2);
  EXPECT_EQ(read.GetPaperSize(), RPrinter::kA3);
  EXPECT_EQ(read.GetOrientation(), RPrinter::kWide);
  EXPECT_EQ(read.GetCalibration(RPrinter::kWide), (RPrinter::RCalibration{45, -45, 90, 0}));
}

// Catches a damaged record that is trusted (or crashes) instead of giving the default
// printer, and a reader that loses its place in the file.
TEST_F(RPrinterRecordTest, DamagedRecordGivesTheDefaultPrinter) {
  // Offsets in the record of "PDF" on port "PDF:" (printer-record.md).
  struct Damage {
    const char* what;
    size_t offset;
    uint8_t value;
  } damages[] = {
      {"version", 4, 2},         {"empty name", 6, 0},          {"resolution", 18, 0x7F},
      {"preferred paper", 25, 6}, {"orientation", 29, 2},       {"template reason", 33, 3},
      {"calibration", 37, 0x7F}, {"paper count", 66, 7},        {"paper order", 68, 5},
      {"area outside", 81, 0x7F},
  };
  const RPrinter* fallback = RPrintManager::GetPrintManager().GetDefaultPrinter();
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.what);
    std::vector<uint8_t> bytes = StoredRecord();
    bytes[d.offset] = d.value;
    const RPrinter read = ReadBack(bytes);
    EXPECT_FALSE(read.IsTemplate());
    EXPECT_EQ(read.GetPaperSize(), fallback->GetPaperSize());
    EXPECT_EQ(read.GetCalibration(RPrinter::kWide), fallback->GetCalibration(RPrinter::kWide));
  }
}

// Catches a paper the printer lacks that is reported as taken, or that has no area.
TEST_F(RPrinterRecordTest, PrinterWithFewerPapers) {
  std::vector<uint8_t> bytes = StoredRecord();
  const uint32_t marker = 0xC0FFEE;
  bytes.resize(68 + 2 * 20);  // Letter and Legal only
  bytes[66] = 2;
  const uint32_t length = uint32_t(bytes.size() - 4);
  for (int i = 0; i < 4; ++i) bytes[size_t(i)] = uint8_t(length >> (8 * i));
  for (int i = 0; i < 4; ++i) bytes.push_back(uint8_t(marker >> (8 * i)));
  RPrinter read = ReadBack(bytes);
  EXPECT_TRUE(read.IsPaperSupported(RPrinter::kLegal));
  EXPECT_FALSE(read.IsPaperSupported(RPrinter::kA4));
  EXPECT_EQ(read.GetPrintableArea(RPrinter::kA3, RPrinter::kTall), RRect<long>(360, 360, 16478, 23451));
  read.PreferPaper(RPrinter::kA3, RPrinter::kTall);
  EXPECT_FALSE(read.ApplyPreference(true, false));
  EXPECT_EQ(read.GetPaperSize(), RPrinter::kA3);
}

// Catches a length that is trusted beyond the data or beyond any real record.
TEST_F(RPrinterRecordTest, UnreadableLengthIsADamagedFile) {
  std::vector<uint8_t> bytes = StoredRecord();
  bytes[1] = 0x10;  // 4096 + the real length
  RBufferStream stream(bytes.data(), YStreamLength(bytes.size()));
  RStorage storage(&stream);
  RPrinter read;
  try {
    read.Read(storage);
    FAIL() << "no error";
  } catch (YException code) {
    EXPECT_EQ(code, kErrDamagedFile);
  }
  bytes = StoredRecord();
  bytes.resize(40);
  RBufferStream shortStream(bytes.data(), YStreamLength(bytes.size()));
  RStorage shortStorage(&shortStream);
  EXPECT_THROW(read.Read(shortStorage), YException);
}

// Catches masks that compare the wrong properties.
TEST_F(RPrinterTest, SimilarityFollowsTheMask) {
  RPrinter other;
  other.PreferPaper(RPrinter::kA3, RPrinter::kWide);
  other.SetCalibration(RPrinter::kTall, {45, 0, 0, 0});
  EXPECT_TRUE(printer.IsSimilar(&other, 0x3E));
  EXPECT_FALSE(printer.IsSimilar(&other, 0x40E));
  EXPECT_FALSE(printer.IsSimilar(nullptr, 0));
  RPrinter missing(RMBCString("Stampante assente"));
  EXPECT_TRUE(missing.IsTemplate());
  EXPECT_FALSE(missing.IsSimilar(&printer, kPrinterSameName));
}

}  // namespace
