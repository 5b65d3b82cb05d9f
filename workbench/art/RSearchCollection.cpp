/*
 * Holds the walk shared by the collection kinds: Open reads the header's date and the names, the
 * derived Rewind loads its item table through RewindTable, and ReadStoredRecord copies out one
 * record after another from memory. Names are offsets into the name table, so Open must come
 * before the first record is read.
 */
#include "RSearchCollection.h"

#include <cstdio>
#include <cstring>

#include "CollectionClock.h"
#include "CollectionReading.h"

using namespace art::detail;

namespace {

constexpr YChunkTag kNamesTag = MakeChunkTag("NAMS");
constexpr YChunkTag kIndexTag = MakeChunkTag("INDX");
constexpr uint32_t kHeaderSize = 36;
constexpr uint32_t kDateTextSize = 16;
constexpr uint32_t kTableHeadSize = 8;

}  // namespace

RSearchCollection::RSearchCollection(RChunkStorage* storage) : m_pCollectionStorage(storage) {}

RSearchCollection::~RSearchCollection() = default;

const char* RSearchCollection::GetName() const {
  return reinterpret_cast<const char*>(m_NameTable.data()) + m_NameOffset;
}

uint32_t RSearchCollection::GetItemCount() {
  Rewind();
  return m_ItemCount;
}

uint32_t RSearchCollection::NextCandidate(uint32_t) {
  NextItem();
  return 0;
}

void RSearchCollection::Open() {
  ReadHeader();
  if (!m_fNamesLoaded) {
    m_NameTable = LoadContentChunk(*m_pCollectionStorage, kNamesTag);
    m_fNamesLoaded = true;
  }
  Rewind();
  // An empty table is done at once, before any NextItem.
  m_fDone = m_ItemCount == 0;
}

void RSearchCollection::ReadHeader() {
  uint8_t header[kHeaderSize];
  const EHeaderRead read = ReadCollectionHeader(*m_pCollectionStorage, header, kHeaderSize);
  if (read == EHeaderRead::kMissing) ThrowDamaged();
  // A short header is accepted and leaves m_CollectionDate as it was.
  if (read == EHeaderRead::kShort) return;
  // The text ends at its NUL or after its 16 bytes.
  char text[kDateTextSize + 1] = {};
  std::memcpy(text, header + kHeaderDateOffset, kDateTextSize);
  if (text[0] == '\0') {
    // Dated in memory only: the collection files are opened read-only.
    if (m_StampedDate[0] == '\0') {
      SYSTEMTIME now{};
      GetCollectionLocalTime(&now);
      // Month, day, four-digit year, hour and minute make 12 digits, which fit the 17 bytes with
      // their NUL; the remainders bound each field's width. The text is kept, so opening again
      // gives the same date.
      std::snprintf(m_StampedDate, sizeof m_StampedDate, "%02u%02u%04u%02u%02u", now.wMonth % 100u, now.wDay % 100u,
                    now.wYear % 10000u, now.wHour % 100u, now.wMinute % 100u);
    }
    std::memcpy(text, m_StampedDate, sizeof text);
  }
  m_CollectionDate = RCollectionDate::FromDateText(text);
}

void RSearchCollection::RewindIndex() {
  m_pCollectionStorage->SelectRootChunk();
  SelectChild(*m_pCollectionStorage, kIndexTag);
  m_CurrentIndex = 0;
}

void RSearchCollection::RewindTable(YChunkTag tag, int32_t minimumRecordSize) {
  RewindIndex();
  if (m_Table.empty() || m_TableTag != tag) {
    RChunkStorage& storage = *m_pCollectionStorage;
    SelectChild(storage, tag);
    // The head is the record count and the record size, 4 bytes each, and must be there before
    // either is read.
    if (storage.GetCurrentChunkSize() < kTableHeadSize) ThrowDamaged();
    std::vector<uint8_t> table = LoadSelectedChunk(storage);
    CheckTableHead(GetU32(table.data()), static_cast<int32_t>(GetU32(table.data() + 4)), table.size(),
                   minimumRecordSize);
    // Stored only after the checks, so a throw leaves the former table and tag together.
    m_Table = std::move(table);
    m_TableTag = tag;
  }
  m_ItemCount = GetU32(m_Table.data());
  m_RecordSize = static_cast<int32_t>(GetU32(m_Table.data() + 4));
  m_RecordPosition = kTableHeadSize;
}

bool RSearchCollection::ReadStoredRecord(uint8_t* bytes, int32_t length) {
  if (m_CurrentIndex >= m_ItemCount) {
    m_fDone = true;
    return false;
  }
  ++m_CurrentIndex;
  if (length < 0 || m_RecordPosition + static_cast<uint64_t>(length) > m_Table.size()) ThrowDamaged();
  std::memcpy(bytes, m_Table.data() + m_RecordPosition, static_cast<size_t>(length));
  // The step is the stored record size, not the length read: with 24-byte records the second
  // starts at 8 + 24 = 32, even if only 20 bytes were copied.
  m_RecordPosition += static_cast<uint64_t>(m_RecordSize);
  return true;
}

void RSearchCollection::SetNameOffset(uint32_t offset) {
  // The length leaves out the NUL. If EndOfText throws, the former offset and length both stand.
  m_NameLength = EndOfText(m_NameTable, offset) - offset;
  m_NameOffset = offset;
}
