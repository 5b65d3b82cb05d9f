// A project-type record: everything the project model knows about one kind of project
// (category, panels, sheet, paper-size scales, angles, font sizes, file-type codes,
// flags). Lengths are inches, angles degrees. A value: copied whole.
#pragma once

#include <cstdint>

#include "RFontSizeInfo.h"
#include "RIInfo.h"
#include "RMBCString.h"
#include "RPoint.h"
#include "RSheetLayout.h"

typedef int32_t EProjType;

class RProjInfo {
 public:
  // Flag bits.
  static constexpr uint32_t kLayoutFlag = 0x1;
  static constexpr uint32_t kSheetLayoutFlag = 0x10;
  static constexpr uint32_t kHiddenFlag = 0x20;
  static constexpr uint32_t kTurnWideSheetFlag = 0x40;
  static constexpr uint32_t kRotatePanel1Flag = 0x80;
  static constexpr uint32_t kRotatePanel1KeptFlag = 0x100;
  static constexpr uint32_t kPaneBleedFlag = 0x200;
  static constexpr uint32_t kValidFlags = 0x3FF;
  static constexpr int kItemInfoCount = 3;
  static constexpr int kReservedCount = 7;

  // Strings empty, item entries chosen and available at index 0, the framework's
  // default font sizes; the numbers are left for the user to assign.
  RProjInfo() = default;

  // The 163 built-in project types.
  static int32_t GetProjectTypeCount() { return 163; }

  // Every limit of a valid record, tested in order; false at the first failure.
  bool IsValid() const;
  bool IsHidden() const { return (fFlags & kHiddenFlag) != 0; }
  bool HasLayoutFlag() const { return (fFlags & kLayoutFlag) != 0; }
  bool HasSheetLayout() const { return (fFlags & kSheetLayoutFlag) != 0; }
  bool HasPaneBleed() const { return (fFlags & kPaneBleedFlag) != 0; }
  bool HasFlag(uint32_t bit) const { return (fFlags & bit) != 0; }

  // The scale pair of a paper size; (1, 1) for a size outside 0 to 5.
  RRealSize GetPaperScale(int32_t paperSize) const;

  // The record of the sign kind: the fallback of the project-type list.
  static const RProjInfo& GetSignDefault();

  RMBCString fKindName;
  RMBCString fDisplayName;
  int32_t fCategory = 0;
  EProjType fProjectType = 0;
  int32_t fSecondFlag = 0;
  int32_t fLabelField = 0;
  uint32_t fFlags = 0;
  uint16_t fPanelCount = 1;
  uint16_t fFirstPassPanelCount = 1;
  uint32_t fExclusionMask = 0;
  int32_t fReserved = 0;
  int32_t fPairedValue = 0;
  int32_t fInsideQuestionFlag = 0;
  int32_t fFifthNumber = 0;
  int32_t fSixthNumber = 0;
  int32_t fProgramVersion = 0;
  int32_t fReservedNumbers[kReservedCount] = {};
  RSheetLayout fSheetLayout;
  RRealSize fPanel1Size;
  RRealSize fPanel2Size;
  RRealSize fLegalScale;
  RRealSize fTabloidScale;
  RRealSize fA4Scale;
  RRealSize fB5Scale;
  RRealSize fA3Scale;
  RRealSize fReservedScale1;
  RRealSize fReservedScale2;
  RRealSize fLetterScale;
  float fPanel0Rotation = 0.0f;
  float fPanel1Rotation = 0.0f;
  float fPanel2Rotation = 0.0f;
  int32_t fAlignmentCode = 0;
  int32_t fLayoutKind = 0;
  int32_t fScaleKind = 0;
  RFontSizeInfo fFontSizes;
  uint16_t fMaxItemCount = 1;
  RIInfo fItemInfo[kItemInfoCount];
  RRealSize fBleed;
  RMBCString fFirstCode;
  RMBCString fSecondCode;
  RMBCString fThirdCode;
  int32_t fPairedValueCopy = 0;
  int32_t fTallBackdropCategory = 0;
  int32_t fWideBackdropCategory = 0;
};
