/*
 * Keeps a photo's path below its collection root in a chunk of its own, behind the chunks the base
 * class writes. Reading goes through the base class first, then takes the path, and only a
 * document left without bytes goes on to the collection. The fetch joins the root prefix to the
 * relative path and feeds the file to the base loader.
 */
#include "RZylPhotoDocument.h"

#include "FrameworkErrors.h"
#include "ImageStrings.h"
#include "PhotoReference.h"
#include "RAlert.h"
#include "RApplication.h"
#include "RApplicationGlobals.h"
#include "RChunkStorage.h"
#include "RCollectionManager.h"
#include "RStorage.h"

namespace {

constexpr char kPhotoDiscName[] = "Foto";

bool SilencesMissingReference() {
  const RApplicationGlobals* globals = RApplication::GetApplicationGlobals();
  return globals != nullptr && globals->m_SilenceMissingCollectionAlert != 0;
}

}  // namespace

RZylPhotoDocument::~RZylPhotoDocument() = default;

bool RZylPhotoDocument::SetImageData(RArchive& archive, uint32_t length, uint32_t& errorCode,
                                     const RMBCString* referencePath, bool resize) {
  const bool taken = RImageDocument::SetImageData(archive, length, errorCode, referencePath, resize);
  if (referencePath != nullptr) m_ReferencePath = *referencePath;
  return taken;
}

void RZylPhotoDocument::Read(RChunkStorage& storage, EReadReason reason) {
  RImageDocument::Read(storage, reason);
  // Start may move the selection even when the chunk is missing, so the old selection is put back
  // in that case.
  RChunkStorage::RChunk* saved = storage.GetSelectedChunk();
  if (!storage.Start(kPhotoReferenceChunk, false).AtEnd()) {
    storage >> m_ReferencePath;
    storage.SelectParentChunk();
  } else {
    storage.SetSelectedChunk(saved);
  }
  if (GetImageData().GetBufferSize() == 0 && !m_ReferencePath.IsEmpty()) FetchFromCollection();
}

void RZylPhotoDocument::FetchFromCollection() {
  try {
    RCollectionManager& collections = RCollectionManager::TheCollectionManager();
    collections.UpdateImageByReferencePathPrefix(nullptr);
    RMBCString prefix;
    // Ends with a prefix or with a cancel; the roots are refreshed after each swap, before the
    // next lookup.
    while (!collections.GetImageByReferencePathPrefix(nullptr, prefix)) {
      if (RAlert().AskUserForCdSwap(kPhotoDiscName) == kAlertCancel) return;
      collections.UpdateImageByReferencePathPrefix(nullptr);
    }
    const std::optional<std::string> relative = pictures::DiscRelativePath(m_ReferencePath.GetBuffer());
    const std::optional<std::string> file =
        relative ? pictures::FindBelowRoot(prefix.GetBuffer(), *relative) : std::nullopt;
    if (!file) throw YException(kErrPathNotFound);
    RStorage photo(RMBCString(file->c_str()), RFileStream::kRead);
    uint32_t error = 0;
    // A refused picture joins the missing file in the one catch below, so both give the same
    // alert.
    if (!RImageDocument::SetImageData(photo, photo.GetSize(), error, nullptr, false)) throw YException(error);
  } catch (YException) {
    RAlert().AlertUser(kPhotoNotFoundStringId);
  }
}

void RZylPhotoDocument::Write(RChunkStorage& storage, EWriteReason reason) {
  // Only a warning: the write goes on, and an empty path still gets its chunk.
  if (reason == kWriteReadyMade && m_ReferencePath.IsEmpty() && !SilencesMissingReference())
    RAlert().AlertUser(kPhotoWithoutReferenceStringId);
  RImageDocument::Write(storage, reason);
  storage.AddChunk(kPhotoReferenceChunk);
  storage << m_ReferencePath;
  storage.SelectParentChunk();
}
