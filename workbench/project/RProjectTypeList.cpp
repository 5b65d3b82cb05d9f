/*
 * Loads the built-in type records from one file and answers lookups by a linear search.
 * GetProjectTypeList starts the load on first use, and each record passes the check in
 * RProjectParams::Read before a copy joins the list. A failure at any point empties the list, so
 * that lookups then answer the sign record.
 */
#include "RProjectTypeList.h"

#include "FrameworkErrors.h"
#include "RAlert.h"
#include "RProjectParams.h"
#include "RResourceManager.h"
#include "RStorage.h"
#include "RWaitCursor.h"
#include "StringIds.h"
#include "win/module.h"

namespace {

constexpr uint32_t kListFileNameId = kStrListFileName;
constexpr uint32_t kKindNameBase = kStrKindNameBase;
constexpr uint32_t kDisplayNameBase = kStrDisplayNameBase;
constexpr uint32_t kMissingFilesAlert = kStrMissingFilesAlert;
// The bytes of a record whose strings are all empty: no record is shorter.
constexpr uint32_t kShortestRecord = 412;

}  // namespace

RProjectTypeList::RProjectTypeList() : fRecords(RProjInfo::GetProjectTypeCount()) {}

RProjectTypeList::~RProjectTypeList() { DeleteRecords(); }

void RProjectTypeList::DeleteRecords() {
  // The list owns its records, and emptying the array of pointers would not free them.
  for (int32_t i = 0; i < fRecords.Count(); ++i) delete *fRecords.GetAt(i);
  fRecords.Empty();
}

const RProjInfo& RProjectTypeList::FindByType(EProjType type) const {
  for (int32_t i = 0; i < fRecords.Count(); ++i)
    if ((*fRecords.GetAt(i))->fProjectType == type) return **fRecords.GetAt(i);
  return RProjInfo::GetSignDefault();
}

void RProjectTypeList::Load() {
  // Set before the work, so that a call of GetProjectTypeList during the load gets this list
  // instead of starting another load.
  fLoaded = true;
  RResourceManager& resources = RResourceManager::GetResourceManager();
  RMBCString folder = RMBCString::FromUtf8(zyl::win::program_folder() + "/");
  folder += resources.GetResourceString(kListFileNameId);
  LoadFile(folder);
}

void RProjectTypeList::LoadFile(const RMBCString& path) {
  RWaitCursor wait;
  fLoaded = true;
  DeleteRecords();
  try {
    RStorage storage(path, RFileStream::kRead);
    uint32_t count;
    storage >> count;
    // Checked before any record is read: with 4120 bytes left, a count above 10 cannot be true.
    if (count > (storage.GetSize() - storage.GetPosition()) / kShortestRecord) throw YException(kErrDamagedFile);
    RResourceManager& resources = RResourceManager::GetResourceManager();
    for (uint32_t i = 0; i < count; ++i) {
      // The record is given outright because the default constructor would search this half-filled
      // list.
      RProjectParams params(0, 1, 0, RProjInfo::GetSignDefault());
      params.Read(storage);
      // The stored names are replaced by resource strings chosen by position, so the file's record
      // order must match the order of the string ids.
      params.fProjInfo.fKindName = resources.GetResourceString(kKindNameBase + i);
      params.fProjInfo.fDisplayName = resources.GetResourceString(kDisplayNameBase + i);
      fRecords.InsertAtEnd(new RProjInfo(params.fProjInfo));
    }
  } catch (...) {
    // A list that cannot be read is said missing, and no project types are offered.
    RAlert().AlertUser(kMissingFilesAlert);
    DeleteRecords();
  }
}

RProjectTypeList& GetProjectTypeList() {
  static RProjectTypeList list;
  if (!list.IsLoaded()) list.Load();
  return list;
}
