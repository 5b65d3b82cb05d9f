#include "RNativeFileFormat.h"

#include "FrameworkErrors.h"
#include "RChunkStorage.h"
#include "RStandaloneApplication.h"
#include "RStandaloneDocument.h"
#include "mfc/CWinApp.h"

RStandaloneDocument* RNativeFileFormat::Load(const RMBCString& path) {
  RChunkStorage storage(path, RChunkStorage::kOpenRead);
  return Load(storage);
}

RStandaloneDocument* RNativeFileFormat::Load(RChunkStorage& storage) {
  RStandaloneDocument* document = m_pDocument;
  if (document == nullptr) {
    auto* application = dynamic_cast<RStandaloneApplication*>(AfxGetApp());
    if (application == nullptr) throw YException(kErrUnknownException);
    document = application->CreateNewDocument(0, 0, RMBCString());
    if (document == nullptr) throw YException(kErrMemory);
  }
  ReadData(document, storage, kReadDocument);
  return document;
}

bool RNativeFileFormat::Save(const RMBCString& path) { return Save(path, kWriteDocument); }

bool RNativeFileFormat::Save(const RMBCString& path, EWriteReason reason) {
  if (m_pDocument == nullptr) return false;
  // Nothing reaches the path until Commit has the whole file in a temporary one.
  RChunkStorage storage(path, RChunkStorage::kOpenCreate);
  WriteData(storage, reason);
  storage.Commit();
  return true;
}

void RNativeFileFormat::Revert(const RMBCString& path, RStandaloneDocument* document) {
  if (document == nullptr) return;
  // Read into the document only once the file opened, so a missing file loses nothing.
  RChunkStorage storage(path, RChunkStorage::kOpenRead);
  document->DeleteContents();
  ReadData(document, storage, kReadDocument);
  document->SetModifiedFlag(FALSE);
  document->InvalidateAllViews(true);
}

bool RNativeFileFormat::CheckFile(const RMBCString& path) {
  try {
    RChunkStorage storage(path, RChunkStorage::kOpenRead);
    return true;
  } catch (...) {
    // Any failure to open the file as chunks means it is not one of ours.
    return false;
  }
}

bool RNativeFileFormat::IsNativeFormat() { return true; }

void RNativeFileFormat::WriteData(RChunkStorage& storage, EWriteReason reason) {
  if (m_pDocument != nullptr) m_pDocument->Write(storage, reason);
}

void RNativeFileFormat::ReadData(RStandaloneDocument* document, RChunkStorage& storage, EReadReason reason) {
  if (document != nullptr) document->Read(storage, reason);
}

RBitmapImage* RNativeFileFormat::GetThumbnail(RChunkStorage&) { return nullptr; }
