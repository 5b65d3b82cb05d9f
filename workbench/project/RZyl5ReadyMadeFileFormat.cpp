/*
 * Saves a project as a ready-made and logs it in a record file. Both ways of saving start from
 * MakeInitialReadyMadeInfo, settle the information in m_Info and end in SaveWithRecord. WriteData
 * takes the information from m_Info, so it has to be complete before the file is written.
 */
#include "RZyl5ReadyMadeFileFormat.h"

#include <memory>

#include "RFileType.h"
#include "RProject.h"
#include "RProjectFile.h"
#include "RReadyMadeNameMap.h"
#include "RResourceManager.h"
#include "RStandaloneApplication.h"
#include "RStandaloneDocument.h"
#include "RWaitCursor.h"
#include "StringIds.h"

namespace {

constexpr uint32_t kReadyMadeTypeString = kStrReadyMadeType;
constexpr uint32_t kReadyMadeExtensionString = kStrReadyMadeExtension;

// One asker serves the whole process; the reference lets SetInfoAsker replace it.
RZyl5ReadyMadeFileFormat::YInfoAsker& InfoAsker() {
  static RZyl5ReadyMadeFileFormat::YInfoAsker asker = nullptr;
  return asker;
}

}  // namespace

bool HasReadyMadeChunk(const RMBCString& path) {
  try {
    RChunkStorage storage(path, RChunkStorage::kOpenRead);
    // An iteration over the tag that is at its end from the start means there is no such chunk.
    return !storage.Start(kReadyMadeTag, false).AtEnd();
  } catch (...) {
    // A file that cannot be opened as chunks is not a ready-made project.
    return false;
  }
}

RReadyMadeInfo MakeInitialReadyMadeInfo(RStandaloneDocument* document) {
  RReadyMadeInfo info;
  if (auto* projectDocument = dynamic_cast<RProjectFileDocument*>(document)) {
    if (RProject* project = projectDocument->GetCurrentProject()) {
      info.fProjectType = project->GetProjectType();
      info.fOrientation = project->GetOrientation();
    }
  }
  // Category -1 means that no theme is known, which SaveForBatch tests for. It also remains when
  // the map has the file but its theme matches no category; the name is set all the same.
  info.fCategory = -1;
  const RReadyMadeNameMap& map = RReadyMadeNameMap::Get(RStandaloneApplication::GetApplicationPath());
  const RNameMapEntry* entry = document != nullptr ? map.Find(GetFileKey(document->GetDocumentFilename())) : nullptr;
  if (entry != nullptr) {
    info.fName = entry->fKey;
    const RReadyMadeCategory* category = FindReadyMadeCategory(entry->fTheme);
    if (category != nullptr) info.fCategory = category->fId;
  }
  return info;
}

void RZyl5ReadyMadeFileFormat::SetInfoAsker(YInfoAsker asker) { InfoAsker() = asker; }

// Bypasses RZyl5FileFormat::Load, so m_ReadOption also keeps its present value, which is 0 unless
// LoadWithReadOption changed it.
RStandaloneDocument* RZyl5ReadyMadeFileFormat::Load(const RMBCString& path) { return RNativeFileFormat::Load(path); }

bool RZyl5ReadyMadeFileFormat::Save(const RMBCString& path) {
  RWaitCursor wait;
  // The asker edits a local copy, so a cancelled save leaves m_Info as it was and writes no file.
  RReadyMadeInfo info = MakeInitialReadyMadeInfo(m_pDocument);
  if (InfoAsker() == nullptr || !InfoAsker()(m_pDocument, info)) return false;
  m_Info = info;
  SaveWithRecord(path);
  return true;
}

bool RZyl5ReadyMadeFileFormat::SaveForBatch(const RMBCString& path) {
  m_Info = MakeInitialReadyMadeInfo(m_pDocument);
  if (m_Info.fCategory == -1 && InfoAsker() != nullptr) {
    // If the user cancels, the copy is dropped and the project is still saved, with category -1.
    RReadyMadeInfo asked = m_Info;
    if (InfoAsker()(m_pDocument, asked)) m_Info = asked;
  }
  SaveWithRecord(path);
  return true;
}

void RZyl5ReadyMadeFileFormat::SaveWithRecord(const RMBCString& path) {
  // The record line follows the save, so a save that throws leaves no line for a missing file.
  RNativeFileFormat::Save(path, kWriteReadyMade);
  m_Info.AppendRecordLine(GetReadyMadeRecordPath(path));
}

void RZyl5ReadyMadeFileFormat::Revert(const RMBCString&, RStandaloneDocument*) {}

bool RZyl5ReadyMadeFileFormat::CheckFile(const RMBCString& path) { return HasReadyMadeChunk(path); }

RFileType* RZyl5ReadyMadeFileFormat::GetFileType() {
  const RResourceManager& resources = RResourceManager::GetResourceManager();
  return new RFileType(resources.GetResourceString(kReadyMadeTypeString),
                       resources.GetResourceString(kReadyMadeExtensionString));
}

void RZyl5ReadyMadeFileFormat::AddFileTypes(RFileTypeCollection& types) {
  // GetFileType returns an object the caller must delete; Merge is only lent it.
  std::unique_ptr<RFileType> type(GetFileType());
  types.Merge(*type);
}

bool RZyl5ReadyMadeFileFormat::IsNativeFormat() { return false; }

void RZyl5ReadyMadeFileFormat::WriteData(RChunkStorage& storage, EWriteReason reason) {
  m_Info.Write(storage);
  RZyl5FileFormat::WriteData(storage, reason);
}
