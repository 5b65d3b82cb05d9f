/*
 * Checks how RProjectParams and the RProjInfo inside it are stored, read back and validated.
 * FullParams fills a valid record with distinctive values and Written turns a record into bytes,
 * which the tests then compare field by field, inspect at fixed offsets, cut short or read with a
 * broken limit inside. A table of cases finally makes one change at a time to the sign default and
 * asks IsValid. Tests that read from the stream Written returns go back to its start first.
 */
#include "RProjectParams.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "FrameworkErrors.h"
#include "RBufferStream.h"
#include "RStorage.h"

namespace {

RProjectParams SignParams() { return RProjectParams(0, 0, 0, RProjInfo::GetSignDefault()); }

RProjectParams FullParams() {
  RProjectParams params = SignParams();
  RProjInfo& info = params.fProjInfo;
  // The type is held twice, and validation refuses a record where the two differ, so both are set
  // together.
  params.fProjectType = info.fProjectType = 43;
  params.fOrientation = 1;
  params.fPaperSize = 2;
  info.fKindName = "Adesivi";
  // The name has 15 characters, three of them outside ASCII: 19 bytes in UTF-8 but 15 in
  // Windows-1252. The layout test expects the 15.
  info.fDisplayName = RMBCString::FromUtf8("Etichetta è à €");
  info.fCategory = 6;
  info.fSecondFlag = 1;
  info.fLabelField = 2;
  // All ten low bits are set, the largest value that is accepted; 0x400 is refused in the limit
  // cases.
  info.fFlags = 0x3FF;
  // 35 is the highest count that need not match the label grid: the sheet below has 3 x 10 = 30
  // labels, and the record is still accepted.
  info.fPanelCount = 35;
  info.fFirstPassPanelCount = 35;
  info.fExclusionMask = 0x428200;
  // Only the copy is set here; the round trip test depends on the paired value itself being left
  // alone.
  info.fPairedValueCopy = 2;
  info.fInsideQuestionFlag = 1;
  // A negative number shows whether the sign survives storing.
  info.fFifthNumber = -5;
  info.fSixthNumber = 6;
  info.fSheetLayout = RSheetLayout(RRealSize(2.625f, 1.0f), 3, 10, RRealSize(2.75f, 1.0f), RRealPoint(0.1875f, 0.5f),
                                   RRealSize(2.625f, 1.0f), RRealRect(0.1f, 0.2f, 3.3f, 4.4f),
                                   RRealRect(1, 2, 3, 4));
  info.fPanel1Size = RRealSize(4.25f, 5.5f);
  info.fPanel2Size = RRealSize(19.9f, 10.9f);
  info.fPanel0Rotation = 90.0f;
  info.fPanel1Rotation = -90.0f;
  info.fPanel2Rotation = 180.0f;
  info.fAlignmentCode = 13;
  info.fLayoutKind = 2;
  info.fScaleKind = 1;
  info.fMaxItemCount = 30;
  info.fItemInfo[1] = RIInfo(0, 2, 0);
  info.fBleed = RRealSize(0.125f, 0.25f);
  info.fFirstCode = "GDP";
  info.fSecondCode = "GMR";
  info.fThirdCode = "GXX";
  info.fTallBackdropCategory = 7;
  info.fWideBackdropCategory = 8;
  return params;
}

void ExpectSameRecord(const RProjInfo& a, const RProjInfo& b) {
  EXPECT_EQ(a.fKindName, b.fKindName);
  EXPECT_EQ(a.fDisplayName, b.fDisplayName);
  EXPECT_EQ(a.fCategory, b.fCategory);
  EXPECT_EQ(a.fProjectType, b.fProjectType);
  EXPECT_EQ(a.fSecondFlag, b.fSecondFlag);
  EXPECT_EQ(a.fLabelField, b.fLabelField);
  EXPECT_EQ(a.fFlags, b.fFlags);
  EXPECT_EQ(a.fPanelCount, b.fPanelCount);
  EXPECT_EQ(a.fFirstPassPanelCount, b.fFirstPassPanelCount);
  EXPECT_EQ(a.fExclusionMask, b.fExclusionMask);
  EXPECT_EQ(a.fPairedValue, b.fPairedValue);
  EXPECT_EQ(a.fPairedValueCopy, b.fPairedValueCopy);
  EXPECT_EQ(a.fInsideQuestionFlag, b.fInsideQuestionFlag);
  EXPECT_EQ(a.fFifthNumber, b.fFifthNumber);
  EXPECT_EQ(a.fSixthNumber, b.fSixthNumber);
  EXPECT_TRUE(a.fSheetLayout == b.fSheetLayout);
  // Going through pointers to members compares width and height of each listed field. A size added
  // to the record is checked only once it is listed here.
  for (auto member : {&RProjInfo::fPanel1Size, &RProjInfo::fPanel2Size, &RProjInfo::fLegalScale,
                      &RProjInfo::fTabloidScale, &RProjInfo::fA4Scale, &RProjInfo::fB5Scale, &RProjInfo::fA3Scale,
                      &RProjInfo::fReservedScale1, &RProjInfo::fReservedScale2, &RProjInfo::fLetterScale,
                      &RProjInfo::fBleed}) {
    EXPECT_EQ((a.*member).width, (b.*member).width);
    EXPECT_EQ((a.*member).height, (b.*member).height);
  }
  EXPECT_EQ(a.fPanel0Rotation, b.fPanel0Rotation);
  EXPECT_EQ(a.fPanel1Rotation, b.fPanel1Rotation);
  EXPECT_EQ(a.fPanel2Rotation, b.fPanel2Rotation);
  EXPECT_EQ(a.fAlignmentCode, b.fAlignmentCode);
  EXPECT_EQ(a.fLayoutKind, b.fLayoutKind);
  EXPECT_EQ(a.fScaleKind, b.fScaleKind);
  EXPECT_TRUE(a.fFontSizes == b.fFontSizes);
  EXPECT_EQ(a.fMaxItemCount, b.fMaxItemCount);
  for (int i = 0; i < RProjInfo::kItemInfoCount; ++i) {
    EXPECT_EQ(a.fItemInfo[i].fState, b.fItemInfo[i].fState);
    EXPECT_EQ(a.fItemInfo[i].fAvailability, b.fItemInfo[i].fAvailability);
    EXPECT_EQ(a.fItemInfo[i].fIndex, b.fItemInfo[i].fIndex);
  }
  EXPECT_EQ(a.fFirstCode, b.fFirstCode);
  EXPECT_EQ(a.fSecondCode, b.fSecondCode);
  EXPECT_EQ(a.fThirdCode, b.fThirdCode);
  EXPECT_EQ(a.fTallBackdropCategory, b.fTallBackdropCategory);
  EXPECT_EQ(a.fWideBackdropCategory, b.fWideBackdropCategory);
}

// Takes the record by value, so writing cannot change the caller's, and the caller can go on to
// compare against it.
RBufferStream Written(RProjectParams params) {
  RBufferStream stream;
  RStorage storage(&stream);
  params.Write(storage);
  return stream;
}

}  // namespace

// A written record reads back field by field; the paired value follows its copy.
TEST(RProjectParamsTest, RoundTripKeepsEveryStoredField) {
  RProjectParams written = FullParams();
  RBufferStream stream = Written(written);
  // Reading sets the paired value from the stored copy. FullParams gave the 2 to the copy alone,
  // so the expected record is brought into line after it has been written.
  written.fProjInfo.fPairedValue = written.fProjInfo.fPairedValueCopy;
  stream.SeekAbsolute(0);
  RStorage storage(&stream);
  // Starts from the sign's values, so a field that Read skips keeps them and differs from the full
  // record.
  RProjectParams read = SignParams();
  read.Read(storage);
  EXPECT_EQ(read.fProjectType, 43);
  EXPECT_EQ(read.fOrientation, 1);
  EXPECT_EQ(read.fPaperSize, 2);
  ExpectSameRecord(read.fProjInfo, written.fProjInfo);
  // Reading must end exactly at the end of the record, or whatever follows it in a storage would
  // be read from the wrong place.
  EXPECT_EQ(storage.GetPosition(), stream.GetSize());
}

// The layout's fixed offsets: type first, flags at byte 24, the widened counts after.
TEST(RProjectParamsTest, StoredLayoutStartsWithTheNumbersInOrder) {
  RBufferStream stream = Written(FullParams());
  const uint8_t* bytes = stream.GetBuffer();
  // Puts four bytes together with the lowest first, whatever the host's byte order: 43 has to be
  // stored as 43, 0, 0, 0.
  auto at = [&](int offset) {
    return static_cast<uint32_t>(bytes[offset] | bytes[offset + 1] << 8 | bytes[offset + 2] << 16 |
                                 bytes[offset + 3] << 24);
  };
  EXPECT_EQ(at(0), 43u);
  EXPECT_EQ(at(4), 1u);   // second flag
  EXPECT_EQ(at(8), 1u);   // orientation
  EXPECT_EQ(at(12), 2u);  // paper size
  EXPECT_EQ(at(20), 6u);  // category
  EXPECT_EQ(at(24), 0x3FFu);
  EXPECT_EQ(at(28), 35u);
  EXPECT_EQ(at(36), 30u);  // maximum item count
  // font sizes (68), sheet layout (72) and item entries (36) before the display name
  EXPECT_EQ(at(52 + 68 + 72 + 36), 15u);  // its byte count in Windows-1252
}

// Every truncation of a valid record fails with the framework's exception.
TEST(RProjectParamsTest, ShortRecordsThrow) {
  RBufferStream full = Written(FullParams());
  // Steps of 7 place the cuts inside numbers as well as between them: a length of 7 ends within
  // the number at offset 4, a length of 28 just before the one at 28. Length 0 covers the empty
  // stream.
  for (YStreamLength length = 0; length < full.GetSize(); length += 7) {
    RBufferStream stream(full.GetBuffer(), length);
    RStorage storage(&stream);
    RProjectParams params = SignParams();
    EXPECT_THROW(params.Read(storage), YException) << length;
  }
}

// A record read from outside that breaks a limit is refused as damaged.
TEST(RProjectParamsTest, ReadRefusesAnInvalidRecord) {
  RProjectParams hostile = FullParams();
  hostile.fProjInfo.fPanelCount = 0;
  // Writing stores the zero panel count without an exception, so the refusal below comes from
  // Read.
  RBufferStream stream = Written(hostile);
  stream.SeekAbsolute(0);
  RStorage storage(&stream);
  RProjectParams params = SignParams();
  try {
    params.Read(storage);
    FAIL();
  } catch (YException code) {
    EXPECT_EQ(code, kErrDamagedFile);
  }
}

// The limit cases start from this record, so a refusal there means something only if it is valid
// to begin with.
TEST(RProjectParamsTest, SignDefaultIsValid) { EXPECT_TRUE(RProjInfo::GetSignDefault().IsValid()); }

// A label sheet of `columns` × `rows` whose record counts `panels` panels.
void LabelSheet(RProjectParams& params, int32_t columns, int32_t rows, uint16_t panels) {
  // In category 6 a count above 35 is accepted if it equals columns times rows: 4 x 20 = 80 passes
  // and 79 fails. The same 80 fails in category 7.
  params.fProjInfo.fCategory = 6;
  params.fProjInfo.fSheetLayout.fColumns = columns;
  params.fProjInfo.fSheetLayout.fRows = rows;
  // Both counts are set because the first-pass count has a limit of its own.
  params.fProjInfo.fPanelCount = params.fProjInfo.fFirstPassPanelCount = panels;
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits and
// underscores only.
struct LimitCase {
  const char* name;
  std::function<void(RProjectParams&)> change;
  bool valid;
};

class RProjectParamsLimitTest : public ::testing::TestWithParam<LimitCase> {};

TEST_P(RProjectParamsLimitTest, Limit) {
  RProjectParams params = SignParams();
  // Set before the change is applied, so that the case with an empty name can still clear it.
  params.fProjInfo.fDisplayName = "Cartelli";
  GetParam().change(params);
  EXPECT_EQ(params.IsValid(), GetParam().valid);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, RProjectParamsLimitTest,
    ::testing::Values(
        LimitCase{"PanelCount0", [](RProjectParams& p) { p.fProjInfo.fPanelCount = 0; }, false},
        LimitCase{"PanelCount36", [](RProjectParams& p) { p.fProjInfo.fPanelCount = 36; }, false},
        LimitCase{"FirstPass36", [](RProjectParams& p) { p.fProjInfo.fFirstPassPanelCount = 36; }, false},
        LimitCase{"Panels35FirstPass35",
                  [](RProjectParams& p) { p.fProjInfo.fPanelCount = p.fProjInfo.fFirstPassPanelCount = 35; }, true},
        LimitCase{"LabelSheetOnePanelPerLabel", [](RProjectParams& p) { LabelSheet(p, 4, 20, 80); }, true},
        LimitCase{"LabelSheetCountNotTheGrid", [](RProjectParams& p) { LabelSheet(p, 4, 20, 79); }, false},
        LimitCase{"OtherCategoryOnePanelPerItem",
                  [](RProjectParams& p) {
                    // LabelSheet sets category 6, so the category must be changed after the call.
                    LabelSheet(p, 4, 20, 80);
                    p.fProjInfo.fCategory = 7;
                  },
                  false},
        LimitCase{"Flags3FF", [](RProjectParams& p) { p.fProjInfo.fFlags = 0x3FF; }, true},
        LimitCase{"Flags400", [](RProjectParams& p) { p.fProjInfo.fFlags = 0x400; }, false},
        LimitCase{"Rotation89995", [](RProjectParams& p) { p.fProjInfo.fPanel1Rotation = 89.995f; }, true},
        LimitCase{"Rotation899", [](RProjectParams& p) { p.fProjInfo.fPanel1Rotation = 89.9f; }, false},
        LimitCase{"Bleed0999", [](RProjectParams& p) { p.fProjInfo.fBleed = RRealSize(0.999f, 0); }, true},
        LimitCase{"Bleed1", [](RProjectParams& p) { p.fProjInfo.fBleed = RRealSize(1.0f, 0); }, false},
        LimitCase{"LabelField1LegalScale",
                  [](RProjectParams& p) {
                    // The unequal scale of 1 by 1.3 is accepted in the next case, where the label
                    // field is left alone, so it is the combination that is refused.
                    p.fProjInfo.fLabelField = 1;
                    p.fProjInfo.fLegalScale = RRealSize(1.0f, 1.3f);
                  },
                  false},
        LimitCase{"LabelField0LegalScale", [](RProjectParams& p) { p.fProjInfo.fLegalScale = RRealSize(1.0f, 1.3f); },
                  true},
        LimitCase{"Columns100", [](RProjectParams& p) { p.fProjInfo.fSheetLayout.fColumns = 100; }, false},
        LimitCase{"ItemWidth20",
                  [](RProjectParams& p) { p.fProjInfo.fSheetLayout.fItemSize = RRealSize(20.0f, 1.0f); }, false},
        LimitCase{"TypeDiffers", [](RProjectParams& p) { p.fProjectType = 5; }, false},
        LimitCase{"PaperSize7", [](RProjectParams& p) { p.fPaperSize = 7; }, false},
        LimitCase{"PaperSize6", [](RProjectParams& p) { p.fPaperSize = 6; }, true},
        LimitCase{"EmptyDisplayName", [](RProjectParams& p) { p.fProjInfo.fDisplayName = ""; }, false},
        LimitCase{"ReservedNumber", [](RProjectParams& p) { p.fProjInfo.fReservedNumbers[6] = 1; }, false},
        LimitCase{"ReservedScale", [](RProjectParams& p) { p.fProjInfo.fReservedScale2 = RRealSize(1, 2); }, false},
        LimitCase{"NotANumberScale",
                  [](RProjectParams& p) { p.fProjInfo.fA4Scale = RRealSize(std::nanf(""), 1.0f); }, false},
        LimitCase{"ItemEntryIndex", [](RProjectParams& p) { p.fProjInfo.fItemInfo[2].fIndex = 3; }, false},
        LimitCase{"ScaleKind3", [](RProjectParams& p) { p.fProjInfo.fScaleKind = 3; }, false},
        LimitCase{"Category18", [](RProjectParams& p) { p.fProjInfo.fCategory = 18; }, false}),
    [](const ::testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });
