// The address list: entries of names and postal addresses, nine stored fields and
// three made from them (the name, the whole address, the name as lists sort it).
#pragma once

#include "RMergeData.h"
#include "RMergeEntry.h"

class RAddressMergeEntry : public RMergeEntry {
 public:
  static constexpr uint8_t kStoredFieldCount = 9;
  static constexpr uint8_t kFieldCount = 12;

  // Fields 1 to 9: first name, last name, address, city, province, postal code,
  // country, telephone, e-mail; fields 10 to 12 are made from them here.
  RAddressMergeEntry(const RMBCString& first, const RMBCString& last, const RMBCString& address,
                     const RMBCString& city, const RMBCString& province, const RMBCString& zip,
                     const RMBCString& country, const RMBCString& telephone, const RMBCString& email);
  // Copies all twelve fields as they are and the selection.
  RAddressMergeEntry(const RAddressMergeEntry& other);

  const RMBCString& GetField(uint8_t field) const override;
  // Field 12: last name, then first name.
  const RMBCString& GetDisplayName() const override { return fFields[11]; }
  void Write(RStorage& storage) const override { WriteFields(storage, kStoredFieldCount); }

 private:
  RMBCString fFields[kFieldCount];
};

class RAddressMergeData : public RMergeData {
 public:
  // The captions from the resource strings.
  RAddressMergeData();

  const RMBCString& GetFieldCaption(uint8_t field) const override;
  // Rows 1 to 9 give that field; 10 and 11 the codes of the name and whole-address
  // formats.
  bool ChooseField(RArray<unsigned char>& codes) override;
  int GetListType() const override { return kAddressList; }
  RMergeEntry* CreateEntry(const RMergeEntry& entry) const override;
  void ReadRecords(RStorage& storage) override;
  void ReadRecordsAlternate(RStorage& storage) override;
  RMBCString GetFileExtension(bool earlier) const override;
  RMBCString GetFileFilter(bool earlier) const override;
  uint8_t GetStoredFieldCount() const override { return RAddressMergeEntry::kStoredFieldCount; }

  // The field codes of a field dialog row (1 to 11); false for any other row.
  static bool CodesForRow(int row, RArray<unsigned char>& codes);

 private:
  RMBCString fCaptions[RAddressMergeEntry::kFieldCount];
};
