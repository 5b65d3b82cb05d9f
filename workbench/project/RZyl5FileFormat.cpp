/*
 * Connects the general native file format to the functions that read and write project files. The
 * load methods set m_ReadOption before they call the base class, and ReadData passes it on to
 * ReadProjectFile, so the option travels through the object and not through the call. Documents
 * are reached through GetProjectDocument, which rejects those that hold no project file.
 */
#include "RZyl5FileFormat.h"

#include "FrameworkErrors.h"
#include "RBitmapImage.h"
#include "RFileType.h"
#include "RProject.h"
#include "RProjectFile.h"
#include "RProjectFileTypes.h"
#include "RResourceManager.h"
#include "RStandaloneDocument.h"
#include "StringIds.h"
#include "mfc/CWinApp.h"

namespace {

constexpr uint32_t kAllFilesString = kStrAllFiles;
constexpr uint32_t kAllFilesExtensionString = kStrAllFilesExtension;

}  // namespace

// A null document also ends in the exception, because dynamic_cast of null gives null.
RProjectFileDocument& RZyl5FileFormat::GetProjectDocument(RStandaloneDocument* document) const {
  auto* projectDocument = dynamic_cast<RProjectFileDocument*>(document);
  if (projectDocument == nullptr) throw YException(kErrUnsupportedFormat);
  return *projectDocument;
}

RStandaloneDocument* RZyl5FileFormat::Load(const RMBCString& path) {
  // Clears an option left by an earlier LoadWithReadOption on the same object.
  m_ReadOption = 0;
  RStandaloneDocument* document = RNativeFileFormat::Load(path);
  // Reached only when the load did not throw, so a file that failed to load is not listed.
  if (CWinApp* application = AfxGetApp()) application->AddToRecentFileList(path);
  return document;
}

RStandaloneDocument* RZyl5FileFormat::LoadWithReadOption(RChunkStorage& storage, int32_t option) {
  m_ReadOption = option;
  return RNativeFileFormat::Load(storage);
}

// The project check runs only on files the base class accepts.
bool RZyl5FileFormat::CheckFile(const RMBCString& path) {
  return RNativeFileFormat::CheckFile(path) && IsNativeProjectFile(path);
}

// The caller owns the result, which is null when the document has no current project. The kind
// name comes from the type record, the code from the project's own record.
RFileType* RZyl5FileFormat::GetFileType() {
  RProject* project = GetProjectDocument(m_pDocument).GetCurrentProject();
  if (project == nullptr) return nullptr;
  const RProjInfo& record = project->GetTypeRecord();
  return new RFileType(record.fKindName, project->GetProjInfo().fFirstCode);
}

void RZyl5FileFormat::AddFileTypes(RFileTypeCollection& types) {
  const RResourceManager& resources = RResourceManager::GetResourceManager();
  types.Merge(RFileType(resources.GetResourceString(kAllFilesString), resources.GetResourceString(kAllFilesExtensionString)));
  AddProjectFileTypes(types);
}

bool RZyl5FileFormat::IsNativeFormat() { return true; }

RBitmapImage* RZyl5FileFormat::GetThumbnail(const RMBCString& path) {
  try {
    // Releasing the pointer hands the bitmap to the caller.
    return ReadProjectThumbnail(path).release();
  } catch (...) {
    // A file without a readable thumbnail shows none.
    return nullptr;
  }
}

RBitmapImage* RZyl5FileFormat::GetThumbnail(RChunkStorage& storage) {
  try {
    return ReadProjectThumbnail(storage).release();
  } catch (...) {
    // A file without a readable thumbnail shows none.
    return nullptr;
  }
}

void RZyl5FileFormat::WriteData(RChunkStorage& storage, EWriteReason reason) {
  WriteProjectFile(storage, GetProjectDocument(m_pDocument), reason);
}

void RZyl5FileFormat::ReadData(RStandaloneDocument* document, RChunkStorage& storage, EReadReason reason) {
  ReadProjectFile(storage, GetProjectDocument(document), reason, m_ReadOption);
}
