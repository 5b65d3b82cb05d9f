// The project types a picker run offers: the visible built-in records, pointed at, and
// the records of label definition files, owned.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "RProjInfo.h"

class RProjectTypeList;

struct RProjectListInfo {
  const RProjInfo* fInfo = nullptr;
  std::unique_ptr<RProjInfo> fOwned;
};

class RProjectList {
 public:
  // The records of `types` from 0 to 162 that are not hidden.
  void AddBuiltIns(const RProjectTypeList& types);
  // Every "*.LBL" file of `folder` whose record is valid, in name order; a file that
  // cannot be read is skipped, one whose label counts its sheet cannot hold is refused
  // with the new-label dialog's message.
  void AddLabelFiles(const std::string& folder);
  // The record of `type`, null when the list has none.
  const RProjInfo* Find(EProjType type) const;
  // The record of `type`, else of the first type of `fallbacks` the list holds.
  const RProjInfo* FindOrFirstOf(EProjType type, const std::vector<EProjType>& fallbacks) const;
  int Count() const { return static_cast<int>(fEntries.size()); }
  const RProjInfo& GetAt(int index) const { return *fEntries[index].fInfo; }
  void Empty() { fEntries.clear(); }

 private:
  std::vector<RProjectListInfo> fEntries;
};

// The program's label folder and the user's, the only places label files are read from.
std::vector<std::string> LabelFolders();
