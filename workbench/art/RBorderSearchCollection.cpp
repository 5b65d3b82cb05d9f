/*
 * Walks the 20-byte records of the table the object was built with and compares their category
 * with the criteria. NextItem fills the field that Matches looks at, while NextCandidate judges
 * undecoded records by the same rule.
 */
#include "RBorderSearchCollection.h"

#include "CategoryRule.h"
#include "CollectionReading.h"

using namespace art::detail;

namespace {
constexpr int32_t kRecordSize = 20;
}  // namespace

void RBorderSearchCollection::SetCriteria(const RSearchCriteria* criteria) {
  if (const auto* border = dynamic_cast<const RBorderSearchCriteria*>(criteria)) {
    m_CategoryGroup = border->categoryGroup;
    m_CriteriaCategory = border->category;
  }
}

// The base version casts to the border criteria and would ignore a line's, leaving group and
// category at 0.
void RLineSearchCollection::SetCriteria(const RSearchCriteria* criteria) {
  if (const auto* line = dynamic_cast<const RLineSearchCriteria*>(criteria)) {
    m_CategoryGroup = line->categoryGroup;
    m_CriteriaCategory = line->category;
  }
}

void RBorderSearchCollection::Rewind() { RewindTable(m_Table, kRecordSize); }

bool RBorderSearchCollection::NextItem() {
  uint8_t record[kRecordSize];
  if (!ReadStoredRecord(record, kRecordSize)) return false;
  SetNameOffset(GetU32(record));
  m_DataPosition = GetU32(record + 8);
  m_Category = GetU16(record + 12);
  m_ItemId = GetU32(record + 16);
  return true;
}

bool RBorderSearchCollection::Matches() {
  return art::MatchesCategory(m_CategoryGroup, m_CriteriaCategory, m_Category);
}

uint32_t RBorderSearchCollection::NextCandidate(uint32_t most) {
  return PassStoredRecords(most, [this](const uint8_t* record) {
    // Offset 12 must stay the one NextItem reads, or records that Matches accepts would be passed
    // over.
    return !art::MatchesCategory(m_CategoryGroup, m_CriteriaCategory, GetU16(record + 12));
  });
}
