// The document of a photo from the art collections ("Zyl Photo", "Photo Frame"): a
// picture document that also remembers where the photo lives below its collection's
// root, and fetches it from there when a file carries no bytes for it. Its chunk is
// in picture-chunks.md.
#pragma once

#include "RImageDocument.h"

inline constexpr YChunkTag kPhotoReferenceChunk = 0x03160003;

class RZylPhotoDocument : public RImageDocument {
 public:
  using RImageDocument::RImageDocument;
  ~RZylPhotoDocument() override;

  void Read(RChunkStorage& storage, EReadReason reason) override;
  void Write(RChunkStorage& storage, EWriteReason reason) override;
  // A given reference path becomes the photo's.
  bool SetImageData(RArchive& archive, uint32_t length, uint32_t& errorCode, const RMBCString* referencePath,
                    bool resize) override;

  const RMBCString& GetReferencePath() const { return m_ReferencePath; }
  void SetReferencePath(const RMBCString& path) { m_ReferencePath = path; }

 private:
  // Fetches the photo below the collection root, asking for the disc while it is
  // missing. A photo not found or not readable is reported (10351); a declined disc
  // leaves the component empty without a word.
  void FetchFromCollection();

  RMBCString m_ReferencePath;
};
