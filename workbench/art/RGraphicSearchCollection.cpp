/*
 * Walks the item table of a graphic collection in memory and tests its records against a wanted
 * category. LoadTable reads and checks the table once; counting, opening and rewinding go through
 * it first. NextItem then decodes one record into the member fields, which Matches compares, so a
 * match test has meaning only after NextItem has returned true.
 */
#include "RGraphicSearchCollection.h"

#include "CategoryRule.h"
#include "CollectionReading.h"

using namespace art::detail;

namespace {
constexpr YChunkTag kTableTag = MakeChunkTag("INAL");
constexpr YChunkTag kIndexTag = MakeChunkTag("INDX");
constexpr int32_t kRecordSize = 24;
constexpr uint32_t kTableHeadSize = 8;
}  // namespace

void RGraphicSearchCollection::LoadTable() {
  if (m_fTableLoaded) return;
  RChunkStorage& storage = *m_pCollectionStorage;
  storage.SelectRootChunk();
  SelectChild(storage, kIndexTag);
  SelectChild(storage, kTableTag);
  std::vector<uint8_t> table = LoadSelectedChunk(storage);
  if (table.size() < kTableHeadSize) ThrowDamaged();
  CheckTableHead(GetU32(table.data()), static_cast<int32_t>(GetU32(table.data() + 4)), table.size(), kRecordSize);
  // Kept only once the head has passed the check; after an exception the flag is still false and
  // the next call reads the chunk again.
  m_Table = std::move(table);
  m_fTableLoaded = true;
}

uint32_t RGraphicSearchCollection::GetItemCount() {
  LoadTable();
  return RSearchCollection::GetItemCount();
}

void RGraphicSearchCollection::Open() {
  LoadTable();
  RSearchCollection::Open();
}

void RGraphicSearchCollection::Rewind() {
  RewindIndex();
  LoadTable();
  m_ItemCount = GetU32(m_Table.data());
  m_RecordSize = static_cast<int32_t>(GetU32(m_Table.data() + 4));
  m_ReadPosition = kTableHeadSize;
}

bool RGraphicSearchCollection::NextItem() {
  // The end is noticed on the call after the last record, not while that record is being read.
  if (m_CurrentIndex >= m_ItemCount) {
    m_fDone = true;
    return false;
  }
  ++m_CurrentIndex;
  // The head was checked against the table's size when it was loaded.
  const uint8_t* record = m_Table.data() + m_ReadPosition;
  SetNameOffset(GetU32(record));
  m_KeywordOffset = GetU32(record + 4);
  m_DataPosition = GetU32(record + 8);
  m_Category = GetU16(record + 12);
  m_GraphicType = GetU16(record + 14);
  m_ItemId = GetU32(record + 16);
  m_SecondCategory = GetU16(record + 20);
  m_Subject = GetU16(record + 22);
  // With records of 24 bytes, the third one starts at 8 + 2 * 24 = 56.
  m_ReadPosition += static_cast<uint64_t>(m_RecordSize);
  return true;
}

void RGraphicCategorySearchCollection::SetCriteria(const RSearchCriteria* criteria) {
  // Null or criteria of another type leave the earlier ones in force.
  if (const auto* graphic = dynamic_cast<const RGraphicCategorySearchCriteria*>(criteria)) m_Criteria = *graphic;
}

bool RGraphicCategorySearchCollection::Matches() {
  if (m_Criteria.graphicType != kAnyCriteriaValue && m_Criteria.graphicType != m_GraphicType) return false;
  // With group 0 the second category is not looked at.
  return art::MatchesCategory(m_Criteria.categoryGroup, m_Criteria.category, m_Category) ||
         (m_Criteria.categoryGroup != 0 &&
          art::MatchesCategory(m_Criteria.categoryGroup, m_Criteria.category, m_SecondCategory));
}

void RFrameSearchCollection::SetCriteria(const RSearchCriteria* criteria) {
  // Plain graphic criteria fail this cast and are ignored.
  if (const auto* frame = dynamic_cast<const RFrameCategorySearchCriteria*>(criteria)) m_FrameCriteria = *frame;
}

bool RFrameSearchCollection::Matches() {
  return art::MatchesCategory(m_FrameCriteria.categoryGroup, m_FrameCriteria.category, m_Category);
}
