/*
 * Checks, stores and compares item records. Write and Read must keep the same field order. The
 * rectangle is not archived yet counts in the comparison, so a record just read can differ until
 * laid out.
 */
#include "RIInfo.h"

#include "RArchive.h"

bool RIInfo::IsValid() const {
  return fState >= kNotChosen && fState <= kUsed && (fAvailability == 0 || fAvailability == 1) && fIndex == 0;
}

void RIInfo::Write(RArchive& archive) const { archive << fState << fAvailability << fIndex; }

void RIInfo::Read(RArchive& archive) { archive >> fState >> fAvailability >> fIndex; }

bool RIInfo::operator==(const RIInfo& other) const {
  return fState == other.fState && fAvailability == other.fAvailability && fIndex == other.fIndex &&
         fRect.left == other.fRect.left && fRect.top == other.fRect.top && fRect.right == other.fRect.right &&
         fRect.bottom == other.fRect.bottom;
}
