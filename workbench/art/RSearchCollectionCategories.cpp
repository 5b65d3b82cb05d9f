/*
 * Walks a category table: a count, then records of an id, an order number and a NUL-ended name.
 * The table is loaded once; since records vary in length, each one's start is known only from the
 * end of the one before, and Open must precede NextItem.
 */
#include "RSearchCollectionCategories.h"

#include "CollectionReading.h"

using namespace art::detail;

namespace {
constexpr uint32_t kCountSize = 4;
constexpr uint32_t kRecordHeadSize = 4;
constexpr uint32_t kSmallestRecord = kRecordHeadSize + 1;  // an empty name is its NUL
}  // namespace

RSearchCollectionCategories::RSearchCollectionCategories(RChunkStorage* storage, YChunkTag tag)
    : m_pCollectionStorage(storage), m_ChunkTag(tag) {}

RSearchCollectionCategories::~RSearchCollectionCategories() = default;

void RSearchCollectionCategories::LoadTable() {
  if (m_fLoaded) return;
  std::vector<uint8_t> table = LoadContentChunk(*m_pCollectionStorage, m_ChunkTag);
  if (table.size() < kCountSize) ThrowDamaged();
  const uint32_t count = GetU32(table.data());
  // Dividing keeps a huge count from overflowing a product. A table of 24 bytes can hold at most
  // (24 - 4) / 5 = 4 records.
  if (count > (table.size() - kCountSize) / kSmallestRecord) ThrowDamaged();
  m_Table = std::move(table);
  m_RecordCount = count;
  m_fLoaded = true;
}

uint32_t RSearchCollectionCategories::GetItemCount() {
  LoadTable();
  return m_RecordCount;
}

void RSearchCollectionCategories::Open() {
  LoadTable();
  m_CurrentIndex = 0;
  m_NextOffset = kCountSize;
  m_fDone = m_RecordCount == 0;
}

bool RSearchCollectionCategories::NextItem() {
  if (m_CurrentIndex >= m_RecordCount) {
    m_fDone = true;
    return false;
  }
  const uint64_t nameOffset = static_cast<uint64_t>(m_NextOffset) + kRecordHeadSize;
  const uint32_t end = EndOfText(m_Table, nameOffset);
  m_CategoryId = GetU16(m_Table.data() + m_NextOffset);
  m_OrderNumber = GetU16(m_Table.data() + m_NextOffset + 2);
  m_NameOffset = static_cast<uint32_t>(nameOffset);
  // The next record follows the NUL: with a record at 4 named "Sea", the name starts at 8, its NUL
  // is at 11 and the next record at 12.
  m_NextOffset = end + 1;
  ++m_CurrentIndex;
  return true;
}
