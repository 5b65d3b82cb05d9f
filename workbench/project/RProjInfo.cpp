/*
 * Supplies the fallback sign record, picks the scale pair for a paper size and checks a record
 * against its limits. IsValid leans on the small helpers above it and stops at the first limit
 * broken, changing nothing. Values are compared as stored, so a record has to be filled in
 * completely before it is checked.
 */
#include "RProjInfo.h"

#include "GeometryUnits.h"

namespace {

float Product(const RRealSize& scale) { return scale.width * scale.height; }

// Only these four angles pass; a three-quarter turn has to be written as -90, since 270 is
// refused.
bool IsRightAngleMultiple(float degrees) {
  return AreFloatsEqual(degrees, 180.0f) || AreFloatsEqual(degrees, 0.0f) || AreFloatsEqual(degrees, -90.0f) ||
         AreFloatsEqual(degrees, 90.0f);
}

// Both limits are exclusive, so a width of exactly 20 or a height of exactly 11 fails.
bool PanelSizeIsValid(const RRealSize& size) { return size.width < 20.0f && size.height < 11.0f; }

constexpr int32_t kLabelCategory = 6;

// A label sheet's record counts one panel per label (both counts are the sheet's
// columns times rows), which may pass the limit of 35 that every other record keeps.
bool PanelCountsAreValid(const RProjInfo& info) {
  if (info.fPanelCount >= 1 && info.fPanelCount <= 35 && info.fFirstPassPanelCount < 36) return true;
  const RSheetLayout& sheet = info.fSheetLayout;
  // Widened before multiplying so that large counts cannot overflow 32 bits. A category 6 sheet of
  // 4 columns and 20 rows needs both panel counts to be 80.
  const int64_t labels = static_cast<int64_t>(sheet.fColumns) * sheet.fRows;
  return info.fCategory == kLabelCategory && info.fPanelCount == labels && info.fFirstPassPanelCount == labels;
}

RProjInfo MakeSignDefault() {
  RProjInfo info;
  info.fKindName = "Sign";
  info.fDisplayName = "Sign";
  info.fCategory = 0;
  info.fProjectType = 0;
  info.fFlags = 0x8;
  info.fPanelCount = 1;
  info.fFirstPassPanelCount = 1;
  info.fExclusionMask = 0x408200;
  info.fSixthNumber = 1;
  info.fSheetLayout = RSheetLayout(RRealSize(7.26f, 9.9f), 1, 1, RRealSize(0, 0), RRealPoint(0, 0), RRealSize(0, 0),
                                   RRealRect(0, 0, 0, 0), RRealRect(0, 0, 0, 0));
  info.fLegalScale = RRealSize(1.0f, 1.3f);
  info.fTabloidScale = RRealSize(1.26f, 1.55f);
  info.fA4Scale = RRealSize(0.97f, 1.07f);
  info.fB5Scale = RRealSize(0.85f, 0.92f);
  info.fA3Scale = RRealSize(1.38f, 1.5f);
  info.fReservedScale1 = RRealSize(1.0f, 1.0f);
  info.fReservedScale2 = RRealSize(1.0f, 1.0f);
  info.fLetterScale = RRealSize(1.0f, 1.0f);
  info.fAlignmentCode = 4;
  info.fLayoutKind = 0;
  info.fScaleKind = 2;
  info.fFontSizes = RFontSizeInfo(4, 4, 6, 8, 10, 12, 16, 18, 24, 28, 32, 36, 42, 72, 144, 144, 32);
  info.fMaxItemCount = 1;
  info.fFirstCode = "GDS";
  info.fSecondCode = "GSR";
  info.fPairedValueCopy = info.fPairedValue;
  info.fTallBackdropCategory = 1;
  info.fWideBackdropCategory = 2;
  return info;
}

}  // namespace

const RProjInfo& RProjInfo::GetSignDefault() {
  // Built on the first call and kept until the program ends, so callers may hold the reference.
  static const RProjInfo signDefault = MakeSignDefault();
  return signDefault;
}

RRealSize RProjInfo::GetPaperScale(int32_t paperSize) const {
  // The codes do not follow the order of the fields: 4 is tabloid and 5 is A3.
  switch (paperSize) {
    case 0: return fLetterScale;
    case 1: return fLegalScale;
    case 2: return fA4Scale;
    case 3: return fB5Scale;
    case 4: return fTabloidScale;
    case 5: return fA3Scale;
    default: return RRealSize(1.0f, 1.0f);
  }
}

bool RProjInfo::IsValid() const {
  if (fDisplayName.IsEmpty()) return false;
  if (fCategory < 0 || fCategory > 17 || fProjectType < 0 || fProjectType > 254) return false;
  if (fSecondFlag != 0 && fSecondFlag != 1) return false;
  if (fLabelField < 0 || fLabelField > 2) return false;
  // Bits above 0x3FF make the record invalid.
  if ((fFlags & ~kValidFlags) != 0) return false;
  if (!PanelCountsAreValid(*this)) return false;
  if (fReserved != 0) return false;
  for (int32_t reserved : fReservedNumbers)
    if (reserved != 0) return false;
  if (!fSheetLayout.IsValid()) return false;
  if (!PanelSizeIsValid(fPanel1Size) || !PanelSizeIsValid(fPanel2Size)) return false;
  // The letter pair is left out because it is tested separately below, without the exact product
  // that label field 1 demands of these five.
  const RRealSize paperScales[] = {fLegalScale, fTabloidScale, fA4Scale, fB5Scale, fA3Scale};
  if (fLabelField == 1)
    for (const RRealSize& scale : paperScales)
      if (Product(scale) != 1.0f) return false;
  // Written as a negated comparison so that a NaN product fails along with zero and negative ones.
  for (const RRealSize& scale : paperScales)
    if (!(Product(scale) > 0.0f)) return false;
  // The reserved pairs must multiply to exactly 1, as (1, 1) does; no tolerance is applied.
  if (Product(fReservedScale1) != 1.0f || Product(fReservedScale2) != 1.0f || !(Product(fLetterScale) > 0.0f))
    return false;
  if (!IsRightAngleMultiple(fPanel0Rotation) || !IsRightAngleMultiple(fPanel1Rotation) ||
      !IsRightAngleMultiple(fPanel2Rotation))
    return false;
  if (fAlignmentCode < 0 || fAlignmentCode > 13 || fLayoutKind < 0 || fLayoutKind > 3 || fScaleKind < 0 ||
      fScaleKind > 2)
    return false;
  for (const RIInfo& item : fItemInfo)
    if (!item.IsValid()) return false;
  // A bleed of a full inch is already too large.
  return fBleed.width < 1.0f && fBleed.height < 1.0f;
}
