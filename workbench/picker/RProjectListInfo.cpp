/*
 * Collects the project records a picker can offer, first from the built-in types and then from
 * label files on disk. Entries point at their record, and those from files also own it. Lookups
 * return the first entry of a type, so the order of adding decides which record wins.
 */
#include "RProjectListInfo.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "RMBCString.h"
#include "RNewLabelDlg.h"
#include "RProjectParams.h"
#include "RProjectTypeList.h"
#include "RStorage.h"
#include "win/detail/user_folders.h"
#include "win/module.h"

namespace {

bool HasLabelExtension(const std::filesystem::path& path) {
  // The comparison ignores case: "sheet.lbl" counts as well as "SHEET.LBL".
  std::string extension = path.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return extension == ".LBL";
}

}  // namespace

// Walks by type number, so the entries come out in type order whatever the order of `types`, which
// must outlive this list.
void RProjectList::AddBuiltIns(const RProjectTypeList& types) {
  for (EProjType type = 0; type < RProjInfo::GetProjectTypeCount(); ++type) {
    for (int32_t i = 0; i < types.Count(); ++i) {
      const RProjInfo& info = types.GetAt(i);
      if (info.fProjectType != type) continue;
      if (!info.IsHidden()) fEntries.push_back({&info, nullptr});
      // Only the first record of a type counts. If it is hidden, the type is left out even when a
      // later record is visible.
      break;
    }
  }
}

void RProjectList::AddLabelFiles(const std::string& folder) {
  std::error_code error;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    if (entry.is_regular_file(error) && HasLabelExtension(entry.path())) files.push_back(entry.path());
  // Directory order is unspecified, so sorting keeps the list the same from run to run.
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    try {
      RProjectParams params;
      {
        // The inner block closes the file before the count check, which may hold a message on the
        // screen.
        RStorage storage(RMBCString::FromUtf8(file.string()), RFileStream::kRead);
        params.Read(storage);
      }
      if (params.IsValid() && RNewLabelDlg::AcceptsLabelCount(params.fProjInfo)) {
        auto owned = std::make_unique<RProjInfo>(params.fProjInfo);
        // The plain pointer is taken before ownership moves. The record stays at its address on
        // the heap when the vector grows, so pointers from Find hold until Empty.
        const RProjInfo* info = owned.get();
        fEntries.push_back({info, std::move(owned)});
      }
    } catch (...) {
      // A list that cannot be read offers no projects of its kind.
    }
  }
}

const RProjInfo* RProjectList::Find(EProjType type) const {
  for (const auto& entry : fEntries)
    if (entry.fInfo->fProjectType == type) return entry.fInfo;
  return nullptr;
}

// The order of `fallbacks` is the order of preference.
const RProjInfo* RProjectList::FindOrFirstOf(EProjType type, const std::vector<EProjType>& fallbacks) const {
  if (const RProjInfo* info = Find(type)) return info;
  for (EProjType fallback : fallbacks)
    if (const RProjInfo* info = Find(fallback)) return info;
  return nullptr;
}

std::vector<std::string> LabelFolders() {
  return {zyl::win::program_folder() + "/Labels", win::detail::UserDataFolder() + "/Labels"};
}
