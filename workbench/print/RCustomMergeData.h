// The custom list: entries of six free lines of text.
#pragma once

#include "RMergeData.h"
#include "RMergeEntry.h"

class RCustomMergeEntry : public RMergeEntry {
 public:
  static constexpr uint8_t kFieldCount = 6;

  RCustomMergeEntry(const RMBCString& line1, const RMBCString& line2, const RMBCString& line3,
                    const RMBCString& line4, const RMBCString& line5, const RMBCString& line6);
  RCustomMergeEntry(const RCustomMergeEntry& other);

  const RMBCString& GetField(uint8_t field) const override;
  // Line 1.
  const RMBCString& GetDisplayName() const override { return fFields[0]; }
  void Write(RStorage& storage) const override { WriteFields(storage, kFieldCount); }

 private:
  RMBCString fFields[kFieldCount];
};

class RCustomMergeData : public RMergeData {
 public:
  RCustomMergeData();

  const RMBCString& GetFieldCaption(uint8_t field) const override;
  // Rows 1 to 6 give that field.
  bool ChooseField(RArray<unsigned char>& codes) override;
  int GetListType() const override { return kCustomList; }
  RMergeEntry* CreateEntry(const RMergeEntry& entry) const override;
  void ReadRecords(RStorage& storage) override;
  // The earlier layout: the file's first field is dropped, then five lines a record.
  void ReadRecordsAlternate(RStorage& storage) override;
  RMBCString GetFileExtension(bool earlier) const override;
  RMBCString GetFileFilter(bool earlier) const override;
  uint8_t GetStoredFieldCount() const override { return RCustomMergeEntry::kFieldCount; }

 private:
  void ReadCurrentRecords(RStorage& storage, uint8_t fieldCount);

  RMBCString fCaptions[RCustomMergeEntry::kFieldCount];
};
