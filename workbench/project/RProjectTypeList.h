// The records of the built-in project types, read once from the project-type list
// file in the application folder (project-params-format.md). Lookups go by the
// record's project type; a type the list lacks answers the sign record.
#pragma once

#include "RArray.h"
#include "RMBCString.h"
#include "RProjInfo.h"

class RProjectTypeList {
 public:
  RProjectTypeList();
  ~RProjectTypeList();
  RProjectTypeList(const RProjectTypeList&) = delete;
  RProjectTypeList& operator=(const RProjectTypeList&) = delete;

  // The first record of the type, or the sign record. Never freed by the caller.
  const RProjInfo& FindByType(EProjType type) const;

  // Loads the file of the application folder (once: a failed load is not tried again).
  void Load();
  // Replaces the list with the records of `path`. A missing, short or damaged file, or
  // one whose count cannot fit in it, alerts string 10347 and leaves the list empty.
  void LoadFile(const RMBCString& path);
  bool IsLoaded() const { return fLoaded; }
  int32_t Count() const { return fRecords.Count(); }
  const RProjInfo& GetAt(int32_t index) const { return **fRecords.GetAt(index); }

 private:
  void DeleteRecords();

  RArray<RProjInfo*> fRecords;
  bool fLoaded = false;
};

// The process-wide list, loaded on first use.
RProjectTypeList& GetProjectTypeList();
