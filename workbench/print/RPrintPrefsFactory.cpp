/*
 * Chooses the preferences class for a project's category and, for some categories, its type, and
 * registers that choice as the factory of RProjectPrintPrefs.
 */
#include <initializer_list>
#include <utility>

#include "RPrintPrefs.h"
#include "RPrintPrefsKinds.h"

namespace {

// Both ends of each pair belong to the range.
bool InRanges(int32_t type, std::initializer_list<std::pair<int32_t, int32_t>> ranges) {
  for (const auto& [low, high] : ranges) {
    if (type >= low && type <= high) return true;
  }
  return false;
}

// Returns the base pointer type, because a function returning RPrintPrefs* does not convert to a
// pointer to one returning its base.
RProjectPrintPrefs* Create(int32_t category, int32_t projectType) { return CreatePrintPrefsFor(category, projectType); }

}  // namespace

RPrintPrefs* CreatePrintPrefsFor(int32_t category, int32_t projectType) {
  switch (category) {
    case 0:
    case 14:
      return new RSignPrintPrefs;
    case 1:
    case 4:
    case 12:
      // The type decides within these categories: 16 lies in 15 to 18 and gives half-page card
      // preferences, 28 gives certificate ones, and 27 gives null.
      if (InRanges(projectType, {{7, 10}, {15, 18}, {77, 80}, {102, 105}, {107, 112}, {115, 116}, {128, 131},
                                 {136, 137}})) {
        return new RHalfPageCardPrintPrefs;
      }
      if (InRanges(projectType, {{1, 1}, {11, 14}, {28, 29}, {140, 143}})) return new RCertificatePrintPrefs;
      return nullptr;
    case 2:
    case 9:
      return new RLetterheadPrintPrefs;
    case 3:
      return new RCalendarPrintPrefs;
    case 5: {
      auto* envelope = new REnvelopePrintPrefs;
      // The same position that ReadPrintPrefsChunk sets for type 27, so new and loaded envelopes
      // agree.
      if (projectType == 27) envelope->m_FeedPosition = 6;
      return envelope;
    }
    case 6:
    case 16:
      return new RLabelPrintPrefs;
    case 7:
    case 8:
      return new RBusinessCardPrintPrefs;
    case 10:
      return new RPostCardPrintPrefs;
    case 11:
      return new RBannerPrintPrefs;
    case 13:
      return new RTestPagePrefs;
    case 15:
      return new RPhotoPrintPrefs;
    case 17:
      return new RStatementPrintPrefs;
    default:
      return nullptr;
  }
}

void RegisterPrintPrefsKinds() { RProjectPrintPrefs::SetFactory(&Create); }
