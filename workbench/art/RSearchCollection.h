// The reader of one opened collection file: walks one item table record by record and
// tells whether the current record satisfies the criteria. The stored form is in the
// framework's collection-file-format.md.
//
// Use: construct → SetCriteria (any number of times) → Open → NextItem / Matches until
// NextItem answers false → Rewind or Open again for another walk. Damage is thrown as
// 61449 (kErrDamagedFile).
#pragma once

#include <cstdint>
#include <vector>

#include "RChunkStorage.h"
#include "RCollectionDate.h"
#include "RObject.h"
#include "RSearchCriteria.h"

class RSearchCollection : public RObject {
 public:
  // The storage stays the collection manager's.
  explicit RSearchCollection(RChunkStorage* storage);
  ~RSearchCollection() override;
  RSearchCollection(const RSearchCollection&) = delete;
  RSearchCollection& operator=(const RSearchCollection&) = delete;

  // A criteria of another class than the collection's, or none, is ignored.
  virtual void SetCriteria(const RSearchCriteria* criteria) = 0;
  // Rewinds and answers the item table's count.
  virtual uint32_t GetItemCount();
  // Reads the header, its date and the names (once), and rewinds.
  virtual void Open();
  // Stands before the first record.
  virtual void Rewind() = 0;
  // Reads the next record; false (and done) after the last one.
  virtual bool NextItem() = 0;
  virtual bool Matches() = 0;
  // NextItem, after passing over at most `most` records that cannot match; answers how
  // many it passed. Kinds that cannot tell a miss from a record's first bytes pass none.
  virtual uint32_t NextCandidate(uint32_t most);
  void Validate() const {}

  RChunkStorage* GetCollectionStorage() const { return m_pCollectionStorage; }
  uint32_t GetDataPosition() const { return m_DataPosition; }
  // The current record's name, NUL-terminated, inside the collection's name table.
  const char* GetName() const;
  uint32_t GetItemId() const { return m_ItemId; }
  bool IsDone() const { return m_fDone; }
  const RCollectionDate& GetCollectionDate() const { return m_CollectionDate; }
  bool GetSortByDate() const { return m_fSortByDate; }
  void SetSortByDate(bool byDate) { m_fSortByDate = byDate; }

 protected:
  // Selects root and "INDX" (both checked) and rewinds the walk.
  void RewindIndex();
  // Selects the item table `tag` in "INDX", reads and checks its head and loads it
  // (once: the collection files are only read); records are then taken from memory.
  void RewindTable(YChunkTag tag, int32_t minimumRecordSize);
  // The next stored record's first `length` bytes (≤ the record size); false at the end.
  bool ReadStoredRecord(uint8_t* bytes, int32_t length);
  // Passes over at most `most` stored records that `misses` rejects on their first bytes
  // (RewindTable checked that every record holds its minimum size), then NextItem.
  template <class Misses>
  uint32_t PassStoredRecords(uint32_t most, Misses misses);
  // Sets the current name offset, checked against the name table.
  void SetNameOffset(uint32_t offset);
  uint32_t GetNameLength() const { return m_NameLength; }

  RChunkStorage* m_pCollectionStorage;
  uint32_t m_CurrentIndex = 0;
  uint32_t m_ItemCount = 0;
  int32_t m_RecordSize = 0;
  uint32_t m_NameOffset = 0;
  uint32_t m_DataPosition = 0;
  std::vector<uint8_t> m_NameTable;
  bool m_fDone = false;
  uint32_t m_ItemId = 0;
  RCollectionDate m_CollectionDate;
  bool m_fSortByDate = false;

 private:
  void ReadHeader();

  bool m_fNamesLoaded = false;
  uint32_t m_NameLength = 0;
  // The item table, read whole at the first rewind: records are taken from memory.
  std::vector<uint8_t> m_Table;
  YChunkTag m_TableTag = 0;
  uint64_t m_RecordPosition = 0;
  // The date a dateless collection gets when first read; it lives in memory only.
  char m_StampedDate[17] = {};
};

template <class Misses>
uint32_t RSearchCollection::PassStoredRecords(uint32_t most, Misses misses) {
  uint32_t passed = 0;
  while (passed < most && m_CurrentIndex < m_ItemCount && misses(m_Table.data() + m_RecordPosition)) {
    ++m_CurrentIndex;
    m_RecordPosition += static_cast<uint64_t>(m_RecordSize);
    ++passed;
  }
  NextItem();
  return passed;
}
