/*
 * Saves a project as tagged chunks and loads it back. A save puts an optional thumbnail chunk
 * first, then one project chunk holding the parameters, printer, merge list kind, framework
 * document and project data. The load takes these in the order they were written, so a change to
 * one side needs the same change on the other. Versions, panel count and merge kind are checked
 * before the document is touched. While panels are read, the document works on the printer from
 * the file, and one process-wide lock guards the shared font substitution list.
 */
#include "RProjectFile.h"

#include "FrameworkErrors.h"
#include "RBitmapImage.h"
#include "RBuffer.h"
#include "RCriticalSection.h"
#include "RFontList.h"
#include "RImageLibrary.h"
#include "RPrinter.h"
#include "RProject.h"
#include "RProjectParams.h"
#include "RSelectedChunkScope.h"

namespace {

constexpr YChunkTag kReadyMadeTag = MakeChunkTag("REDY");
constexpr YChunkTag kPanelTag = MakeChunkTag("PANL");
// The project chunk's data versions this reader understands.
constexpr YChunkVersion kOldestProjectVersion = 3;
constexpr YChunkVersion kNewestProjectVersion = 12;
constexpr YChunkVersion kOldestPanelVersion = 6;

// Built on first use and shared by every caller, because the font list it protects is static too.
RCriticalSection& ReadingSection() {
  static RCriticalSection section;
  return section;
}

// A project without panels gives no picture and so gets no chunk. The export runs before the chunk
// is added, so a failed export adds none.
void WriteThumbnail(RChunkStorage& storage, RProject& project) {
  std::unique_ptr<RBitmapImage> thumbnail(project.CreateThumbnail(false));
  if (thumbnail == nullptr) return;
  RBuffer buffer;
  if (!RImageLibrary::ExportImage(*thumbnail, buffer, kImageFormatThumbnail)) throw YException(kErrMemory);
  storage.AddChunk(kThumbnailTag);
  storage << buffer;
  storage.SelectParentChunk();
}

// Refuses a project chunk of a version this reader cannot take, before anything reads.
void CheckProjectVersion(RChunkStorage& storage) {
  // The two tests use different versions: a chunk with current version 14 and minimum 12 passes,
  // while a minimum of 13 or a current version of 2 is refused.
  if (storage.GetCurrentChunkMinimumDataVersion() > kNewestProjectVersion) throw YException(kErrUnsupportedFormat);
  if (storage.GetCurrentChunkCurrentDataVersion() < kOldestProjectVersion) throw YException(kErrDataVersionTooOld);
}

// The 'PANL' chunks, each refused when older than its reader.
uint32_t CountPanelChunks(RChunkStorage& storage) {
  // The search moves the chunk selection, and the caller still has to read the printer from the
  // project chunk afterwards.
  const RSelectedChunkScope level(storage);
  uint32_t count = 0;
  for (RChunkStorage::RChunkSearcher searcher = storage.Start(kPanelTag, false); !searcher.AtEnd(); ++searcher) {
    if (storage.GetCurrentChunkCurrentDataVersion() < kOldestPanelVersion) throw YException(kErrDataVersionTooOld);
    ++count;
  }
  return count;
}

// Makes the printer read from the file the document's for the time of the read.
class RReadPrinterScope {
 public:
  // SetPrinter hands back the printer it replaces, which is kept for the destructor. The stored
  // printer must outlive this scope.
  RReadPrinterScope(RProjectFileDocument& document, RPrinter& stored)
      : fDocument(document), fPrevious(document.SetPrinter(&stored)) {}
  // Runs on a throw as well, so the document never keeps a pointer to the reader's local printer.
  ~RReadPrinterScope() { fDocument.SetPrinter(fPrevious); }
  RReadPrinterScope(const RReadPrinterScope&) = delete;
  RReadPrinterScope& operator=(const RReadPrinterScope&) = delete;

 private:
  RProjectFileDocument& fDocument;
  RPrinter* fPrevious;
};

}  // namespace

void WriteProjectFile(RChunkStorage& storage, RProjectFileDocument& document, EWriteReason reason) {
  RProject* project = document.GetCurrentProject();
  if (project == nullptr) throw YException(kErrUnknownException);
  if (reason != kWriteNoThumbnail) WriteThumbnail(storage, *project);

  storage.AddChunk(kProjectTag);
  RProjectParams params;
  project->GetProjectParams(params);
  params.Write(storage);
  {
    // The preference covers only the printer's write. Any orientation other than 0 counts as 1.
    RPreferPaperScope prefer(document.GetPrinter(), project->GetPaperSize(), project->GetOrientation() != 0 ? 1 : 0);
    document.GetPrinter()->Write(storage);
  }
  storage << document.GetMergeListKind();
  document.GetRDocument()->Write(storage, reason);
  project->Write(storage);
  storage.SelectParentChunk();
}

void ReadProjectFile(RChunkStorage& storage, RProjectFileDocument& document, EReadReason reason,
                     int32_t readOption) {
  if (storage.Start(kProjectTag, false).AtEnd()) throw YException(kErrChunkNotFound);
  CheckProjectVersion(storage);
  RProjectParams params;
  params.Read(storage);
  // Checked before the document changes: a file with fewer panels than its record
  // cannot be laid out.
  if (CountPanelChunks(storage) < static_cast<uint32_t>(params.fProjInfo.fPanelCount))
    throw YException(kErrDamagedFile);
  RPrinter stored;
  stored.Read(storage);
  // RProject::CanPrint is false while the document's printer is a template.
  stored.MakeTemplate(1);
  uint16_t mergeKind = 0;
  storage >> mergeKind;
  // Kinds 0 to 2 pass; 3 is already damage, caught before a project is created.
  if (mergeKind > 2) throw YException(kErrDamagedFile);
  {
    RReadPrinterScope printerScope(document, stored);
    RProject& project = document.CreateProject(params, readOption != 0);
    document.CreateMergeList(mergeKind);
    // Declared after the printer scope, so the lock is released before the old printer returns.
    RLock lock(ReadingSection());
    // Also drops what an earlier read left behind if it threw before its closing clear.
    RFontList::ClearFontSubstitutionList();
    project.ReadPanelData(storage, reason, readOption);
    document.GetRDocument()->Read(storage, reason);
    project.Read(storage, reason, readOption);
    RFontList::ClearFontSubstitutionList();
  }
  // Called once the previous printer is back. The flag is true only for readOption 0 with a reason
  // other than kReadUnattended.
  document.ResolveDocumentPrinter(stored, readOption == 0 && reason != kReadUnattended);
  storage.SelectParentChunk();
}

void SaveProjectFile(const RMBCString& path, RProjectFileDocument& document, EWriteReason reason) {
  RChunkStorage storage(path, RChunkStorage::kOpenCreate);
  WriteProjectFile(storage, document, reason);
  // Reached only when the whole write succeeded; a throw skips it.
  storage.Commit();
}

void OpenProjectFile(const RMBCString& path, RProjectFileDocument& document, int32_t readOption) {
  RChunkStorage storage(path, RChunkStorage::kOpenRead);
  ReadProjectFile(storage, document, kReadDocument, readOption);
}

bool IsNativeProjectFile(const RMBCString& path) {
  try {
    RChunkStorage storage(path, RChunkStorage::kOpenRead);
    // A ready-made file is refused even if it also holds a project chunk.
    if (!storage.Start(kReadyMadeTag, false).AtEnd()) return false;
    storage.SelectRootChunk();
    return !storage.Start(kProjectTag, false).AtEnd();
  } catch (...) {
    // A file that cannot be opened as chunks is not a project.
    return false;
  }
}

std::unique_ptr<RBitmapImage> ReadProjectThumbnail(const RMBCString& path) {
  RChunkStorage storage(path, RChunkStorage::kOpenRead);
  return ReadProjectThumbnail(storage);
}

std::unique_ptr<RBitmapImage> ReadProjectThumbnail(RChunkStorage& storage) {
  // Taken before the move to the root, so the caller's own selection is the one kept.
  const RSelectedChunkScope level(storage);
  storage.SelectRootChunk();
  std::unique_ptr<RBitmapImage> image;
  // Without a thumbnail chunk the result is null, as for a file saved with kWriteNoThumbnail.
  if (!storage.Start(kThumbnailTag, false).AtEnd()) {
    RBuffer buffer;
    storage >> buffer;
    image = RImageLibrary::ImportImage(buffer, 1);
  }
  return image;
}
