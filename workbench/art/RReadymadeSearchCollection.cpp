/*
 * Walks the tables of ready-made projects and of kit members and tests each record against the
 * criteria. The base class loads the table and hands out raw records; NextItem unpacks one into
 * fields and Matches compares those, so Matches needs a NextItem that answered true.
 */
#include "RReadymadeSearchCollection.h"

#include <algorithm>

#include "CollectionReading.h"

using namespace art::detail;

namespace {
constexpr YChunkTag kReadymadeTable = MakeChunkTag("IPRM");
constexpr YChunkTag kKitTable = MakeChunkTag("IKRM");
constexpr int32_t kShortReadymadeRecord = 18;  // without the second theme
constexpr int32_t kReadymadeRecord = 20;
constexpr int32_t kKitRecord = 16;
}  // namespace

void RReadymadeSearchCollection::SetCriteria(const RSearchCriteria* criteria) {
  // The copy includes the projectTypes pointer, not the list behind it, so the caller's list must
  // live as long as matching goes on.
  if (const auto* readymade = dynamic_cast<const RReadymadeSearchCriteria*>(criteria)) m_Criteria = *readymade;
}

void RReadymadeSearchCollection::Rewind() { RewindTable(kReadymadeTable, kShortReadymadeRecord); }

bool RReadymadeSearchCollection::NextItem() {
  uint8_t record[kReadymadeRecord] = {};
  // Records of 18 or 19 bytes are read as 18 and have no second theme. Longer ones are read as 20:
  // of a 24-byte record the last 4 bytes are passed over.
  const int32_t length = m_RecordSize < kReadymadeRecord ? kShortReadymadeRecord : kReadymadeRecord;
  if (!ReadStoredRecord(record, length)) return false;
  m_ProjectType = GetU16(record);
  m_SecondFilter = GetU16(record + 2);
  m_Theme = GetU16(record + 4);
  SetNameOffset(GetU32(record + 6));
  m_DataPosition = GetU32(record + 10);
  m_ItemId = GetU32(record + 14);
  m_SecondTheme = length == kReadymadeRecord ? GetU16(record + 18) : 0;
  return true;
}

bool RReadymadeSearchCollection::Matches() {
  if (m_Criteria.secondFilter != kAnyCriteriaValue && m_Criteria.secondFilter != m_SecondFilter) return false;
  if (m_Criteria.theme != kAnyCriteriaValue && m_Criteria.theme != m_Theme && m_Criteria.theme != m_SecondTheme) {
    return false;
  }
  // A list with entries replaces the single projectType, which is then not looked at.
  const RArray<EProjType>* types = m_Criteria.projectTypes;
  if (types && types->Count() > 0) {
    return std::find(types->begin(), types->end(), static_cast<EProjType>(m_ProjectType)) != types->end();
  }
  return m_ProjectType == m_Criteria.projectType;
}

void RReadymadeKitSearchCollection::SetCriteria(const RSearchCriteria* criteria) {
  if (const auto* kit = dynamic_cast<const RReadymadeKitSearchCriteria*>(criteria)) m_Criteria = *kit;
}

void RReadymadeKitSearchCollection::Rewind() { RewindTable(kKitTable, kKitRecord); }

bool RReadymadeKitSearchCollection::NextItem() {
  uint8_t record[kKitRecord];
  if (!ReadStoredRecord(record, kKitRecord)) return false;
  m_KitId = GetU32(record);
  m_ItemId = m_KitId;
  // Bytes 6 and 7 are not used; the name offset starts at byte 8.
  m_MemberId = GetU16(record + 4);
  SetNameOffset(GetU32(record + 8));
  m_DataPosition = GetU32(record + 12);
  return true;
}

bool RReadymadeKitSearchCollection::Matches() {
  if (m_KitId != m_Criteria.kitId) return false;
  // NextItem set the item id to the kit's, so GetItemId gives the member only after a match.
  m_ItemId = m_MemberId;
  return true;
}
