/*
 * Walks the 20-byte records of the backdrop table and picks those that meet the criteria last set.
 * NextItem decodes one record into the fields that Matches then tests, while NextCandidate tests
 * undecoded records through the same Fits, so both must read kind, category and filter value at
 * offsets 8, 10 and 18.
 */
#include "RBackdropSearchCollection.h"

#include "CategoryRule.h"
#include "CollectionReading.h"

using namespace art::detail;

namespace {
constexpr YChunkTag kTableTag = MakeChunkTag("ITBK");
constexpr int32_t kRecordSize = 20;
}  // namespace

void RBackdropSearchCollection::SetCriteria(const RSearchCriteria* criteria) {
  // Null or criteria of another type leave the earlier criteria in force.
  if (const auto* backdrop = dynamic_cast<const RBackdropSearchCriteria*>(criteria)) m_Criteria = *backdrop;
}

void RBackdropSearchCollection::Rewind() { RewindTable(kTableTag, kRecordSize); }

bool RBackdropSearchCollection::NextItem() {
  uint8_t record[kRecordSize];
  if (!ReadStoredRecord(record, kRecordSize)) return false;
  SetNameOffset(GetU32(record));
  m_DataPosition = GetU32(record + 4);
  m_BackdropKind = GetU16(record + 8);
  m_Category = GetU16(record + 10);
  m_ItemId = GetU32(record + 12);
  m_FilterValue = GetU16(record + 18);
  return true;
}

bool RBackdropSearchCollection::Fits(uint16_t kind, uint16_t category, uint16_t filterValue) const {
  if (m_Criteria.filterValue != 0 && m_Criteria.filterValue != filterValue) return false;
  // With exactKind at 0, a search for kind 3 takes records of kinds 3 and 7; with it set, only
  // kind 3.
  if (kind != m_Criteria.backdropKind && (m_Criteria.exactKind || kind != kAnyShapeKind)) return false;
  return art::MatchesCategory(m_Criteria.categoryGroup, m_Criteria.category, category);
}

bool RBackdropSearchCollection::Matches() { return Fits(m_BackdropKind, m_Category, m_FilterValue); }

uint32_t RBackdropSearchCollection::NextCandidate(uint32_t most) {
  return PassStoredRecords(most, [this](const uint8_t* record) {
    return !Fits(GetU16(record + 8), GetU16(record + 10), GetU16(record + 18));
  });
}
