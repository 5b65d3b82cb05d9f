// A merge list: the entries it owns in list order, the file it was read from, and the
// tab-delimited reading primitive that the list kinds build their file readers on.
//
// A list file is one entry per line, fields separated by tabs. Lines may end in a line
// feed, a carriage return and line feed, or a carriage return alone. A field that
// starts with a double quote runs to the closing quote ("" stands for one quote), as
// spreadsheets write fields that hold tabs, line breaks or quotes; tabs and line breaks
// inside it become blanks. A file that starts with the UTF-8 mark, or that is valid
// UTF-8 with letters outside ASCII, is read as UTF-8; any other as Windows-1252.
#pragma once

#include <cstdint>
#include <string>

#include "RArray.h"
#include "RList.h"
#include "RMBCString.h"
#include "RMergeEntry.h"

class RStorage;

using RMergeEntryList = RList<RMergeEntry*>;

class RMergeData {
 public:
  // What ended a field read by ReadTabDelimitedString.
  enum EDataDelimiter { kTabDelimiter = 0, kEndOfLine = 1, kEndOfFile = 2 };
  enum EListType { kAddressList = 1, kCustomList = 2 };

  RMergeData() = default;
  // Frees the entries.
  virtual ~RMergeData();
  RMergeData(const RMergeData&) = delete;
  RMergeData& operator=(const RMergeData&) = delete;

  // Caption `field`; a number the kind does not have gives the shared empty string.
  virtual const RMBCString& GetFieldCaption(uint8_t field) const = 0;
  // Runs the kind's field dialog; true with the chosen field codes in `codes`, false
  // with `codes` empty.
  virtual bool ChooseField(RArray<unsigned char>& codes) = 0;
  virtual int GetListType() const = 0;
  // A new entry of the list's kind copied from `entry`; the caller owns it.
  virtual RMergeEntry* CreateEntry(const RMergeEntry& entry) const = 0;
  // Read a whole list file, current and earlier layout, inserting its entries.
  virtual void ReadRecords(RStorage& storage) = 0;
  virtual void ReadRecordsAlternate(RStorage& storage) = 0;
  // false: the current layout; true: the earlier one.
  virtual RMBCString GetFileExtension(bool earlier) const = 0;
  virtual RMBCString GetFileFilter(bool earlier) const = 0;
  // How many fields an entry stores, the ones a user types (1 to the count); an entry
  // of the kind is made from such fields by CreateEntry.
  virtual uint8_t GetStoredFieldCount() const { return 0; }

  RMergeEntryList::YIterator GetMergeListStart() const { return fEntries.Start(); }
  RMergeEntryList::YIterator GetMergeListEnd() const { return fEntries.End(); }
  int32_t GetMergeListCount() const { return fEntries.Count(); }
  int32_t CountSelected() const;
  // The entry at `index` in list order; null outside the list.
  RMergeEntry* GetEntry(int32_t index) const;

  // Takes ownership of `entry` and appends it.
  void InsertMergeEntry(RMergeEntry* entry);
  // Unselects every entry.
  void ClearAllEntries();
  // Frees every entry.
  void DeleteAllEntries();
  // Frees the entry at `index` and puts `entry` (owned from now) in its place; out of
  // the list, `entry` is freed and the list stays as it was.
  void ReplaceEntry(int32_t index, RMergeEntry* entry);
  // Frees the entry at `index`; nothing outside the list.
  void DeleteEntry(int32_t index);

  // Replaces the entries by those of the list file at `path` (a Linux path), read with
  // the earlier layout when the name ends in GetFileExtension(true), and remembers the
  // name. False when the file cannot be read: the list is then left as it was. `mode`
  // is kept for callers that pass one; every mode reads the same way.
  bool OpenFile(const RMBCString& path, int mode = 0);
  // As OpenFile, but throws the file error instead of answering false.
  void ReadFile(const RMBCString& path);
  // Writes the entries in the current layout to `path` through a temporary file in the
  // same folder that replaces the old one only when complete, and remembers the name.
  // Throws the file error; the old file is then untouched.
  void SaveFile(const RMBCString& path);
  // The bytes of a list file holding the entries (what SaveFile writes), and the
  // entries replaced by those of such bytes: on a failure, which throws, the list
  // stays as it was. The file name is not changed.
  std::string GetListText() const;
  void ReadListText(std::string bytes, bool earlierLayout);
  const RMBCString& GetFileName() const { return fFileName; }
  void SetFileName(const RMBCString& path) { fFileName = path; }

 protected:
  // Reads the next field into `field` and says what ended it (file form above).
  static EDataDelimiter ReadTabDelimitedString(RStorage& storage, RMBCString& field);
  // One record of the current layout: fields 1 to `count` into `fields` (those the
  // line lacks are emptied), further fields of the line dropped. What ended the line.
  static EDataDelimiter ReadRecordFields(RStorage& storage, RMBCString* fields, uint8_t count);

 private:
  RMergeEntryList fEntries;
  RMBCString fFileName;
};
