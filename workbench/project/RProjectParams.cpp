/*
 * Stores and restores a project's type, orientation, paper size and full type record as one flat
 * run of fields. Nothing in the stream names a field, so Write and Read must go through the same
 * fields in the same order and widths. A few values are not plain copies: the type is stored once
 * but kept in two places, the version comes from the running program, and the paired value is kept
 * in step with its copy.
 */
#include "RProjectParams.h"

#include "FrameworkErrors.h"
#include "RArchive.h"
#include "RChunkStorage.h"
#include "RProjectTypeList.h"
#include "RVersionInfo.h"

// Stored layout: project-params-format.md.

namespace {

void WriteSize(RArchive& archive, const RRealSize& size) { archive << size.width << size.height; }
void ReadSize(RArchive& archive, RRealSize& size) { archive >> size.width >> size.height; }

void WriteWidened(RArchive& archive, uint16_t value) { archive << static_cast<uint32_t>(value); }
// The three counts take 32 bits in the stream and 16 in memory. Only the low half is kept, so a
// stored 65537 becomes 1, and the validity check sees the narrowed number.
void ReadNarrowed(RArchive& archive, uint16_t& value) {
  uint32_t wide;
  archive >> wide;
  value = static_cast<uint16_t>(wide);
}

int32_t RunningProgramVersion() {
  RVersionInfo version;
  version.GetVersionInfo();
  return version.GetVersionNumber();
}

}  // namespace

// Looking up type 0 loads the project-type list if this is its first use.
RProjectParams::RProjectParams() : fProjInfo(GetProjectTypeList().FindByType(0)) {}

RProjectParams::RProjectParams(EProjType type, int32_t orientation, int32_t paperSize, const RProjInfo& info)
    : fProjectType(type), fOrientation(orientation), fPaperSize(paperSize), fProjInfo(info) {}

// The first comparison matters for an object built from a type and a record chosen separately,
// since Read sets both from one stored number.
bool RProjectParams::IsValid() const {
  return fProjectType == fProjInfo.fProjectType && fProjectType >= 0 && fProjectType <= 254 &&
         (fOrientation == 0 || fOrientation == 1) && fPaperSize >= 0 && fPaperSize <= 6 && fProjInfo.IsValid();
}

void RProjectParams::Write(RArchive& archive) {
  // Only a chunk storage carries data versions, set here on its current chunk, so the caller must
  // have selected or added that chunk before. Another archive gets the same fields without
  // versions.
  if (auto* storage = dynamic_cast<RChunkStorage*>(&archive)) {
    storage->SetCurrentChunkMinimumDataVersion(3);
    storage->SetCurrentChunkCurrentDataVersion(12);
  }
  RProjInfo& info = fProjInfo;
  // Write changes the object: the copy is the value that counts, and a change made to fPairedValue
  // alone is lost here.
  info.fPairedValue = info.fPairedValueCopy;
  archive << fProjectType << info.fSecondFlag << fOrientation << fPaperSize << info.fLabelField << info.fCategory
          << info.fFlags;
  WriteWidened(archive, info.fPanelCount);
  WriteWidened(archive, info.fFirstPassPanelCount);
  WriteWidened(archive, info.fMaxItemCount);
  archive << info.fAlignmentCode << info.fLayoutKind << info.fScaleKind;
  info.fFontSizes.Write(archive);
  info.fSheetLayout.Write(archive);
  for (const RIInfo& item : info.fItemInfo) item.Write(archive);
  archive << info.fDisplayName;
  // The running program's version goes out in the place where Read fills fProgramVersion; the
  // record's own field stays unchanged.
  archive << info.fExclusionMask << info.fReserved << info.fPairedValue << info.fInsideQuestionFlag
          << info.fFifthNumber << info.fSixthNumber << RunningProgramVersion();
  for (int32_t reserved : info.fReservedNumbers) archive << reserved;
  // Ten sizes in stream order, with the letter scale last, behind the two reserved ones. Read has
  // the same list, and the two must change together.
  for (const RRealSize* size : {&info.fPanel1Size, &info.fPanel2Size, &info.fLegalScale, &info.fTabloidScale,
                                &info.fA4Scale, &info.fB5Scale, &info.fA3Scale, &info.fReservedScale1,
                                &info.fReservedScale2, &info.fLetterScale})
    WriteSize(archive, *size);
  WriteSize(archive, info.fBleed);
  archive << info.fPanel0Rotation << info.fPanel1Rotation << info.fPanel2Rotation;
  archive << info.fFirstCode << info.fSecondCode << info.fThirdCode;
  archive << info.fKindName;
  archive << info.fTallBackdropCategory << info.fWideBackdropCategory;
}

void RProjectParams::Read(RArchive& archive) {
  RProjInfo& info = fProjInfo;
  archive >> fProjectType;
  // The record's type is not stored separately, so it is set from the project's type.
  info.fProjectType = fProjectType;
  archive >> info.fSecondFlag >> fOrientation >> fPaperSize >> info.fLabelField >> info.fCategory >> info.fFlags;
  ReadNarrowed(archive, info.fPanelCount);
  ReadNarrowed(archive, info.fFirstPassPanelCount);
  ReadNarrowed(archive, info.fMaxItemCount);
  archive >> info.fAlignmentCode >> info.fLayoutKind >> info.fScaleKind;
  info.fFontSizes.Read(archive);
  info.fSheetLayout.Read(archive);
  for (RIInfo& item : info.fItemInfo) item.Read(archive);
  archive >> info.fDisplayName;
  archive >> info.fExclusionMask >> info.fReserved >> info.fPairedValue >> info.fInsideQuestionFlag >>
      info.fFifthNumber >> info.fSixthNumber >> info.fProgramVersion;
  for (int32_t& reserved : info.fReservedNumbers) archive >> reserved;
  for (RRealSize* size : {&info.fPanel1Size, &info.fPanel2Size, &info.fLegalScale, &info.fTabloidScale,
                          &info.fA4Scale, &info.fB5Scale, &info.fA3Scale, &info.fReservedScale1,
                          &info.fReservedScale2, &info.fLetterScale})
    ReadSize(archive, *size);
  ReadSize(archive, info.fBleed);
  archive >> info.fPanel0Rotation >> info.fPanel1Rotation >> info.fPanel2Rotation;
  archive >> info.fFirstCode >> info.fSecondCode >> info.fThirdCode;
  // The copy has no place of its own in the stream. Without this line the next Write would put an
  // old copy over the value just read.
  info.fPairedValueCopy = info.fPairedValue;
  archive >> info.fKindName;
  archive >> info.fTallBackdropCategory >> info.fWideBackdropCategory;
  // The check comes last because it needs the whole record. By then the fields are already
  // overwritten.
  if (!IsValid()) throw YException(kErrDamagedFile);
}
